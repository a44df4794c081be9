#pragma once
// A button that uses a free ticket while there is one and a rewarded advertisement after
// (the spin button). It does not count towards the interstitial trigger.

#include "ads/AdButtonBase.h"
#include "ads/AdButtonViews.h"
#include "platform/Subscription.h"
#include "platform/scene/WeakRef.h"

class AdTicketBtnArtView;

class AdTicketBtn : public AdButtonBase {
public:
    explicit AdTicketBtn(AdTicketBtnArtView* artView);
    ~AdTicketBtn() override;

    // "{0}/1" tickets while leftCount > 0, the advertisement badge otherwise.
    void RefreshAD(int leftCount, CommonAdType adType);
    void OnNormal();

    platform::WeakRef<AdTicketBtnArtView> mArtView;
    int mLeftNum = 0;

private:
    platform::Subscription mClick;
};
