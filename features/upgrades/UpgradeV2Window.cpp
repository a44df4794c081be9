/*
 * Drives an upgrade dialog with two tabs: InitCtrl wires the buttons, and OnPreOpen and the tab
 * clicks choose a type and refill the list through OnInitData. Each row draws itself in Refresh
 * from one UpgradeInfo, whose CanUpgrade result decides between the buy button, the MAX stamp and
 * the ad button. InitMsg subscribes to balance, research and coin events, which lead to
 * RefreshVisible, so rows are redrawn without rebuilding the list. mUpgradeType holds the current
 * tab between these calls, and widget pointers are tested for null before use.
 */
#include "features/upgrades/UpgradeV2Window.h"

#include <fmt/format.h>

#include "ads/AdFacade.h"
#include "economy/CoinMgr.h"
#include "economy/EconomyEvents.h"
#include "economy/FactoryMgr.h"
#include "features/FeatureIcons.h"
#include "features/upgrades/RefUpgrade.h"
#include "features/upgrades/UpgradeMgr.h"
#include "framework/EventManager.h"
#include "framework/GameSettings.h"
#include "framework/ScriptLocalization.h"
#include "framework/Util.h"
#include "platform/Log.h"
#include "platform/scene/Node.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "ui/KxButton.h"

namespace {
// Touches the node only when its own active flag differs from the wanted one, so repeated redraws
// cause no needless SetActive calls. A null node is ignored.
void Show(platform::Node* n, bool on) {
    if (n && n->ActiveSelf() != on) n->SetActive(on);
}
// Lets a component pointer be shown or hidden through its node; the null test must come before
// node() is called on it.
template <class T>
void Show(T* c, bool on) {
    if (c) Show(c->node(), on);
}
// Terms (names, descriptions, "LV {0}") follow the player's language; numbers show as they are.
void SetText(platform::Text* t, std::string_view s, std::vector<platform::TextArg> args = {}) {
    Util::SetText(t, s, std::move(args));
}
}  // namespace

// ---- row ----

void UpgradeItemArtView::Bind(ArtBinder& b) {
    // These names must match the node names that RowTpl gives the row in UpgradeTemplates.cpp;
    // renaming one side means renaming the other.
    b.Get("imgOver", imgOver);
    b.Get("imgIcon", imgIcon);
    b.Get("txtLv", txtLv);
    b.Get("txtName", txtName);
    b.Get("txtDesc", txtDesc);
    b.Get("imgFill", imgFill);
    b.Get("txtFill", txtFill);
    b.Get("btnUpgrade", btnUpgrade);
    b.Get("txtCost", txtCost);
    b.Get("imgCost", imgCost);
    b.Get("btnFree", btnFree);
    b.Get("txtFreeCount", txtFreeCount);
}

void UpgradeListItemVH::OnCollectViews() {
    if (!mItemView) return;
    if (mItemView->btnUpgrade) mClicks += mItemView->btnUpgrade->onClick().Subscribe([this] { OnUpgradeClick(); });
    if (mItemView->btnFree) mClicks += mItemView->btnFree->onClick().Subscribe([this] { OnFreeClick(); });
}

// Rewrites the whole row from mData, setting both the on and the off state of each part, so
// nothing from an earlier draw survives. It does nothing until the row has both its view and its
// data.
void UpgradeListItemVH::Refresh() {
    if (!mItemView || !mData) return;
    UpgradeItemArtView& v = *mItemView;
    const UpgradeInfo& info = *mData;
    const RefUpgrade& ref = *info.mRefUpgrade;
    // Checked once, so the stamp, both buttons and the price all follow the same answer.
    const CheckResult check = info.CanUpgrade();
    const CheckStatus s = check.mCheckStatus;

    SetText(v.txtName, ref.Name);
    FeatureIcons::ShowIcon(v.imgIcon, ref.IconStr);
    // The description quotes the gain at level 1 whatever the current level; the gain at the
    // current level goes into the bar's text below.
    SetText(v.txtDesc, ref.Desc, {info.GetProfitStr(1)});

    const int level = info.Level();
    SetText(v.txtLv, ScriptTerms::LV__0_, {std::to_string(level)});
    if (v.imgFill) v.imgFill->SetFillAmount(info.LvProgress());
    // At level 0 nothing has been bought yet, so the bar carries no gain text.
    SetText(v.txtFill, level > 0 ? info.GetProfitStr(level) : std::string());

    // The stamp and the buy button exclude each other. When the upgrade is refused for another
    // reason, the button stays visible with its price but cannot be pressed.
    const bool max = s == CheckStatus::Fail_MAX;
    Show(v.imgOver, max);
    Show(v.btnUpgrade, !max);
    if (v.btnUpgrade) v.btnUpgrade->SetInteractable(check.mSuccess);
    SetText(v.txtCost, max ? std::string() : Util::ShortStr(info.UpCost()));

    // Ad readiness is asked for only when coins are what is missing, because && stops at the first
    // false test.
    const bool offerFree = s == CheckStatus::Fail_CoinNotEnough && AdFacade::Instance().IsRewardADReady(CommonAdType::CommonAD_UpgradeLabs);
    Show(v.btnFree, offerFree);
    if (offerFree) {
        const std::string count = std::to_string(info.CanFreeUpgradeCount());
        SetText(v.txtFreeCount, ScriptTerms::level__0_, {count});
    }

    // imgCost holds both currency icons at once, so one is switched on and the other off on every
    // draw.
    if (v.imgCost) {
        const bool coins = ref.UpgradeType == UpgradeType::Common;
        Show(v.imgCost->FindChild("Coin"), coins);
        Show(v.imgCost->FindChild("Diamond"), !coins);
    }
}

void UpgradeListItemVH::OnUpgradeClick() {
    // Tests again at the moment of the click, since the balance may have changed after the row was
    // last drawn.
    if (!mData || !mData->CanUpgrade().mSuccess) return;
    mData->Upgrade();
    GameSettings::Instance().PlaySound("Sound/upgrade");
    Refresh();
}

void UpgradeListItemVH::OnFreeClick() {
    // The callback captures the upgrade rather than the row: the row may be showing another
    // upgrade by the time the ad ends, and the reward must go to the one that was clicked.
    UpgradeInfo* info = mData;
    if (!info) return;
    AdFacade::Instance().ShowRewardAD(CommonAdType::CommonAD_UpgradeLabs, [info] {
        info->OnSuccessUpgrade();
        GameSettings::Instance().PlaySound("Sound/upgrade");
    });
}

// ---- window ----

void UpgradeArtWin::BindMore(ArtBinder& b) {
    // The names come from MainTpl in UpgradeTemplates.cpp and must stay equal to those there.
    b.Get("btnCommon", btnCommon);
    b.Get("btnEpic", btnEpic);
    b.Get("imgEpicBg", imgEpicBg);
    b.Get("mEmptyGO", mEmptyGO);
    b.Get("txtDiamond", txtDiamond);
}

// Without its art the window wires nothing and mUpgradeListAdapter stays null, which OnInitData
// and RefreshVisible both test for.
void UpgradeV2Window::InitCtrl() {
    mUpgradeArtWin = ArtWin<UpgradeArtWin>();
    if (!mUpgradeArtWin) return;
    mUpgradeListAdapter = mUpgradeArtWin->mListView;
    UpgradeArtWin& a = *mUpgradeArtWin;
    if (a.btnClose) a.btnClose->onClick().AddListener([this] { CloseWindow(); });
    if (a.btnCommon) a.btnCommon->onClick().AddListener([this] { OnCommonClick(); });
    if (a.btnEpic) a.btnEpic->onClick().AddListener([this] { OnEpicClick(); });
    // A tab that cannot be pressed is the selected one: it keeps its full colour.
    for (KxButton* tab : {a.btnCommon, a.btnEpic}) {
        if (!tab) continue;
        platform::ColorBlock colors = tab->Colors();
        colors.disabled = colors.normal;
        tab->SetColors(colors);
    }
    OnInitData();
}

// mUpgradeType keeps the last tab clicked, so buttons, list, background and balance are all
// brought in line with it here.
void UpgradeV2Window::OnPreOpen() {
    SelectBtn(mUpgradeType);
    OnInitData();
    ShowEpicBg(mUpgradeType == UpgradeType::Epic);
    RefreshDiamonds();
}

void UpgradeV2Window::RefreshDiamonds() {
    // While CoinMgr is not enabled the label keeps whatever text it already has.
    if (mUpgradeArtWin && mUpgradeArtWin->txtDiamond && CoinMgr::IsEnabled)
        mUpgradeArtWin->txtDiamond->SetText(Util::ShortStr(CoinMgr::Instance()->mDiamond(), false));
}

void UpgradeV2Window::InitMsg() {
    // The parameter type of each handler selects the event it receives. The subscriptions are
    // gathered in mSubs so that ClearMsg can drop them together.
    mSubs += EventManager::Subscribe(this, &UpgradeV2Window::OnDiamondChange);
    mSubs += EventManager::Subscribe(this, &UpgradeV2Window::OnResearchRefresh);
    mSubs += EventManager::Subscribe(this, &UpgradeV2Window::OnCoinOptChange);
}

void UpgradeV2Window::ClearMsg() { mSubs.Clear(); }

void UpgradeV2Window::SelectBtn(UpgradeType type) {
    if (!mUpgradeArtWin) return;
    // The selected tab's button is the one that cannot be pressed; its strip marks it.
    auto select = [](KxButton* tab, bool selected) {
        if (!tab) return;
        tab->SetInteractable(!selected);
        Show(tab->node()->FindChild("Selected"), selected);
    };
    select(mUpgradeArtWin->btnCommon, type == UpgradeType::Common);
    select(mUpgradeArtWin->btnEpic, type != UpgradeType::Common);
}

void UpgradeV2Window::OnCommonClick() {
    mUpgradeType = UpgradeType::Common;
    SelectBtn(mUpgradeType);
    OnInitData();
    ShowEpicBg(false);
}

void UpgradeV2Window::OnEpicClick() {
    mUpgradeType = UpgradeType::Epic;
    SelectBtn(mUpgradeType);
    OnInitData();
    ShowEpicBg(true);
}

void UpgradeV2Window::ShowEpicBg(bool on) {
    if (mUpgradeArtWin) Show(mUpgradeArtWin->imgEpicBg, on);
}

// Builds the list anew for mUpgradeType, so that field must be set before the call, as both tab
// handlers do.
void UpgradeV2Window::OnInitData() {
    if (!mUpgradeListAdapter) {
        platform::Log::Info("mUpgradeListAdapter.Data  is NULL");
        return;
    }
    std::vector<UpgradeInfo*> list;
    // With no upgrade manager running the list stays empty, and the player sees the empty message
    // instead of rows.
    if (UpgradeMgr::IsEnabled && UpgradeMgr::HasInstance())
        list = UpgradeMgr::Instance()->GetTypeList(mUpgradeType, FactoryMgr::Instance().CurFacID());
    std::vector<UpgradeListItemVM> items;
    items.reserve(list.size());
    for (UpgradeInfo* info : list) items.push_back({info});
    // Taken now because items is moved into the adapter below and its contents cannot be relied on
    // afterwards.
    const bool empty = items.empty();
    if (mUpgradeArtWin) mUpgradeArtWin->FitRows(static_cast<int>(items.size()));
    mUpgradeListAdapter->Data().ResetItems(std::move(items));
    if (mUpgradeArtWin) Show(mUpgradeArtWin->mEmptyGO, empty);
    Show(mUpgradeListAdapter, !empty);
}

void UpgradeV2Window::RefreshVisible() {
    // OnInitData hides the list when it has no rows, and then there is nothing to redraw.
    if (mUpgradeListAdapter && mUpgradeListAdapter->node()->ActiveInHierarchy()) mUpgradeListAdapter->RefreshVisible();
}
