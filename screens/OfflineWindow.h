#pragma once
// The payment for time away, on top of the automatic tenth: the base income of the away
// time (capped) doubled by an advertisement or tripled for diamonds.
//
// Opened by the offline manager (through its hook) when the away time exceeds a minute; it
// does not open while the base income is 0.

#include "ui/BaseArtWin.h"
#include "ui/BaseWindowWrapper.h"

namespace platform {
class Image;
class Node;
class Text;
class FieldReader;
}
class KxButton;

class OfflineArtWin : public BaseArtWin {
public:
    KxButton* btnClose = nullptr;
    platform::Text* txtReward = nullptr;
    platform::Image* imgProgress = nullptr;
    platform::Text* txtProgress = nullptr;
    KxButton* btnAD = nullptr;
    KxButton* btnDiamond = nullptr;
    platform::Text* txtCost = nullptr;
    int32_t diamondCost = 20;

    static void Read(OfflineArtWin& a, platform::FieldReader& r);

protected:
    void Bind(ArtBinder& b) override;
};

class OfflineWindow : public BaseWindowWrapper<OfflineWindow> {
public:
    static constexpr const char* kTypeName = "OfflineWindow";

    OfflineArtWin* mArt = nullptr;
    double reward = 0.0;
    float mSecs = 0.0f;
    float mMaxSecss = 0.0f;

    static void OpenWindow(float offlineTime, float maxSecs);

    void InitCtrl() override;
    void OnADClick();
    void OnDiamondClick();
    void OnCloseClick();
    void Collect(double mul);
};
