/*
 * Offers one reward in exchange for a rewarded ad and pays it out. OpenWindow stores the kind,
 * Fill turns it into title, text and picture and, for coins, rolls the amount. OnAdClick takes a
 * copy of the offer along into the ad, and SuccessAD pays from that copy, closes the window and
 * tells FlyMgr that the button is done. Closing without the ad pays nothing and passes the kind
 * back to FlyMgr.
 */
#include "screens/FlyRewardWindow.h"

#include "ads/AdFacade.h"
#include "economy/BufferMgr.h"
#include "economy/CoinMgr.h"
#include "economy/CurrencyType.h"
#include "economy/EconomyEvents.h"
#include "economy/FactoryMgr.h"
#include "framework/EventManager.h"
#include "framework/GameTuning.h"
#include "framework/Util.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/assets/FieldReader.h"
#include "platform/assets/Resources.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Text.h"
#include "screens/GiftBonuses.h"
#include "ui/KxButton.h"
#include "ui/UIRootTwoD.h"
#include "ui/UiStyle.h"
#include "world/FlyMgr.h"
#include "world/WorldEvents.h"

void FlyRewardArtWin::Bind(ArtBinder& b) {
    b.Get("bg", bg, true);
    b.Get("btnClose", btnClose);
    b.Get("txtTitle", txtTitle);
    b.Get("imgIcon", imgIcon);
    b.Get("mContainerOfHeroModel", mContainerOfHeroModel, true);
    b.Get("txtDesc", txtDesc);
    b.Get("txtReward", txtReward);
    b.Get("txtDiamondReward", txtDiamondReward, true);
    b.Get("btnSumit", btnSumit);
}

void FlyRewardArtWin::Read(FlyRewardArtWin& a, platform::FieldReader& r) {
    // Each row ties a key of the data to the string it fills, so a new field is one more row. The
    // first row spells out std::pair to fix the element type; the others can then be plain braces.
    // The current value is handed to ReadString together with the key.
    for (auto [key, field] : {std::pair{"Sprite_FLY_Coin", &a.Sprite_FLY_Coin}, {"CoinTitle", &a.CoinTitle},
                              {"Sprite_FLY_AutoCollect", &a.Sprite_FLY_AutoCollect},
                              {"AutoCollectTitle", &a.AutoCollectTitle}, {"AutoCollectDesc", &a.AutoCollectDesc},
                              {"Sprite_FLY_Boost", &a.Sprite_FLY_Boost}, {"BoostTitle", &a.BoostTitle},
                              {"BoostDesc", &a.BoostDesc}, {"Sprite_FLY_AddRunner", &a.Sprite_FLY_AddRunner},
                              {"AddRunnerTitle", &a.AddRunnerTitle}, {"AddRunnerDesc", &a.AddRunnerDesc},
                              {"Sprite_FLY_profit", &a.Sprite_FLY_profit}, {"ProfitTitle", &a.ProfitTitle},
                              {"ProfitDesc", &a.ProfitDesc}})
        *field = r.ReadString(key, *field);
}

namespace {
// Durations are shown in whole seconds: 29.6 becomes 30.
std::string Secs(double v) { return Util::NumberText(std::round(v)); }
}  // namespace

CommonAdType FlyRewardWindow::AdTypeOf(FlyRewardType kind) {
    switch (kind) {
        case FlyRewardType::AddHero: return CommonAdType::CommonAD_Fly_AddHero;
        case FlyRewardType::AutoCollect: return CommonAdType::CommonAD_Fly_AutoCollect;
        case FlyRewardType::Boost: return CommonAdType::CommonAD_Fly_Boost;
        case FlyRewardType::Coin: return CommonAdType::CommonAD_Fly_Coin;
        case FlyRewardType::Profit: return CommonAdType::CommonAD_Fly_Profit;
    }
    // Reached only by a value outside the enum, which is then treated as a coin offer.
    return CommonAdType::CommonAD_Fly_Coin;
}

void FlyRewardWindow::OpenWindow(FlyRewardType kind) {
    FlyRewardWindow* win = Instance();
    if (!win) return;
    // The kind must be stored before the window opens, because OnPreOpen calls Fill and Fill reads
    // it.
    win->curRewardType = kind;
    if (win->hasOpen()) win->Fill();  // a second offer while one shows replaces it
    // The base is named explicitly because this overload hides the base class's OpenWindow.
    BaseWindowWrapper<FlyRewardWindow>::OpenWindow();
}

void FlyRewardWindow::InitCtrl() {
    mFlyRewardArtWin = ArtWin<FlyRewardArtWin>();
    if (!mFlyRewardArtWin) return;
    if (mFlyRewardArtWin->btnSumit) mFlyRewardArtWin->btnSumit->onClick().AddListener([this] { OnAdClick(); });
    if (mFlyRewardArtWin->btnClose) mFlyRewardArtWin->btnClose->onClick().AddListener([this] { OnCloseClick(); });
}

void FlyRewardWindow::OnPreOpen() {
    Fill();
}

// Prepares the whole offer from curRewardType. For coins each call rolls a new random amount, so
// calling it just to refresh the labels would change the offer under the player's eyes.
void FlyRewardWindow::Fill() {
    FlyRewardArtWin* a = mFlyRewardArtWin;
    if (!a) return;
    const GameTuning& data = GameTuning::Current();
    // The offer is presented with the icon, so the hero model's container is switched off for each
    // kind.
    if (a->mContainerOfHeroModel) a->mContainerOfHeroModel->SetActive(false);
    if (a->imgIcon) a->imgIcon->node()->SetActive(true);
    const bool coin = curRewardType == FlyRewardType::Coin;
    // A coin offer shows its amount in txtReward, the other kinds a sentence in txtDesc; the two
    // are never on together.
    if (a->txtReward) a->txtReward->node()->SetActive(coin);
    if (a->txtDesc) a->txtDesc->node()->SetActive(!coin);
    std::string title, desc, descArg, sprite;
    // Both amounts start from zero, so nothing is left over from an earlier coin offer when
    // another kind follows.
    reward = 0.0;
    mDiamonReward = 0;
    switch (curRewardType) {
        case FlyRewardType::AddHero:
            title = a->AddRunnerTitle;
            desc = a->AddRunnerDesc;
            // The argument fills the placeholder of the description: a hero level here, a number
            // of seconds for the timed kinds.
            descArg = std::to_string(FactoryMgr::Instance().CurMaxHeroLevel());
            sprite = a->Sprite_FLY_AddRunner;
            break;
        case FlyRewardType::AutoCollect:
            title = a->AutoCollectTitle;
            desc = a->AutoCollectDesc;
            descArg = Secs(data.MaxAutoCollectSecs);
            sprite = a->Sprite_FLY_AutoCollect;
            break;
        case FlyRewardType::Boost:
            title = a->BoostTitle;
            desc = a->BoostDesc;
            descArg = Secs(data.MAX_BOOST_TIME);
            sprite = a->Sprite_FLY_Boost;
            break;
        case FlyRewardType::Coin: {
            title = a->CoinTitle;
            const float lo = data.FlyCashRewardMinSeconds;
            const float hi = data.FlyCashRewardMaxSeconds;
            // The vault (when the game runs it) raises the value and may add diamonds.
            GiftBonuses& bonuses = Seam<GiftBonuses>::Get();
            const float factor = bonuses.GiftValueMulti().value_or(1.0f);
            // The reward is worth a random stretch of base income. With 100 coins per second and a
            // roll of 60 seconds it is 6000; a gift factor of 1.5 makes it 9000, and without a
            // factor value_or(1.0f) leaves it at 6000.
            reward = factor * FactoryMgr::Instance().IncomeBasePerSec() * platform::Random::Range(lo, hi);
            // Stays 0 otherwise, which hides the diamond label below and skips the diamond payout
            // in SuccessAD.
            if (bonuses.GiftCarriesDiamonds()) mDiamonReward = 5;
            sprite = a->Sprite_FLY_Coin;
            if (a->txtReward) a->txtReward->SetText(Util::ShortStr(reward));
            break;
        }
        case FlyRewardType::Profit:
            title = a->ProfitTitle;
            desc = a->ProfitDesc;
            descArg = Secs(data.MaxProfitSecs);
            sprite = a->Sprite_FLY_profit;
            break;
    }
    // Terms: the labels follow the player's language, also while the offer shows.
    Util::SetText(a->txtTitle, title);
    // A coin offer sets no description and its label is switched off above, so there is nothing to
    // write.
    if (!coin) Util::SetText(a->txtDesc, desc, {descArg});
    if (a->txtDiamondReward) {
        a->txtDiamondReward->node()->SetActive(mDiamonReward > 0);
        a->txtDiamondReward->SetText(std::to_string(mDiamonReward));
    }
    if (a->imgIcon && platform::Resources::FindFile(sprite, ".png")) {
        a->imgIcon->SetSprite(sprite);
    } else if (a->imgIcon) {
        // Without a picture file the icon is tinted and a glyph is written into its "Mark" child,
        // if it has one, so the kinds can still be told apart.
        const FlyRewardLook look = LookOf(curRewardType);
        a->imgIcon->SetColor(look.color);
        if (platform::Node* mark = a->imgIcon->node()->FindChild("Mark"))
            if (auto* glyph = mark->GetComponent<platform::Text>()) glyph->SetText(look.glyph);
    }
}

FlyRewardLook LookOf(FlyRewardType kind) {
    namespace icons = platform::icons;
    switch (kind) {
        case FlyRewardType::AddHero: return {icons::kUser, UiStyle::kSecondary};
        case FlyRewardType::AutoCollect: return {icons::kMagnet, UiStyle::kPrimary};
        case FlyRewardType::Boost: return {icons::kBolt, UiStyle::kDanger};
        case FlyRewardType::Profit: return {icons::kChart, UiStyle::kBiz};
        case FlyRewardType::Coin: break;
    }
    return {icons::kCoin, UiStyle::kCoin};
}

void FlyRewardWindow::OnAdClick() {
    platform::Log::Info("OnAdClick");
    // Kind and amounts are copied at the click. OpenWindow can replace the offer while the ad
    // runs, and Fill would then overwrite the members; the copies make sure the player gets what
    // was on screen when the ad was chosen.
    const FlyRewardType kind = curRewardType;
    const double coins = reward;
    const int diamonds = mDiamonReward;
    AdFacade::Instance().ShowRewardAD(AdTypeOf(kind), [this, kind, coins, diamonds] { SuccessAD(kind, coins, diamonds); });
}

// Pays out from its arguments and not from curRewardType, reward or mDiamonReward, which may
// describe a newer offer by now. The timed kinds and the coins are skipped when their manager is
// not enabled, yet the window still closes and the button is still settled.
void FlyRewardWindow::SuccessAD(FlyRewardType kind, double coins, int diamonds) {
    switch (kind) {
        case FlyRewardType::AddHero:
            EventManager::Broadcast(UIEventSummonHeroByAD());
            break;
        case FlyRewardType::AutoCollect:
            if (BufferMgr::IsEnabled) BufferMgr::Instance()->OpenAutoCollect();
            break;
        case FlyRewardType::Boost:
            if (BufferMgr::IsEnabled) BufferMgr::Instance()->OpenBoost();
            break;
        case FlyRewardType::Coin: {
            // The flying coins start at the button that was pressed; without a UI root or button
            // they start from the zero point. The place is read while the window is still open,
            // before CloseWindow below.
            glm::vec3 from(0.0f);
            if (UIRootTwoD* root = UIRootTwoD::Instance(); root && mFlyRewardArtWin && mFlyRewardArtWin->btnSumit)
                from = root->WidgetPoint(mFlyRewardArtWin->btnSumit->node());
            EventManager::Broadcast(LGCoinFly(CurrencyType::Coin, from, 20));
            if (CoinMgr::IsEnabled) CoinMgr::Instance()->AddCoin(coins);
            // The diamonds fly from the same point as the coins, and just when the offer carried
            // some.
            if (diamonds > 0) {
                EventManager::Broadcast(LGCoinFly(CurrencyType::Diamond, from, 10));
                if (CoinMgr::IsEnabled) CoinMgr::Instance()->AddDiamond(diamonds);
            }
            break;
        }
        case FlyRewardType::Profit:
            if (BufferMgr::IsEnabled) BufferMgr::Instance()->OpenProfitBuff(-1);
            break;
    }
    // The player may have closed the window during the ad, so it is closed only if still open. The
    // button call below is made either way, with the kind that was paid.
    if (hasOpen()) CloseWindow();
    if (FlyMgr::IsEnabled) FlyMgr::Instance()->CloseFlyBtn(kind);
}

void FlyRewardWindow::OnCloseClick() {
    // The model is switched off before the pointer is dropped, as afterwards this window could no
    // longer reach it.
    if (mHeroModelOfAdBtn) mHeroModelOfAdBtn->SetActive(false);
    mHeroModelOfAdBtn = nullptr;
    CloseWindow();
    // The counterpart to CloseFlyBtn in SuccessAD: a declined offer goes back to FlyMgr through
    // OpenFlyBtn instead of being settled.
    if (FlyMgr::IsEnabled) FlyMgr::Instance()->OpenFlyBtn(curRewardType);
}
