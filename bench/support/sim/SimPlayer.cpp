/*
 * Plays a game through days of sessions while keeping two clocks, wall time and play time. A
 * session alternates between advancing the game and taking one look at it, in which claims,
 * purchases and offers happen at once, without moving the clock. Their cost is gathered instead:
 * taps and wheel turns are added up and played out as extra frames after the look, and ads are
 * found by comparing the game's show counters with the values last seen, then spent as time away.
 * The game stamps its own moments in frames, so they are converted to these clocks through the
 * current offset between the two.
 */
#include "bench/support/sim/SimPlayer.h"

#include <algorithm>
#include <cmath>

#include "economy/CoinMgr.h"
#include "economy/FactoryDataMgr.h"
#include "economy/FactoryInfo.h"
#include "economy/FloorInfo.h"
#include "features/upgrades/UpgradeInfo.h"
#include "features/upgrades/UpgradeMgr.h"
#include "framework/GuideType.h"

namespace sim {

// The sessions of a day must be listed by rising start hour, because Run() goes away only when a
// start lies ahead of the wall clock. These profiles have the game open for 9 minutes, 40 minutes
// and 16 hours a day.
std::vector<Profile> StandardProfiles() {
    std::vector<Profile> list;
    Profile idle;
    idle.name = "idle";
    idle.day = {{0.0, 3.0}, {5.0, 3.0}, {12.0, 3.0}};
    idle.lookEvery = 5.0;
    idle.tapSecs = 1.5;  // unhurried
    list.push_back(idle);

    Profile casual;
    casual.name = "casual";
    casual.day = {{0.0, 20.0}, {8.0, 20.0}};
    casual.lookEvery = 3.0;
    casual.freeRewards = true;
    casual.tapSecs = 1.0;
    list.push_back(casual);

    Profile active;
    active.name = "active";
    active.day = {{0.0, 16.0 * 60.0}};
    active.lookEvery = 2.0;
    active.touch = 1.5f;
    active.freeRewards = true;
    active.ads = true;
    active.adSpinEvery = 600.0;
    active.skipWaitsByAd = true;
    active.tapSecs = 0.7;  // knows where every button is
    list.push_back(active);
    return list;
}

// The result points into `list`, so it is valid only while that vector lives unchanged; an unknown
// name gives null.
const Profile* FindProfile(const std::vector<Profile>& list, const std::string& name) {
    for (const Profile& p : list)
        if (p.name == name) return &p;
    return nullptr;
}

void SimPlayer::Run(double days, double sampleEvery) {
    Record();
    // Part of a day still enters the loop: with 0.5 days the casual profile plays its sessions at
    // 0 h and 8 h, while the idle one stops at its 12 h session, which starts exactly on the limit
    // of 43200 s.
    for (int d = 0; d < static_cast<int>(std::ceil(days)); ++d) {
        for (size_t s = 0; s < mProfile.day.size(); ++s) {
            const double start = (d * 24.0 + mProfile.day[s].startHour) * 3600.0;
            if (start >= days * 86400.0) return;
            // Ads can carry a session past its planned end, even beyond the next start; that
            // session then begins at once, with no time away.
            if (start > wall) {
                mGame.Away(start - wall);
                wall = start;
            }
            PlaySession(std::min(mProfile.day[s].minutes * 60.0, days * 86400.0 - start), sampleEvery);
            if (mGame.World().mIsCompleted() && mGame.WorldID() == mGame.MaxWorldID()) return;
        }
    }
}

void SimPlayer::PlaySession(double secs, double sampleEvery) {
    mGame.SetTouchSpeed(mProfile.touch);
    const int64_t step = std::max<int64_t>(1, FramesOf(mProfile.lookEvery));
    mLeft = secs;
    // A reference to the member, so that the seconds SitOutAds() takes off during a look also
    // shorten this loop.
    double& left = mLeft;
    // Coming back: the offline window first (a tap to close it, or one for its ad).
    if (mGame.OfflineOffered()) {
        // A doubling that is refused ends in declining too, so the offer does not stay open. The
        // tap is charged after the first look, along with that look's own taps.
        if (!(mProfile.ads && mGame.TakeOfflineDouble())) mGame.DeclineOffline();
        Tap();
    }
    while (left > 0.0) {
        // At least one frame is played, so a remainder shorter than a frame still brings `left`
        // down to the end of the loop.
        const int64_t n = std::min(step, std::max<int64_t>(1, FramesOf(left)));
        mGame.Advance(n);
        const double dt = Secs(n);
        play += dt;
        wall += dt;
        left -= dt;
        Note();
        Look();
        SitOutAds();
        // The taps of this look took the player's time, the game playing on meanwhile.
        const double busy = mTaps * mProfile.tapSecs + mTurnSecs;
        mTaps = 0;
        mTurnSecs = 0.0;
        // One free spin by the active profile costs 3 taps of 0.7 s plus 3 s of turning: 5.1 s, or
        // about 306 frames.
        if (busy > 0.0 && left > 0.0) {
            const int64_t frames = std::max<int64_t>(1, FramesOf(std::min(busy, left)));
            mGame.Advance(frames);
            play += Secs(frames);
            wall += Secs(frames);
            left -= Secs(frames);
            busyTime += Secs(frames);
            Note();
        }
        // This is checked once a look, so a sample can come late; the next one is due from when
        // this one was taken, not from when it was due.
        if (wall >= mNextSample) {
            Record();
            mNextSample = wall + sampleEvery;
        }
        if (mGame.World().mIsCompleted() && mGame.WorldID() == mGame.MaxWorldID()) break;
    }
    mGame.SetTouchSpeed(1.0f);
    Record();
}

void SimPlayer::Look() {
    if (mGame.Collect() > 0.0) Tap();
    if (mGame.GuideLevel() == static_cast<int>(GuideType::TouchFloor)) {
        mGame.TouchFloor();
        Tap();
    }
    // A claim is a tap on the claim button; the list opens and closes with two more.
    if (const int n = mGame.ClaimAchievements(); n > 0) Tap(n + 2);
    if (const int n = mGame.ClaimMissions(); n > 0) Tap(n);
    // What the fingers point at comes first, then the offers, then what they paid for.
    auto buy = [this] {
        // A purchase can complete a mission, and the claimed reward may pay for the next purchase,
        // so missions are claimed inside the loop.
        while (BuyOne()) {
            Tap(2);  // select the floor (or open the list), then buy
            if (const int n = mGame.ClaimMissions(); n > 0) Tap(n);
        }
    };
    buy();
    // Noted before the ads are sat out: a floor opened at play second 100 would be stamped 130 if
    // a 30 s ad had already widened the offset.
    Note();
    TakeRewards();
    SitOutAds();
    Note();
    buy();
    // The longest stretch without a purchase, per world.
    double& dry = longestDry[mGame.WorldID()];
    // Entering a world is itself a purchase, so the stretch starts afresh there and does not carry
    // over from the world before.
    dry = std::max(dry, play - mLastPurchase);
}

// An ad takes the screen for its length: the game is in the background meanwhile, and the
// player's session time goes by.
void SimPlayer::SitOutAds() {
    const int64_t rewarded = mGame.mRewardedAds - mRewardedSeen;
    const int64_t inter = mGame.mInterstitials - mInterstitialsSeen;
    for (int64_t i = 0; i < rewarded; ++i) ads.rewardedAt.push_back(play + static_cast<double>(i) * kRewardedAdSecs);
    for (int64_t i = 0; i < inter; ++i) ads.interstitialsAt.push_back(play + static_cast<double>(i) * kInterstitialSecs);
    const double adSecs = static_cast<double>(rewarded) * kRewardedAdSecs + static_cast<double>(inter) * kInterstitialSecs;
    // The counters are marked as seen before Away(), so a show counted while it runs is left for
    // the next call. Two rewarded ads and one interstitial make 75 s.
    mRewardedSeen = mGame.mRewardedAds;
    mInterstitialsSeen = mGame.mInterstitials;
    if (adSecs <= 0.0) return;
    mGame.Away(adSecs);
    play += adSecs;
    wall += adSecs;
    mLeft -= adSecs;
    adTime += adSecs;
}

void SimPlayer::TakeRewards() {
    if (mProfile.freeRewards) {
        if (mGame.OpenChest()) Tap();
        while (mGame.CashTips() > 0 && mGame.ClaimCashTip(mProfile.ads)) Tap(2);
        while (mGame.GoldTips() > 0 && mGame.SellGoldTip()) Tap(2);
        mGame.DismissGuideTips();
        if (mGame.AdGiftShown() && mGame.ClaimAdGift()) Tap();
        const std::vector<int> items = mGame.ShopItems(mProfile.ads);
        int bought = 0;
        for (int id : items) bought += mGame.BuyShopItem(id) ? 1 : 0;
        // The shop is opened once for all its items: three bought cost five taps.
        if (bought > 0) Tap(2 + bought);  // open the shop, buy, close
        if (mGame.FreeSpin() && mGame.Spin(false)) {
            Tap(3);  // open the wheel, spin, close
            mTurnSecs += 3.0;
        }
    }
    if (!mProfile.ads) return;
    if (mGame.FlyShown() && mGame.TakeFly()) Tap(2);
    // The next spin is put off only after one succeeds, so a refused ad spin is tried again at the
    // next look.
    if (mProfile.adSpinEvery > 0.0 && play >= mNextAdSpin && mGame.Spin(true)) {
        mNextAdSpin = play + mProfile.adSpinEvery;
        // Calendar days, as the network caps them: the harness starts at noon.
        ++ads.adSpinsByDay[static_cast<int>((wall + 12.0 * 3600.0) / 86400.0)];
        Tap(3);
        mTurnSecs += 3.0;
    }
    if (mProfile.skipWaitsByAd)
        for (const auto& [id, floor] : mGame.World().mFloorDic())
            if (floor->mState() == FloorState::WaitCutDown && mGame.SkipWait(*floor, true)) Tap(2);
}

// The cheapest affordable purchase: floors and their levels, the world's Common upgrades
// (coins), the next world once this one is complete; diamonds buy the cheapest Epic upgrade.
bool SimPlayer::BuyOne() {
    FactoryInfo& fac = mGame.World();
    const double coins = mGame.Coins();
    enum class Kind { None, Unlock, Level, Upgrade, Epic, World };
    Kind kind = Kind::None;
    double best = 0.0;
    FloorInfo* floor = nullptr;
    UpgradeInfo* upgrade = nullptr;
    auto consider = [&](Kind k, double cost, bool ok, FloorInfo* f, UpgradeInfo* u) {
        // The negated test also rejects a cost that is not a number. On equal costs the first one
        // considered stays: with 100 coins and costs of 80, 120 and 50, the 80 is taken, the 120
        // refused and the 50 replaces the 80.
        if (!ok || !(cost <= coins) || (kind != Kind::None && cost >= best)) return;
        kind = k;
        best = cost;
        floor = f;
        upgrade = u;
    };
    for (const auto& [id, f] : fac.mFloorDic()) {
        if (f->mState() == FloorState::Lock) consider(Kind::Unlock, f->mUnlockCost(), f->CanUnlock().mSuccess, f.get(), nullptr);
        else if (f->mIsUnlock() && !f->mIsMaxLevel())
            consider(Kind::Level, f->mUpgradeCost(), f->mCanUpgrade().mSuccess, f.get(), nullptr);
    }
    if (UpgradeMgr::IsEnabled) {
        for (UpgradeInfo* u : UpgradeMgr::Instance()->GetTypeList(UpgradeType::Common, fac.mRefFactoryID()))
            if (!u->IsMax()) consider(Kind::Upgrade, u->UpCost(), u->CanUpgrade().mSuccess, nullptr, u);
    }
    FactoryDataMgr& model = *FactoryDataMgr::Instance();
    const int next = model.mCurFacID() + 1;
    // The next world competes on price like everything else, so cheaper levels and upgrades of the
    // finished world are bought first.
    if (fac.mIsCompleted() && model.FactoryOfID(next))
        consider(Kind::World, model.UnlockCost(next), model.CanUnlock(next).mSuccess, nullptr, nullptr);
    bool bought = false;
    switch (kind) {
        case Kind::Unlock: bought = mGame.UnlockFloor(*floor); break;
        case Kind::Level: bought = mGame.UpgradeFloor(*floor); break;
        case Kind::Upgrade: bought = mGame.BuyUpgrade(*upgrade); break;
        case Kind::World: bought = mGame.EnterNextWorld(); break;
        case Kind::None:
        case Kind::Epic: break;
    }
    // Reached when no coin purchase was found or the game refused the chosen one; the
    // second-cheapest is not tried in this call. Epic prices are not compared with `coins`, so
    // CanUpgrade() alone decides whether they can be paid.
    if (!bought && UpgradeMgr::IsEnabled) {
        UpgradeInfo* cheapest = nullptr;
        for (UpgradeInfo* u : UpgradeMgr::Instance()->GetTypeList(UpgradeType::Epic, fac.mRefFactoryID()))
            if (!u->IsMax() && u->CanUpgrade().mSuccess && (!cheapest || u->UpCost() < cheapest->UpCost())) cheapest = u;
        if (cheapest) bought = mGame.BuyUpgrade(*cheapest);
    }
    if (bought) mLastPurchase = play;
    return bought;
}

// The game stamps its moments in frames; the player's play time adds the ads watched (the
// game is away meanwhile, so its frames stand still).
void SimPlayer::Note() {
    const double toPlay = play - mGame.PlaySecs();
    auto stamp = [&](double& mine, double at) {
        // Only the first stamp counts, since -1 means not reached on both sides.
        if (mine < 0.0 && at >= 0.0) mine = at + toPlay;
    };
    stamp(firstPurchase, mGame.mFirstPurchaseAt);
    stamp(guideDone, mGame.mGuideDoneAt);
    stamp(firstKill, mGame.mFirstKillAt);
    auto add = [&](int world, int floor, double at) {
        for (const Milestone& m : milestones)
            if (m.world == world && m.floor == floor) return;
        const double atPlay = at + toPlay;
        // Wall time is reached by stepping back as far as play time does, since both advance
        // together within a session. With play at 130, the game's clock at 100 and wall at 1000, a
        // floor opened at 95 gets play 125 and wall 995.
        milestones.push_back({world, floor, atPlay, wall - (play - atPlay)});
    };
    // The maps are walked only when they have grown; add() then skips the entries already listed,
    // which keep their first times.
    if (mGame.mFloorAt.size() != mFloorsSeen) {
        mFloorsSeen = mGame.mFloorAt.size();
        for (const auto& [key, at] : mGame.mFloorAt) add(key.first, key.second, at);
    }
    if (mGame.mWorldAt.size() != mWorldsSeen) {
        mWorldsSeen = mGame.mWorldAt.size();
        for (const auto& [w, at] : mGame.mWorldAt) add(w, 0, at);
    }
}

void SimPlayer::Record() {
    Sample s;
    s.play = play;
    s.wall = wall;
    s.coins = mGame.Coins();
    s.diamonds = mGame.Diamonds();
    s.income = mGame.ProductionPerSec();
    s.baseIncome = mGame.IncomeBasePerSec();
    s.world = mGame.WorldID();
    for (const auto& [id, f] : mGame.World().mFloorDic())
        if (f->mIsUnlock()) ++s.floors;
    s.rewardedAds = mGame.mRewardedAds;
    s.interstitials = mGame.mInterstitials;
    // These are running totals by source, so what a source paid between two samples is the
    // difference of their entries.
    s.by = mGame.mCoinsBy;
    samples.push_back(s);
}

}  // namespace sim
