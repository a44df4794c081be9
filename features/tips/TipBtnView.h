#pragma once
// A tip button of the main window: shows one tip's icon; a tap opens the tip's window (by
// kind: a gold product's sale, a cash gift, news, a guide hint) and hides the button, so a
// tip is used once. Tips stack on the main window's one button: a badge counts them.

#include <string>

#include "platform/Subscription.h"
#include "screens/MainFeatures.h"
#include "ui/BaseArtWin.h"

namespace platform {
class Image;
class Node;
class Text;
}  // namespace platform
class KxButton;
struct TipInfo;

class TipBtnArtView : public BaseArtView {
public:
    KxButton* btnMain = nullptr;
    platform::Image* imgIcon = nullptr;
    platform::Node* mCount = nullptr;  // the badge with the number of waiting tips
    platform::Text* txtCount = nullptr;

protected:
    void Bind(ArtBinder& b) override;
};

class TipBtnView : public MainTipView {
public:
    // The template of one button (under assets/, no extension).
    static constexpr const char* kTemplate = "Stackworks/UI/Item_TipBtn";

    explicit TipBtnView(TipBtnArtView* art);

    void Show(int tipID) override;
    platform::Node* Button() const override;
    void SetCount(int count) override;
    void OnClick();

    TipBtnArtView* mArt = nullptr;
    int mTipID = 0;  // the tip shown (looked up again at the tap)

private:
    platform::Subscription mClick;
};
