#pragma once
// One row of the mission window: the slot's description, its progress bar and text, and the
// claim button. The button (a ConditionBtn) claims a finished mission, or offers to skip an
// unfinished one by watching an advertisement (reason CommonAD_MissionSkip, within its
// daily limit). A claimed row slides out; the row of a newly filled slot slides in.
//
// Rows are pooled by the list: SetData may give a holder another slot at any time.

#include <functional>
#include <memory>
#include <optional>

#include <glm/vec3.hpp>

#include "features/missions/MissionInfo.h"
#include "platform/Subscription.h"
#include "platform/tween/Tween.h"
#include "ui/BaseArtWin.h"
#include "ui/ListPattern.h"

namespace platform {
class Image;
class Node;
class Text;
}  // namespace platform
class ConditionBtn;
class ConditionBtnArtView;

class MissionItemArtView : public BaseArtView {
public:
    platform::Node* bg = nullptr;
    platform::Text* txtDesc = nullptr;
    platform::Image* imgFill = nullptr;
    platform::Text* txtProfress = nullptr;  // optional
    ConditionBtnArtView* btnComplete = nullptr;
    platform::Text* txtCaption = nullptr;  // optional: the button's caption, Claim or Skip

protected:
    void Bind(ArtBinder& b) override;
};

using MissionListItemVM = ListItemVM<MissionInfo>;  // mModel is the row's slot

class MissionListItemVH : public ListItemVH<MissionItemArtView, MissionInfo> {
public:
    MissionListItemVH();
    ~MissionListItemVH() override;

    // Shows `info` (sliding in when the row was just removed); hidden for an empty slot.
    void SetData(MissionInfo* info);
    void Refresh() override;
    // Slides the row out, then calls onRemove.
    void RemoveMissionItem(std::function<void()> onRemove);
    bool IsRemoving() const { return mRemoving; }
    // The button's event: claimed normally (false) or paid by an advertisement (true).
    void OnCompleteClick(bool isAD);

    std::unique_ptr<ConditionBtn> btnComplete;
    MissionInfo*& missionInfo = mData;
    platform::TweenPtr tweener;
    float offsetBgX = 750.0f;
    bool refreshX = false;

protected:
    void OnCollectViews() override;

private:
    void StopSlide();
    void PlaceBg(float x);
    void ShapeRewardIcon(RewardType reward);

    struct IconShape {
        float radius;
        glm::vec3 euler;
    };
    std::optional<IconShape> mIconShape;  // the icon as the template drew it

    bool mRemoving = false;
    platform::Subscription mClick;
};
