#pragma once
// The rating prompt: "Do you like this game?" with a yes button (asks the store's rating
// dialog through RateMgr.ShowRate) and a no button; both answer for good and close.

#include "ui/BaseArtWin.h"
#include "ui/BaseWindowWrapper.h"

class KxButton;

class RateArtWin : public BaseArtWin {
public:
    KxButton* btnYes = nullptr;
    KxButton* btnNo = nullptr;

protected:
    void Bind(ArtBinder& b) override;
};

class RateWindow : public BaseWindowWrapper<RateWindow> {
public:
    static constexpr const char* kTypeName = "RateWindow";

    RateArtWin* mRateArtWin = nullptr;

    void InitCtrl() override;
    void OnYes();
    void OnNo();
};
