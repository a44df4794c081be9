#pragma once
// The payment for time away, on top of the automatic tenth: the base income of the away
// time (capped) doubled by an advertisement or tripled for diamonds.
//
// Opened by the offline manager (through its hook) when the away time exceeds a minute; it
// does not open while the base income is 0.

#include <glm/glm.hpp>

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
    // Shows or hides the diamond offer. Without it the ad button takes its place and the
    // dialog loses that row, so no empty band stays where it would sit.
    void ShowDiamondOffer(bool on);

protected:
    void Bind(ArtBinder& b) override;

private:
    platform::Node* mDialog = nullptr;
    float mFullHeight = 0.0f;  // the dialog's, as the template made it
    glm::vec2 mAdAt{0.0f};     // the ad button's place above the diamond offer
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
