#pragma once
// The gift window of the timed ad trigger: shows ten seconds of base income; Claim closes it,
// shows an interstitial and pays the coins with a coin burst. It has no other way out.

#include "ui/BaseArtWin.h"
#include "ui/BaseWindowWrapper.h"

namespace platform {
class Text;
}
class KxButton;

class AdHintArtWin : public BaseArtWin {
public:
    platform::Text* mTxtReward = nullptr;
    KxButton* mBtnClaim = nullptr;

protected:
    void Bind(ArtBinder& b) override;
};

class AdHintWindow : public BaseWindowWrapper<AdHintWindow> {
public:
    static constexpr const char* kTypeName = "AdHintWindow";

    AdHintArtWin* mAdHintArtWin = nullptr;
    double mRewardVal = 0.0;

    void InitCtrl() override;
    void OnPreOpen() override;
    void OnClaim();
};
