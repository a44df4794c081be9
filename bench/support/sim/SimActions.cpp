// The player's actions in the simulated game: each does what the game's button or window does
// (the same model calls, the same amounts), books what it pays under its source, and
// returns whether it happened.

#include <algorithm>
#include <cstdio>
#include <cmath>

#include "ads/AdFacade.h"
#include "bench/support/sim/SimGame.h"
#include "economy/BufferMgr.h"
#include "economy/CoinMgr.h"
#include "economy/EconomyEvents.h"
#include "economy/FactoryDataMgr.h"
#include "economy/FactoryInfo.h"
#include "economy/FactoryMgr.h"
#include "economy/FloorInfo.h"
#include "features/achievements/AchievementMgr.h"
#include "features/missions/MissionMgr.h"
#include "features/shop/ShopItemInfo.h"
#include "features/shop/ShopMgr.h"
#include "features/spin/SpinMgr.h"
#include "features/tips/TipMgr.h"
#include "features/upgrades/UpgradeInfo.h"
#include "framework/EventManager.h"
#include "framework/GameTuning.h"
#include "framework/GuideType.h"
#include "framework/TutorialGuide.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/services/ScriptedAdService.h"
#include "world/FlyMgr.h"

namespace sim {

namespace {
// The scripted ad service completes every ad at once; the player's time is not counted.
bool RewardReady(CommonAdType kind) { return AdFacade::Instance().IsRewardADReady(kind); }
}  // namespace

// Called by the actions below once a purchase has gone through. Only the first call has an effect,
// since a negative mFirstPurchaseAt stands for no purchase yet.
void SimGame::Purchased() {
    if (mFirstPurchaseAt < 0.0) mFirstPurchaseAt = PlaySecs();
}

// Without mCaps there is no limit. With it, the caps answer with the reason for a refusal, so an
// empty text means the ad may be shown.
bool SimGame::RewardedAllowed(CommonAdType kind) const {
    return !mCaps || mCaps->RewardedRefusal(ToString(kind), Today()).empty();
}

bool SimGame::InterstitialAllowed() const { return !mCaps || mCaps->InterstitialRefusal().empty(); }

// Called only after an ad has paid, so a refused or unfinished ad does not use up the day's
// allowance. Ads shown outside WatchRewarded must call it themselves, as BuyShopItem does.
void SimGame::CountRewardedShow(CommonAdType kind) {
    if (mCaps) (void)mCaps->CountRewarded(ToString(kind), Today());
}

// Names the day by the game's own clock, mClock, so the daily caps follow simulated days. The
// zero-padded text takes 10 characters for a four-digit year, and sorts in date order.
std::string SimGame::Today() const {
    const platform::CivilTime t = platform::CivilFromLocalMillis(mClock->LocalMillis());
    char day[16];
    std::snprintf(day, sizeof day, "%04d_%02d_%02d", t.year, t.month, t.day);
    return day;
}

// The common path for rewarded ads: check readiness and caps, show the ad, run the reward, then
// count it. Returns false, with nothing counted, when the ad is refused or its callback does not
// run. The callback holds references to locals and paid is read straight after the call, so the ad
// has to complete inside ShowRewardAD.
bool SimGame::WatchRewarded(CommonAdType kind, Source source, const std::function<void()>& reward) {
    if (!RewardReady(kind) || !RewardedAllowed(kind)) return false;
    const Source before = mSource;
    // Coins paid while the ad runs are booked under mSource, so it has to be switched before the
    // show. The earlier value is put back afterwards, also when nothing was paid, so that later
    // income is not booked under this source.
    mSource = source;
    bool paid = false;
    AdFacade::Instance().ShowRewardAD(kind, [&] {
        paid = true;
        if (reward) reward();
    });
    mSource = before;
    if (!paid) return false;
    CountRewardedShow(kind);
    ++mRewardedAds;
    ++mAdsByKind[kind];
    return true;
}

// Does nothing when no ad is ready or the caps refuse, and tells the caller nothing about it:
// SellGoldTip and ClaimAdGift pay their coins either way.
void SimGame::WatchInterstitial() {
    if (!AdFacade::Instance().IsInterstitialADReady() || !InterstitialAllowed()) return;
    if (mCaps) (void)mCaps->CountInterstitial();
    AdFacade::Instance().ShowIntertitialAd();
}

double SimGame::Collect() {
    FactoryInfo& fac = World();
    // The negated test turns away a NaN amount as well as zero and negative ones.
    if (!(fac.mCoin() > 0.0)) return 0.0;
    // Raised just for the length of CollectCoin, so that code reached from inside the call can
    // tell a collection is running; it has to be lowered again before returning.
    mCollecting = true;
    const double got = fac.CollectCoin();
    mCollecting = false;
    return got;
}

bool SimGame::UnlockFloor(FloorInfo& floor) {
    if (floor.mState() != FloorState::Lock || !floor.CanUnlock().mSuccess) return false;
    (void)floor.TryUnlock();  // true opens at once, false starts the wait: both bought it
    Purchased();
    return true;
}

// A successful upgrade also counts as a tap towards the click-count ad, so this call can end with
// an interstitial and a gift booked under AdGift. The failed paths count neither a purchase nor a
// tap.
bool SimGame::UpgradeFloor(FloorInfo& floor) {
    if (!floor.mIsUnlock() || floor.mIsMaxLevel() || !floor.mCanUpgrade().mSuccess) return false;
    if (!floor.TryUpgrade()) return false;
    Purchased();
    CountAdClick();
    return true;
}

// Works only while the floor is waiting to open. Paying with diamonds is a direct call and touches
// no ad counter; the ad route ends the wait from inside the reward callback, where the reference
// to floor is still valid.
bool SimGame::SkipWait(FloorInfo& floor, bool byAd) {
    if (floor.mState() != FloorState::WaitCutDown) return false;
    if (!byAd) return floor.TrySkipUnlockTimeByDiamond();
    return WatchRewarded(CommonAdType::CommonAD_SkipWait, Source::Other,
                         [&floor] { floor.OnSuccessSkipUnlockTime(); });
}

// Needs a floor that is open, at its top level and not yet at its last prestige.
bool SimGame::Prestige(FloorInfo& floor) {
    if (!floor.mIsUnlock() || !floor.mIsMaxLevel() || floor.mIsMaxPrestige()) return false;
    const int fac = floor.mRefFactoryID(), id = floor.mRefFloorID();
    // The prestige itself is done by whoever handles the broadcast event, not by a call on the
    // floor. The two ids are copied into the callback, so it does not depend on the floor object.
    return WatchRewarded(CommonAdType::CommonAD_FloorReset, Source::Other,
                         [fac, id] { EventManager::Broadcast(UIEventPrestigeUpgrade(fac, id)); });
}

bool SimGame::BuyUpgrade(UpgradeInfo& upgrade) {
    if (upgrade.IsMax() || !upgrade.CanUpgrade().mSuccess) return false;
    upgrade.Upgrade();
    Purchased();
    return true;
}

// Moves on only when the current world is complete and the next one exists and can be unlocked.
bool SimGame::EnterNextWorld() {
    FactoryDataMgr& model = *FactoryDataMgr::Instance();
    const int next = model.mCurFacID() + 1;
    if (!World().mIsCompleted() || !model.FactoryOfID(next) || !model.CanUnlock(next).mSuccess) return false;
    // UnlockCurWorld acts on the current world, so the model has to step forward first. From world
    // 2 it moves to 3 and tries to unlock it; if that fails, NextFactor(false) steps back to 2 and
    // nothing is recorded.
    model.NextFactor(true);
    if (!model.UnlockCurWorld()) {
        model.NextFactor(false);
        return false;
    }
    // emplace keeps an existing entry, so a world's first entry time is not overwritten. BindWorld
    // comes after the unlock has succeeded, so a failed try leaves the old binding alone.
    mWorldAt.emplace(next, PlaySecs());
    Purchased();
    BindWorld();
    return true;
}

void SimGame::TouchFloor() { TutorialGuide::Trigger(GuideType::TouchFloor); }

int SimGame::ClaimMissions() {
    if (!MissionMgr::IsEnabled) return 0;
    MissionMgr& m = *MissionMgr::Instance();
    int claimed = 0;
    const Source before = mSource;
    mSource = Source::Mission;
    // Completing a mission changes the list being walked, so each claim breaks out and starts the
    // search again. The limit of 100 claims per call ends the loop even if refilled slots are
    // always claimable at once.
    for (bool again = true; again && claimed < 100;) {
        again = false;
        for (const auto& slot : m.mCurMissionList) {
            if (slot->mMissionType() == MissionType::Null || !slot->CanComplete().mSuccess) continue;
            // The id and the reward are read before CompleteMission, because the slot is refilled
            // by it and would then describe another mission.
            const int id = slot->mKeyMissionID.Val();
            CheckAmount(slot->mKeyReward.Val(), id == MissionInfo::kNoFixedMission
                                                    ? std::string("the reward of a rolled mission")
                                                    : "refdata/mission.txt MissionId " + std::to_string(id) + ": the reward");
            m.CompleteMission(slot->MissionIndex);
            ++claimed;
            again = true;
            break;  // the slots were refilled: look again from the first
        }
    }
    mSource = before;
    mMissionsClaimed += claimed;
    return claimed;
}

bool SimGame::SkipMission(int slot) {
    if (!MissionMgr::IsEnabled) return false;
    MissionInfo* info = MissionMgr::Instance()->SlotAt(slot);
    if (!info || info->mMissionType() == MissionType::Null) return false;
    // The ad takes the place of the mission's goal: CanComplete is not asked. The reward is booked
    // under Mission, but mMissionsClaimed is not raised, so skipped missions are not in that
    // count.
    return WatchRewarded(CommonAdType::CommonAD_MissionSkip, Source::Mission,
                         [info] { MissionMgr::Instance()->CompleteMission(info); });
}

int SimGame::ClaimAchievements() {
    if (!AchievementMgr::IsEnabled) return 0;
    int claimed = 0;
    // Only the achievements of the current world are looked at.
    for (AchievementData* a : AchievementMgr::Instance()->GetDataList(WorldID())) {
        if (!a->mCanComplete()) continue;
        a->Complete();
        ++claimed;
    }
    mAchievementsClaimed += claimed;
    return claimed;
}

bool SimGame::OpenChest() {
    if (!mOpt.boss || !mBattle.ChestShown()) return false;
    mBattle.OpenChest(mFrame);
    return true;
}

bool SimGame::TakeFly() {
    if (!mFly) return false;
    const FlyRewardType kind = mFly->kind;
    const GameTuning& data = GameTuning::Current();
    // Drawn for every kind of reward and before the ad is asked for, even though only Coin uses
    // it. Moving the draw into the callback would shift all later random numbers of a run with the
    // same seed. At 50 coins per second and a draw of 60 s it is worth 3000.
    const double coins = FactoryMgr::Instance().IncomeBasePerSec() *
                         platform::Random::Range(data.FlyCashRewardMinSeconds, data.FlyCashRewardMaxSeconds);
    // Coin is the last branch, so a kind not named here would use the coin ad.
    const CommonAdType ad = kind == FlyRewardType::AddHero       ? CommonAdType::CommonAD_Fly_AddHero
                            : kind == FlyRewardType::AutoCollect ? CommonAdType::CommonAD_Fly_AutoCollect
                            : kind == FlyRewardType::Boost       ? CommonAdType::CommonAD_Fly_Boost
                            : kind == FlyRewardType::Profit      ? CommonAdType::CommonAD_Fly_Profit
                                                                 : CommonAdType::CommonAD_Fly_Coin;
    const bool ok = WatchRewarded(ad, Source::FlyCoin, [this, kind, coins] {
        BufferMgr* buffs = BufferMgr::Instance();
        switch (kind) {
            case FlyRewardType::AddHero: mBattle.Summon(mFrame); break;
            case FlyRewardType::AutoCollect: buffs->OpenAutoCollect(); break;
            case FlyRewardType::Boost: buffs->OpenBoost(); break;
            case FlyRewardType::Coin: CoinMgr::Instance()->AddCoin(coins); break;
            case FlyRewardType::Profit: buffs->OpenProfitBuff(-1); break;
        }
    });
    // A refused ad leaves the fly in place, so it can be tried again.
    if (!ok) return false;
    // kind was copied at the top, so it can still be used after mFly has been emptied.
    mFly.reset();
    if (FlyMgr::IsEnabled) {
        FlyMgr::Instance()->IsShowFly = false;
        FlyMgr::Instance()->CloseFlyBtn(kind);
    }
    return true;
}

// Counts the tips shown that carry a cash gift. Tips without a gift are guide tips, hence the test
// before the type is read.
int SimGame::CashTips() const {
    if (!TipMgr::IsEnabled) return 0;
    int n = 0;
    for (const auto& t : TipMgr::Instance()->mShowInfos)
        if (t->Gift() && t->Gift()->TipGiftType == TipGiftType::Cash) ++n;
    return n;
}

int SimGame::GoldTips() const {
    if (!TipMgr::IsEnabled) return 0;
    int n = 0;
    for (const auto& t : TipMgr::Instance()->mShowInfos)
        if (t->Gift() && t->Gift()->TipGiftType == TipGiftType::GoldProduct) ++n;
    return n;
}

namespace {
// Returns the first match, or null when there is none. The pointer does not own the tip and must
// not be used once the tip is released. It goes straight to the manager, so callers check
// TipMgr::IsEnabled first.
const TipInfo* FindGift(TipGiftType kind) {
    for (const auto& t : TipMgr::Instance()->mShowInfos)
        if (t->Gift() && t->Gift()->TipGiftType == kind) return t.get();
    return nullptr;
}
}  // namespace

// The gift tip's window: a tenth of a gift's worth, or adMul (3) times that after an ad.
bool SimGame::ClaimCashTip(bool byAd) {
    if (!TipMgr::IsEnabled) return false;
    const TipInfo* tip = FindGift(TipGiftType::Cash);
    if (!tip) return false;
    // The float 0.1f is slightly more than 0.1 when widened to double; writing 0.1 instead would
    // change the amount in its last digits.
    const double reward = TipMgr::Instance()->mGiftReward() * static_cast<double>(0.1f);
    const int id = tip->mTipID;
    bool paid = false;
    if (byAd) {
        paid = WatchRewarded(CommonAdType::CommonAD_Gift, Source::GiftTip,
                             [reward] { CoinMgr::Instance()->AddCoin(reward * 3.0); });
    }
    // Reached without an ad and also when the ad was refused, so the tip pays in both cases. For a
    // gift worth 1000 the player gets 100 here, or 300 through the ad.
    if (!paid) {
        const Source before = mSource;
        mSource = Source::GiftTip;
        CoinMgr::Instance()->AddCoin(reward);
        mSource = before;
    }
    // Looked up again by id, because the pointer found earlier may no longer be in the list after
    // the ad and the payment.
    if (const TipInfo* again = TipMgr::Instance()->TipInfoOfID(id)) TipMgr::Instance()->ReleaseTipInfo(again);
    return true;
}

bool SimGame::SellGoldTip() {
    if (!TipMgr::IsEnabled) return false;
    const TipInfo* tip = FindGift(TipGiftType::GoldProduct);
    if (!tip) return false;
    const Source before = mSource;
    mSource = Source::GoldTip;
    // A gold tip pays the gift's full worth, not the tenth that a cash tip pays. The interstitial
    // that follows adds no coins of its own.
    CoinMgr::Instance()->AddCoin(TipMgr::Instance()->mGiftReward());
    mSource = before;
    TipMgr::Instance()->ReleaseTipInfo(tip);
    WatchInterstitial();
    return true;
}

void SimGame::DismissGuideTips() {
    if (!TipMgr::IsEnabled) return;
    // Releasing a tip changes the list, so one guide tip is released per pass and the list is read
    // afresh. The loop ends when only tips with a gift are left, and so depends on ReleaseTipInfo
    // taking the tip out of mShowInfos.
    for (;;) {
        const TipInfo* guide = nullptr;
        for (const auto& t : TipMgr::Instance()->mShowInfos)
            if (!t->Gift()) guide = t.get();
        if (!guide) return;
        TipMgr::Instance()->ReleaseTipInfo(guide);
    }
}

// The 120-s gift window's claim: an interstitial, then the gift's ten seconds of income.
bool SimGame::ClaimAdGift() {
    if (!mAdGiftShown) return false;
    // Cleared before the ad and the payment, so one window can be claimed only once.
    mAdGiftShown = false;
    WatchInterstitial();
    const Source before = mSource;
    mSource = Source::AdGift;
    CoinMgr::Instance()->AddCoin(mAdGiftValue);
    mSource = before;
    return true;
}

bool SimGame::TakeOfflineDouble() {
    if (mOfflineOffer <= 0.0f) return false;
    const double reward = FactoryMgr::Instance().IncomeBasePerSec() * static_cast<double>(mOfflineOffer);
    // The offer is used up by the try itself, even if the ad is then refused, so the reward has to
    // be worked out first. An offer of 3600 s at 5 coins per second is 18000, and the ad pays
    // 36000.
    mOfflineOffer = 0.0f;
    if (!(reward > 0.0)) return false;
    return WatchRewarded(CommonAdType::CommonAD_Offline, Source::OfflineAd,
                         [reward] { CoinMgr::Instance()->AddCoin(reward * 2.0); });
}

// AdTriggerMgr's click count: the 20th tap on such a button shows an interstitial and pays
// the gift's ten seconds of income.
void SimGame::CountAdClick() {
    if (!mOpt.adGift) return;
    // The limit comes from the tuning, so --tune TriggerAdAfterClickCount moves it. With 20, the
    // first 19 taps return here and the 20th goes on.
    if (++mClicks < GameTuning::Current().TriggerAdAfterClickCount) return;
    // Both counters start again before the ad is checked, so when no interstitial can be shown the
    // round ends without a gift and the taps are counted from zero.
    mClicks = 0;
    mAdGiftTime = 0.0f;
    if (!AdFacade::Instance().IsInterstitialADReady() || !InterstitialAllowed()) return;
    // Ten seconds of income at the moment of the tap: 25 coins per second give 250.
    const double gift = 10.0 * IncomeBasePerSec();
    WatchInterstitial();
    const Source before = mSource;
    mSource = Source::AdGift;
    CoinMgr::Instance()->AddCoin(gift);
    mSource = before;
}

// ---- the shop and the wheel ----------------------------------------------------------------

std::vector<int> SimGame::ShopItems(bool withAds) const {
    std::vector<int> out;
    if (!ShopMgr::IsEnabled) return out;
    for (const auto& [id, item] : ShopMgr::Instance()->mItemInfoDic) {
        const CostType cost = item->CostType();
        // An item can be free for now even if its cost type is an ad, so mIsFree is asked as well.
        // Items with any other price are left out; BuyShopItem uses the same test and refuses them
        // too.
        const bool free = item->mIsFree() || cost == CostType::Free;
        if (!(free || (withAds && cost == CostType::AD))) continue;
        if (!item->mCanUnlocked()) continue;
        out.push_back(id);
    }
    return out;
}

bool SimGame::BuyShopItem(int itemId) {
    if (!ShopMgr::IsEnabled) return false;
    ShopItemInfo* item = ShopMgr::Instance()->ShopInfoOfID(itemId);
    if (!item || !item->mCanUnlocked()) return false;
    const bool free = item->mIsFree() || item->CostType() == CostType::Free;
    if (free) {
        const Source before = mSource;
        mSource = Source::Shop;
        item->Buy();
        mSource = before;
        return true;
    }
    // Buy shows its ad without going through WatchRewarded, so the cap is checked here and the ad
    // is counted by hand below.
    if (item->CostType() != CostType::AD || !RewardedAllowed(CommonAdType::CommonAD_ShopBuyItem)) return false;
    // Buy() asks for the ad itself; the scripted service completes it at once.
    const int64_t ads = mAds->RewardRequests().size();
    const Source before = mSource;
    mSource = Source::Shop;
    item->Buy();
    mSource = before;
    // An unchanged number of requests means Buy did not ask for an ad: going from 7 to 8 is a
    // purchase, staying at 7 is a failure and nothing is counted.
    if (static_cast<int64_t>(mAds->RewardRequests().size()) == ads) return false;
    CountRewardedShow(CommonAdType::CommonAD_ShopBuyItem);
    ++mRewardedAds;
    ++mAdsByKind[CommonAdType::CommonAD_ShopBuyItem];
    return true;
}

bool SimGame::FreeSpin() const {
    return SpinMgr::IsEnabled && SpinMgr::Instance()->mCanSpin() && SpinMgr::Instance()->mKeySpinADFreeNum->Val() > 0;
}

bool SimGame::Spin(bool byAd) {
    if (!SpinMgr::IsEnabled || !SpinMgr::Instance()->mCanSpin()) return false;
    // One turn of the wheel, shared by the free and the ad route. It starts and finishes at once
    // and sets the source itself, because a free spin does not pass through WatchRewarded.
    auto turn = [this] {
        SpinMgr& spin = *SpinMgr::Instance();
        spin.BeginSpin();
        const Source before = mSource;
        mSource = Source::Spin;
        spin.FinishSpin();
        mSource = before;
        ++mSpins;
    };
    // A free spin is used up first, even when the caller offers to watch an ad. Without one, byAd
    // decides whether the ad is tried or the call returns false.
    if (FreeSpin()) {
        turn();
        return true;
    }
    if (!byAd) return false;
    return WatchRewarded(CommonAdType::CommonAD_Spin, Source::Spin, turn);
}

}  // namespace sim
