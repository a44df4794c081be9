/*
 * Shows the shop's time warps and profit boosts and turns taps on them into purchases. Refresh()
 * fetches each section's items from ShopMgr, filters them with ForSale() and hands them to
 * reusable views, which draw title, price and daily limit. A tap reaches ShopItemView::OnClick(),
 * which calls Buy() on the item or tells why it is refused. The result comes back as an event, not
 * a return value: OnBuyItem() starts the flying coins and refreshes, so the window depends on the
 * subscriptions made in InitMsg(). ShopMgr owns the items; the views only borrow them.
 */
#include "features/shop/ShopV2Window.h"

#include <array>

#include <fmt/format.h>

#include "economy/CoinMgr.h"
#include "economy/CurrencyType.h"
#include "economy/EconomyEvents.h"
#include "features/FeatureEvents.h"
#include "features/shop/ShopMgr.h"
#include "framework/EventManager.h"
#include "framework/GameTexts.h"
#include "framework/GameTuning.h"
#include "framework/MessageTips.h"
#include "framework/ScriptLocalization.h"
#include "framework/Util.h"
#include "platform/Log.h"
#include "platform/assets/FieldReader.h"
#include "platform/assets/Resources.h"
#include "platform/scene/Node.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/KxButton.h"
#include "ui/UIRootTwoD.h"
#include "ui/UiStyle.h"

namespace {
constexpr std::array<RewardType, 2> kTimeTypes{RewardType::TimeWarp, RewardType::TimeWarpMinutes};
constexpr std::array<RewardType, 3> kBoostTypes{RewardType::Boost, RewardType::BoostX5, RewardType::BoostForever};

bool IsTimeWarp(RewardType t) { return t == RewardType::TimeWarp || t == RewardType::TimeWarpMinutes; }

void Show(platform::Node* n, bool on) {
    if (n) n->SetActive(on);
}

// Items a player can pay for: None and Coin items are never offered.
std::vector<ShopItemInfo*> ForSale(std::vector<ShopItemInfo*> items) {
    // The same three cost kinds pass here as in ShopItemInfo::Refusal(). A new way to pay has to
    // be added in both places, or its items are hidden here or refused there.
    std::erase_if(items, [](const ShopItemInfo* i) {
        return i->CostType() != CostType::Diamond && i->CostType() != CostType::AD && i->CostType() != CostType::Free;
    });
    return items;
}

glm::vec3 PointOf(const platform::Node* widget) {
    UIRootTwoD* root = UIRootTwoD::Instance();
    return root && widget ? root->WidgetPoint(widget) : glm::vec3(375.0f, 667.0f, 0.0f);
}
}  // namespace

void ShopItemArtView::Bind(ArtBinder& b) {
    b.Get("txtTitle", txtTitle);
    b.Get("imgIcon", imgIcon);
    b.Get("txtMul", txtMul);
    b.Get("button", button);
    b.Get("txtCost", txtCost);
    b.Get("goCostDiamond", goCostDiamond, true);
    b.Get("goCostAD", goCostAD, true);
    b.Get("goCostFree", goCostFree, true);
    b.Get("goLimit", goLimit, true);
    b.Get("txtLimit", txtLimit, true);
}

void ShopArtWin::Bind(ArtBinder& b) {
    b.Get("btnClose", btnClose);
    b.Get("txtTimeTitle", txtTimeTitle);
    b.Get("timeItem", timeItem);
    b.Get("txtBoostTitle", txtBoostTitle);
    b.Get("boostItem", boostItem);
    b.Get("txtDiamond", txtDiamond, true);
}

void ShopArtWin::Read(ShopArtWin& a, platform::FieldReader& r) {
    a.mTimeItemTemplate = r.ReadString("mTimeItemTemplate", a.mTimeItemTemplate);
    a.mBoostItemTemplate = r.ReadString("mBoostItemTemplate", a.mBoostItemTemplate);
    a.mItemSpacing = r.ReadFloat("mItemSpacing", a.mItemSpacing);
}

// ---- ShopItemView -------------------------------------------------------------------------------

ShopItemView::ShopItemView(ShopItemArtView* art) : mArt(art) {
    // The handler captures this, so a view must keep its address. The window's lists hold
    // unique_ptrs, so they can grow without moving the views.
    if (mArt && mArt->button) mClick = mArt->button->onClick().Subscribe([this] { OnClick(); });
}

void ShopItemView::SetData(ShopItemInfo* info) {
    mShopItemInfo = info;
    if (!mArt || !info) return;
    mArt->node()->SetActive(true);
    const RefShop& ref = info->mRefShop;
    // The two texts swap roles: a time warp puts the row's text in txtMul and the computed coins
    // in the title, a boost puts the multiplier in txtMul and the row's text in the title. The
    // coins are those of this refresh, not a live figure.
    if (IsTimeWarp(info->RewardType())) {
        Util::SetText(mArt->txtMul, ref.Desc);
        if (mArt->txtTitle) mArt->txtTitle->SetText(Util::ShortStr(info->mGoldReward()));
    } else {
        if (mArt->txtMul) mArt->txtMul->SetText(info->RewardType() == RewardType::BoostX5 ? "×5" : "×2");
        Util::SetText(mArt->txtTitle, ref.Desc);
    }
    if (mArt->txtCost) mArt->txtCost->SetText(std::to_string(ref.Cost));
    // The price as the player pays it: diamonds with their number, an ad mark, or free.
    const bool free = info->mIsFree() || info->CostType() == CostType::Free;
    const bool ad = !free && info->CostType() == CostType::AD;
    Show(mArt->goCostFree, free);
    Show(mArt->goCostAD, ad);
    // Whatever is left counts as diamonds, which holds because ForSale() has removed the None and
    // Coin items.
    Show(mArt->goCostDiamond, !free && !ad);
    if (mArt->button)
        if (auto* img = mArt->button->node()->GetComponent<platform::Image>())
            img->SetColor(free ? UiStyle::kPrimary : ad ? UiStyle::kAd : UiStyle::kSecondary);
    if (mArt->txtLimit) {
        // -1 means no limit and hides the counter, while 0 still shows: a used-up limit of 3 reads
        // "0/3".
        const int left = info->LeftToday();
        Show(mArt->goLimit ? mArt->goLimit : mArt->txtLimit->node(), left >= 0);
        if (left >= 0) mArt->txtLimit->SetText(fmt::format("{0}/{1}", left, info->mDayLimit()));
    }
}

void ShopItemView::ClearData() {
    // Without an item the view ignores clicks and ViewOf() passes over it; it stays in the list
    // for a later SetData().
    mShopItemInfo = nullptr;
    if (mArt) mArt->node()->SetActive(false);
}

void ShopItemView::OnClick() {
    ShopItemInfo* info = mShopItemInfo;
    if (!info) return;
    // Asked before Buy(), which answers each refusal with the same failure message; here the
    // player gets the actual reason. A refusal at this point sends no event, so the window does
    // not refresh.
    const ShopRefusal refusal = info->Refusal();
    if (refusal == ShopRefusal::None) {
        info->Buy();
        return;
    }
    platform::Log::Info(fmt::format("ShopItemView {0} refused: {1}", info->ItemId(), ToString(refusal)));
    switch (refusal) {
        case ShopRefusal::None: return;
        case ShopRefusal::NoDiamonds: MessageTips::Show(std::string(ScriptTerms::Not_much_diamonds)); return;
        case ShopRefusal::DailyLimit: MessageTips::Show(std::string(ScriptTerms::Come_back_tomorrow_)); return;
        case ShopRefusal::AlreadyOwned: MessageTips::Show(std::string(ScriptTerms::Already_active_)); return;
        case ShopRefusal::NotForSale: MessageTips::Show(std::string(ScriptTerms::Buy_Fail_)); return;
    }
}

// ---- ShopV2Window -------------------------------------------------------------------------------

void ShopV2Window::InitCtrl() {
    mShopArtWin = ArtWin<ShopArtWin>();
    if (!mShopArtWin) return;
    // The template nodes are hidden, not removed: SetData() still takes the parent and the first
    // position from them.
    if (mShopArtWin->timeItem) mShopArtWin->timeItem->node()->SetActive(false);
    if (mShopArtWin->boostItem) mShopArtWin->boostItem->node()->SetActive(false);
    if (mShopArtWin->btnClose) mShopArtWin->btnClose->onClick().AddListener([this] { OnCloseClick(); });
}

void ShopV2Window::OnPreOpen() { Refresh(); }

void ShopV2Window::InitMsg() {
    mSubs += EventManager::Subscribe(this, &ShopV2Window::OnBuyItem);
    mSubs += EventManager::Subscribe(this, &ShopV2Window::OnDiamondOpt);
}

void ShopV2Window::ClearMsg() { mSubs.Clear(); }

void ShopV2Window::OnCloseClick() {
    platform::Log::Info("OnCloseClick");
    CloseWindow();
}

void ShopV2Window::Refresh() {
    if (!mShopArtWin || !ShopMgr::IsEnabled) return;
    ShopMgr* shop = ShopMgr::Instance();
    SetData(ForSale(shop->GetTypesList(kTimeTypes)), mShopArtWin->timeItem, mShopArtWin->mTimeItemTemplate,
            mTimeViewList);
    SetData(ForSale(shop->GetTypesList(kBoostTypes)), mShopArtWin->boostItem, mShopArtWin->mBoostItemTemplate,
            mBoostViewList);
    RefreshDiamonds();
}

void ShopV2Window::RefreshDiamonds() {
    if (mShopArtWin && mShopArtWin->txtDiamond && CoinMgr::IsEnabled)
        mShopArtWin->txtDiamond->SetText(Util::ShortStr(CoinMgr::Instance()->mDiamond(), false));
}

// Reuses views by their place in the list: with 2 views and 3 items, one view is built and all
// three are filled. Views are added but not removed; surplus ones are cleared at the end.
void ShopV2Window::SetData(const std::vector<ShopItemInfo*>& infos, ShopItemArtView* tpl, const std::string& tplPath,
                           std::vector<std::unique_ptr<ShopItemView>>& list) {
    platform::Log::Info(fmt::format("SetData infos:{0}", infos.size()));
    if (!tpl) return;
    platform::Node* parent = tpl->node()->Parent();
    auto* tplRect = tpl->node()->GetComponent<platform::RectTransform>();
    for (size_t i = 0; i < infos.size(); ++i) {
        if (i >= list.size()) {
            // A new view from the item template, placed below the previous one.
            platform::Node* clone = platform::Resources::Instantiate(tplPath, parent);
            ShopItemArtView* art = clone ? clone->GetComponent<ShopItemArtView>() : nullptr;
            if (!art) {
                platform::Log::Error("ShopV2Window: item template " + tplPath + " has no ShopItemArtView");
                break;
            }
            // Must come before the ShopItemView is made: its constructor subscribes to
            // art->button, and with that still null the view would get no click handler.
            art->EnsureBound();
            // Measured from the template's own position, so view 0 sits exactly on it and, at a
            // spacing of 124, view 2 lies 248 away in y.
            if (auto* rect = clone->GetComponent<platform::RectTransform>(); rect && tplRect)
                rect->SetAnchoredPosition(tplRect->AnchoredPosition() +
                                          glm::vec2(0.0f, mShopArtWin->mItemSpacing * static_cast<float>(i)));
            list.push_back(std::make_unique<ShopItemView>(art));
        }
        list[i]->SetData(infos[i]);
    }
    for (size_t i = infos.size(); i < list.size(); ++i) list[i]->ClearData();
}

ShopItemView* ShopV2Window::ViewOf(int itemId) const {
    for (const auto* views : {&mTimeViewList, &mBoostViewList})
        for (const auto& v : *views)
            if (v->mShopItemInfo && v->mShopItemInfo->ItemId() == itemId) return v.get();
    return nullptr;
}

void ShopV2Window::OnBuyItem(const LGEventShopBuyItem& e) {
    // The view and its button are read before Refresh(), which may give the views to other items.
    ShopItemView* view = ViewOf(e.mItemID);
    if (e.mIsSuccess && view && view->mShopItemInfo) {
        const RewardType t = view->mShopItemInfo->RewardType();
        const platform::Node* from = view->mArt && view->mArt->button ? view->mArt->button->node() : nullptr;
        if (IsTimeWarp(t)) EventManager::Broadcast(LGCoinFly(CurrencyType::Coin, PointOf(from), 20));
        // Diamonds fly only to a bar that shows them (the purchase's message tells them anyway).
        if (t == RewardType::Diamond && GameTuning::Current().mEnableDiamond)
            EventManager::Broadcast(LGCoinFly(CurrencyType::Diamond, PointOf(from), 10));
    }
    Refresh();
}

// The item views draw nothing that depends on the balance, so the sections need no refresh here.
void ShopV2Window::OnDiamondOpt(const LGDiamondOptChange&) { RefreshDiamonds(); }
