#pragma once
// A claim button that offers a rewarded advertisement while its condition is not met
// (mission rows: skip by watching). The forms without a reward type show a diamond; the
// forms without forceDisableAD refuse the advertisement past the reason's daily limit.

#include <glm/vec4.hpp>

#include "ads/AdButtonBase.h"
#include "ads/AdButtonViews.h"
#include "framework/CheckResult.h"
#include "framework/RewardType.h"
#include "platform/Subscription.h"
#include "platform/scene/WeakRef.h"

class ConditionBtnArtView;
namespace platform {
class Node;
}

class ConditionBtn : public AdButtonBase {
public:
    explicit ConditionBtn(ConditionBtnArtView* artView);
    ~ConditionBtn() override;

    void RefreshAD(const CheckResult& checkResult, double reward, CommonAdType adType);
    void RefreshAD(const CheckResult& checkResult, RewardType rewardType, double reward, CommonAdType adType);
    void RefreshAD(const CheckResult& checkResult, double reward, bool forceDisableAD, CommonAdType adType);
    void RefreshAD(const CheckResult& checkResult, RewardType rewardType, double reward, bool forceDisableAD,
                   CommonAdType adType);
    void OnNormal();

    platform::Node* gameObject() const;

    platform::WeakRef<ConditionBtnArtView> mArtView;
    CheckResult mCheckResult{true, CheckStatus::Success};

private:
    // The button wears the ad colour while it offers the advertisement, like every ad button.
    void ShowAdLook(bool ad);
    glm::vec4 mNormalColor{1.0f};
    platform::Subscription mClick;
};
