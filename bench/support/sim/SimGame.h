#pragma once
// The whole game without its views, for balancing: the real models, managers and tables
// (factories and floors, coins, buffs, upgrades, achievements, missions, tips, the tutorial,
// the flying rewards, offline earnings, the shop and the wheel), a memory store, a simulated
// wall clock and an ad service whose ads are always ready and complete at once. What the
// views do is played here by the same rules: production by the floor view's clock, frame
// exact (economy/ProductionClock.h), the battle (sim/SimBattle.h), the flying reward's 30 s
// on screen, the 120-s interstitial gift and the reward windows' amounts.
//
// Time is counted in frames of 1/60 s. Advance(n) plays n frames: the managers are ticked
// once with the whole step (as one long frame), production and the battle land on their
// exact frames. With steps of one frame the simulator runs the same frames as the game (the
// agreement test); the balancing runs take longer steps.
//
// Actions are the player's (collect, buy, claim, watch an ad for an offer...): each returns
// whether it happened. Every coin and diamond gained is booked under its source.
//
// One simulator at a time: it owns the game's globals between Setup() and Teardown().

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backends/services/AdCaps.h"
#include "bench/support/sim/SimBattle.h"
#include "bench/support/sim/SimWalks.h"
#include "framework/CommonAdType.h"
#include "framework/FlyRewardType.h"
#include "platform/Subscription.h"

class FactoryInfo;
class FloorInfo;
class UpgradeInfo;
class FeatureBonuses;
class LGCoinChange;
class LGDiamondChange;
class LGEventFloorUnlock;
class LGRVRewardUser;
class LGInterShown;
namespace platform {
class FixedClock;
class LogCapture;
class ScriptedAdService;
}  // namespace platform

namespace sim {

enum class Source {
    Production,  // products of the floors (with every buff and bonus in their price)
    Chest,       // the boss's chests
    Mission,
    Offline,     // the automatic tenth while away
    OfflineAd,   // the offline window's doubling
    FlyCoin,     // the flying reward's coins
    GiftTip,     // the cash gift tip
    GoldTip,     // the gold tip sold
    AdGift,      // the 120-s interstitial gift and the ad-click gift
    Shop,
    Spin,
    Other,       // anything else that pays (debug cheats, rewards of tables the simulator does not know)
    Count
};
const char* SourceName(Source s);
constexpr int kSourceCount = static_cast<int>(Source::Count);

struct SimOptions {
    std::string assets;            // the assets folder (STACKWORKS_ASSETS when empty)
    bool boss = true;              // the battle and the chests
    bool upgrades = true;
    bool achievements = true;
    bool missions = true;
    bool tips = true;
    bool fly = true;               // flying rewards
    bool adGift = true;            // the 120-s interstitial gift
    bool offline = true;
    bool shop = true;
    bool spin = true;
    double startWallSecs = 0.0;    // seconds after the harness's start time (2026-01-01 12:00)
    // The ad network's caps (backends/services/AdCaps.h, its shipped settings): a capped ad is
    // not ready, as in the game's simulated network. Off, every ad is always ready (the
    // agreement tests play against the harness's uncapped service).
    bool adCaps = false;
};

class SimGame {
public:
    explicit SimGame(SimOptions options);
    ~SimGame();
    SimGame(const SimGame&) = delete;
    SimGame& operator=(const SimGame&) = delete;

    // Loads the tables and creates the managers as the start-up does. False with `error`
    // when a table cannot be read; bad rows are listed in Errors().
    bool Setup(std::string& error);
    void Teardown();

    // ---- Time -----------------------------------------------------------------------------
    int64_t Frame() const { return mFrame; }
    double PlaySecs() const { return Secs(mFrame); }
    // Plays `frames` frames (the game open and in front).
    void Advance(int64_t frames);
    // The game goes to the background for `secs` of wall time, then comes back (offline
    // earnings are paid a second later; the offline window offers its doubling).
    void Away(double secs);
    // Tapping the play area: the touch speed held at this value (1 = not tapping).
    void SetTouchSpeed(float speed);

    // ---- Actions --------------------------------------------------------------------------
    double Collect();
    bool UnlockFloor(FloorInfo& floor);
    bool UpgradeFloor(FloorInfo& floor);
    bool SkipWait(FloorInfo& floor, bool byAd);
    bool Prestige(FloorInfo& floor);  // the floor reset window, after its ad
    bool BuyUpgrade(UpgradeInfo& upgrade);
    bool EnterNextWorld();            // unlocks the next world with coins and goes there
    void TouchFloor();                // selects a floor (the tutorial's third step)
    int ClaimMissions();              // every mission that can be completed
    bool SkipMission(int slot);       // completes one by watching an ad
    int ClaimAchievements();
    bool OpenChest();
    // Offers on screen.
    bool FlyShown() const { return mFly.has_value(); }
    std::optional<FlyRewardType> FlyKind() const { return mFly ? std::optional(mFly->kind) : std::nullopt; }
    bool TakeFly();                   // tap it and watch its ad
    int CashTips() const;
    int GoldTips() const;
    bool ClaimCashTip(bool byAd);
    bool SellGoldTip();
    void DismissGuideTips();
    bool AdGiftShown() const { return mAdGiftShown; }
    bool ClaimAdGift();
    bool OfflineOffered() const { return mOfflineOffer > 0.0f; }
    bool TakeOfflineDouble();         // the offline window's ad
    void DeclineOffline() { mOfflineOffer = 0.0f; }
    // A tap on an ad-capable button (floor upgrade, mission claim): the 20th pays the click gift.
    void CountAdClick();
    // The shop's items that can be had now without diamonds (free ones; ad ones with `withAds`).
    std::vector<int> ShopItems(bool withAds) const;
    bool BuyShopItem(int itemId);
    bool FreeSpin() const;
    bool Spin(bool byAd);

    // ---- The game's state, for the players -----------------------------------------------
    FactoryInfo& World();
    int WorldID() const;
    int MaxWorldID() const;
    double Coins() const;
    double Diamonds() const;
    double IncomeBasePerSec() const;
    // Coins a second the shown world's floors make now (their price over their real pace).
    double ProductionPerSec();
    int GuideLevel() const;

    // ---- What happened --------------------------------------------------------------------
    std::array<double, kSourceCount> mCoinsBy{};
    std::array<double, kSourceCount> mDiamondsBy{};
    double mSpent = 0.0;
    int64_t mRewardedAds = 0;
    int64_t mInterstitials = 0;
    std::map<CommonAdType, int64_t> mAdsByKind;
    // Play seconds of each floor and world opened, by (world, floor number) and world.
    std::map<std::pair<int, int>, double> mFloorAt;
    std::map<int, double> mWorldAt;
    double mFirstPurchaseAt = -1.0;
    double mGuideDoneAt = -1.0;
    double mFirstKillAt = -1.0;
    int64_t mMissionsClaimed = 0;
    int64_t mAchievementsClaimed = 0;
    int64_t mSpins = 0;
    // Bad data: rows the tables refused (with their file), errors the models logged while
    // playing (a price that is not a number...), and prices or rewards that are not a finite
    // amount >= 0.
    std::vector<std::string>& Errors() { return mErrors; }
    const SimBattle& Battle() const { return mBattle; }

private:
    struct FloorRun {
        FloorInfo* floor = nullptr;
        float anim0 = 0.0f;   // the cycle clock at `since`
        int64_t since = 0;
        float step = 0.0f;
        int64_t cycleEnd = 0; // frame the current cycle ends
        int hits = 0;
        int target = 6;
    };
    struct FlyOffer {
        FlyRewardType kind;
        int64_t leavesAt;
    };

    void BindWorld();
    void Produce(int64_t to);
    void SyncSpeed();
    void Book(double coins, Source s) { if (coins > 0.0) mCoinsBy[static_cast<size_t>(s)] += coins; }
    void Purchased();
    bool WatchRewarded(CommonAdType kind, Source source, const std::function<void()>& reward);
    void WatchInterstitial();
    // The caps' answers (always yes without caps), and their counting of a show.
    bool RewardedAllowed(CommonAdType kind) const;
    bool InterstitialAllowed() const;
    void CountRewardedShow(CommonAdType kind);
    std::string Today() const;
    void CheckAmount(double amount, const std::string& what);
    void OnCoinChange(const LGCoinChange& e);
    void OnDiamondChange(const LGDiamondChange& e);
    void OnShowFly();
    void OnFloorUnlock(const LGEventFloorUnlock& e);
    void OnRewardUser(const LGRVRewardUser& e);
    void OnInterShown(const LGInterShown& e);
    void TickAdGift(float dt);
    bool CanAddHero() const { return mOpt.boss && mBattle.CanAddHero(); }

    SimOptions mOpt;
    std::shared_ptr<platform::FixedClock> mClock;
    std::shared_ptr<platform::ScriptedAdService> mAds;
    std::optional<platform::AdCapLedger> mCaps;
    std::unique_ptr<FeatureBonuses> mBonuses;
    class Dialogs;
    std::unique_ptr<Dialogs> mDialogs;
    class CappedAdService;
    platform::Subscriptions mSubs;
    bool mSetUp = false;

    int64_t mFrame = 0;
    float mTouch = 1.0f;
    float mBaseSpeed = 1.0f;
    float mSpeedMulti = 1.0f;
    std::vector<FloorRun> mRuns;  // the shown world's floor views, in view order
    int mBoundWorld = 0;
    SimBattle mBattle;
    std::map<int, std::unique_ptr<WorldWalks>> mWalks;

    std::optional<FlyOffer> mFly;
    float mAdGiftTime = 0.0f;
    bool mAdGiftShown = false;
    double mAdGiftValue = 0.0;
    int mClicks = 0;
    float mOfflineOffer = 0.0f;  // seconds the offline window offers to double
    Source mSource = Source::Production;
    bool mCollecting = false;
    std::vector<std::string> mErrors;
    std::unique_ptr<platform::LogCapture> mLog;  // errors the models log while playing
    void DrainLog();

    friend class SimGameAccess;
};

}  // namespace sim
