#pragma once
// The spin wheel's window, reached from the main window's spin button. The wheel's segments
// are the children of spinParent; segment i shows entry i of the wheel at -360/n x i degrees.
//
// Spinning (the button's event, after the free spin or a rewarded advertisement): the draw
// is made at once, then the wheel turns three full rounds plus what brings the drawn segment
// under the pointer, over 3 seconds, slowing down like a wheel losing its push; the prize is
// paid and flies to the currency bar when it stops. While it turns the button does nothing
// and the window does not close; a window closed by other means pays at once.

#include <memory>
#include <vector>

#include "ads/AdTicketBtn.h"
#include "platform/Subscription.h"
#include "platform/tween/Tween.h"
#include "ui/BaseArtWin.h"
#include "ui/BaseWindowWrapper.h"

namespace platform {
class Image;
class Node;
class Text;
}  // namespace platform
class KxButton;
class SpinInfo;
class LGRVLoadSucceed;

class SpinItemArtView : public BaseArtView {
public:
    platform::Image* imgIcon = nullptr;
    platform::Text* txtCount = nullptr;

protected:
    void Bind(ArtBinder& b) override;
};

class SpinArtWin : public BaseArtWin {
public:
    AdTicketBtnArtView* btnSpin = nullptr;
    KxButton* btnClose = nullptr;
    platform::Node* spinParent = nullptr;

protected:
    void Bind(ArtBinder& b) override;
};

// One segment of the wheel.
class SpinView {
public:
    explicit SpinView(SpinItemArtView* art) : mSpinItemArtView(art) {}
    void SetData(SpinInfo* info, float angle);
    void Clear();

    SpinItemArtView* mSpinItemArtView = nullptr;
    SpinInfo* spinInfo = nullptr;
    float angle = 0.0f;
};

class SpinWindow : public BaseWindowWrapper<SpinWindow> {
public:
    static constexpr const char* kTypeName = "SpinWindow";
    static constexpr float kTurnSeconds = 3.0f;
    static constexpr float kFullRounds = 3.0f;

    ~SpinWindow() override;

    SpinArtWin* mSpinArtWin = nullptr;
    std::unique_ptr<AdTicketBtn> mBtnSpin;
    platform::TweenPtr tweener;  // the running turn, null when the wheel stands
    std::vector<std::unique_ptr<SpinView>> viewList;

    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;
    void OnPreClose() override;

    bool IsTurning() const { return tweener && tweener->IsActive(); }
    void RefreshButton();
    void RefreshList();
    void OnSpin(bool isAD);
    void OnCloseClick();
    // The rotation a turn adds: the rounds plus the way from `current` to `target` (degrees).
    static float TurnDegrees(float current, float target);

private:
    void StartSpin();
    void OnTurnEnd();
    void OnRVLoad(const LGRVLoadSucceed& e);

    platform::Subscriptions mSubs;
};
