/*
 * Shows one guide tip and, on the confirm button, sends the player to the main-screen entry that
 * belongs to the tip's type. OpenWithTip takes the tip, stores its type and draws the row before
 * the base opens the window. OnOK works later from that stored type alone, and OnClose releases
 * the tip before the base finishes closing.
 */
#include "features/guide/TipGuideWindow.h"

#include "features/FeatureIcons.h"
#include "framework/ProjectRes.h"
#include "framework/Seam.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "screens/MainFeatures.h"
#include "ui/KxButton.h"

namespace {
MainEntry EntryOf(TipGuideType type) {
    switch (type) {
        case TipGuideType::Research: return MainEntry::Labs;
        case TipGuideType::Achievement: return MainEntry::Achievement;
        case TipGuideType::Mission: return MainEntry::Mission;
        case TipGuideType::Shop: return MainEntry::Shop;
        case TipGuideType::Spin: return MainEntry::Spin;
    }
    // Catches a value outside the cases above, so an unknown type still leads to Labs.
    return MainEntry::Labs;
}
}  // namespace

void TipGuideArtWin::Bind(ArtBinder& b) {
    b.Get("btnClose", btnClose);
    b.Get("imgIcon", imgIcon, true);
    b.Get("txtDesc", txtDesc);
    b.Get("btnOK", btnOK);
    b.Get("txtBtn", txtBtn);
}

void TipGuideWindow::OpenWithTip(const TipInfo& info) {
    const RefTipGuide* row = info.Guide();
    // Without a guide row the window instance is not even fetched, and the tip is not taken.
    TipGuideWindow* w = row ? Instance() : nullptr;
    if (!w) return;
    w->CallInit();
    w->Take(info);
    w->mGuideType = row->TipGuideType;
    if (TipGuideArtWin* a = w->mArt) {
        SetTermText(a->txtDesc, row->Desc);
        if (a->imgIcon) {
            a->imgIcon->SetSprite(row->TitleIconStr.empty() ? std::string()
                                                            : ProjectRes::Path("RefTextures/" + row->TitleIconStr));
            FeatureIcons::ShowTipIcon(a->imgIcon, row->TitleIconStr);
        }
        // Only the label depends on this: OnOK opens an entry whichever text is shown.
        const bool go = row->TipGuideType == TipGuideType::Research || row->TipGuideType == TipGuideType::Shop ||
                        row->TipGuideType == TipGuideType::Spin;
        SetTermText(a->txtBtn, go ? "GO" : "O K");
    }
    BaseWindowWrapper<TipGuideWindow>::OpenWindow();
}

void TipGuideWindow::InitCtrl() {
    mArt = ArtWin<TipGuideArtWin>();
    if (!mArt) return;
    if (mArt->btnClose) mArt->btnClose->onClick().AddListener([this] { CloseWindow(); });
    if (mArt->btnOK) mArt->btnOK->onClick().AddListener([this] { OnOK(); });
}

void TipGuideWindow::OnOK() {
    Seam<MainFeatures>::Get().OpenEntry(EntryOf(mGuideType));
    CloseWindow();
}

void TipGuideWindow::OnClose() {
    Release();
    BaseWindowWrapper<TipGuideWindow>::OnClose();
}
