#pragma once
// The window of a guide tip: what a feature offers, and a button that takes the player to
// it ("GO" for upgrades, the shop and the spin wheel, "OK" for achievements and missions).
// Closing it releases the tip.

#include "features/tips/TipWindows.h"

class TipGuideArtWin : public BaseArtWin {
public:
    KxButton* btnClose = nullptr;
    platform::Image* imgIcon = nullptr;
    platform::Text* txtDesc = nullptr;
    KxButton* btnOK = nullptr;
    platform::Text* txtBtn = nullptr;

protected:
    void Bind(ArtBinder& b) override;
};

class TipGuideWindow : public BaseWindowWrapper<TipGuideWindow>, public TipWindowBase {
public:
    static constexpr const char* kTypeName = "TipGuideWindow";

    TipGuideArtWin* mArt = nullptr;
    TipGuideType mGuideType = TipGuideType::Research;

    static void OpenWithTip(const TipInfo& info);
    void InitCtrl() override;
    void OnClose() override;
    void OnOK();
};
