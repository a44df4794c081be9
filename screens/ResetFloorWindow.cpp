/*
 * Shows what a prestige reset would give a floor and starts it after a rewarded ad. SetData stores
 * the floor's ids and stage, then fills the widgets; OnResetClick later uses the stored ids to
 * announce the reset by event. The window changes no floor data itself.
 */
#include "screens/ResetFloorWindow.h"

#include <cmath>

#include <fmt/format.h>

#include "ads/AdFacade.h"
#include "economy/EconomyEvents.h"
#include "framework/EventManager.h"
#include "framework/Util.h"
#include "platform/assets/FieldReader.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "ui/KxButton.h"

void ResetFloorArtWin::Bind(ArtBinder& b) {
    b.Get("txtCurStage", txtCurStage);
    b.Get("txtNextStage", txtNextStage);
    b.Get("txtProfit", txtProfit);
    b.Get("imgIcon", imgIcon);
    b.Get("btnClose", btnClose);
    b.Get("btnReset", btnReset);
}

void ResetFloorArtWin::Read(ResetFloorArtWin& a, platform::FieldReader& r) {
    a.mLevelSprites = r.ReadStringList("mLevelSprites");
}

std::string ResetFloorWindow::ProfitPercent(double prestigeProfit) {
    // Half away from zero, as a "0%" pattern rounds; the same digits in every language.
    const double pct = std::round((prestigeProfit - 1.0) * 100.0);
    // A profit factor of 1.5 gives "50%" and 1.0 gives "0%"; the cast drops the decimals that a
    // double could print.
    return fmt::format("{0}%", static_cast<long long>(pct));
}

std::string ResetFloorWindow::ProfitText(double prestigeProfit) {
    return platform::Text::Format(kProfitTerm, {ProfitPercent(prestigeProfit)});
}

void ResetFloorWindow::InitCtrl() {
    mResetFloorArtWin = ArtWin<ResetFloorArtWin>();
    if (!mResetFloorArtWin) return;
    if (mResetFloorArtWin->btnClose) mResetFloorArtWin->btnClose->onClick().AddListener([this] { CloseWindow(); });
    if (mResetFloorArtWin->btnReset) mResetFloorArtWin->btnReset->onClick().AddListener([this] { OnResetClick(); });
}

void ResetFloorWindow::SetData(int factoryID, int floorID, int prestigeLV, double prestigeProfit) {
    mFactoryID = factoryID;
    mFloorID = floorID;
    mPrestigeLv = prestigeLV;
    mPrestigeProfit = prestigeProfit;
    // Makes sure InitCtrl has set mResetFloorArtWin before the widgets are filled. The values
    // above are stored even if there is no art window.
    CallInit();
    if (!mResetFloorArtWin) return;
    ResetFloorArtWin& a = *mResetFloorArtWin;
    // The list starts at stage 0, so this picks the next stage's picture: stage 2 takes entry 3.
    // Past the end of the list the icon keeps the picture it has.
    const size_t icon = static_cast<size_t>(prestigeLV + 1);
    if (a.imgIcon && icon < a.mLevelSprites.size()) a.imgIcon->SetSprite(a.mLevelSprites[icon]);
    Util::SetText(a.txtCurStage, "Stage {0} - {1}", {std::to_string(prestigeLV), platform::TextArg::Term("MAX")});
    Util::SetText(a.txtNextStage, "Stage {0}", {std::to_string(prestigeLV + 1)});
    Util::SetText(a.txtProfit, kProfitTerm, {ProfitPercent(prestigeProfit)});
}

void ResetFloorWindow::OnResetClick() {
    // Copied at the tap, so a SetData call for another floor while the ad runs cannot change which
    // floor is reset.
    const int fac = mFactoryID, floor = mFloorID;
    AdFacade::Instance().ShowRewardAD(CommonAdType::CommonAD_FloorReset, [this, fac, floor] {
        EventManager::Broadcast(UIEventPrestigeUpgrade(fac, floor));
        CloseWindow();
    });
}
