/*
 * Fills the widget pointers of the three button views by looking nodes up by name, so each string
 * must match a node name in the template.
 */
#include "ads/AdButtonViews.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "ui/KxButton.h"

void FreeBtnArtView::Bind(ArtBinder& b) {
    b.Get("btnMain", btnMain);
    b.Get("txtSubDesc", txtSubDesc, true);
    b.Get("txtCost", txtCost);
    b.Get("goADInfo", goADInfo);
    // btnAD has no name of its own: it is the KxButton on goADInfo and stays null without that
    // node.
    if (goADInfo) btnAD = goADInfo->GetComponent<KxButton>();
    b.Get("txtAdDesc", txtAdDesc, true);
}

void ConditionBtnArtView::Bind(ArtBinder& b) {
    b.Get("btnMain", btnMain);
    b.Get("txtReward", txtReward, true);
    b.Get("imgRewardType", imgRewardType, true);
    b.Get("goADInfo", goADInfo);
}

void AdTicketBtnArtView::Bind(ArtBinder& b) {
    b.Get("mBtnMain", mBtnMain);
    b.Get("mGoADInfo", mGoADInfo);
    b.Get("mGoTicketInfo", mGoTicketInfo);
    b.Get("mTxtTicket", mTxtTicket);
}
