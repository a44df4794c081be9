/*
 * Runs the game's economy without a screen and records where its income comes from. Setup loads
 * the tables, creates the managers and binds the shown world; after that each Advance moves time
 * by a block of frames, ticks the managers once and then works out the production cycles and
 * battle events inside the block to the frame. Payments come back as events and are booked under
 * mSource, which the caller sets before the code that pays. The managers are global, so Setup
 * resets them first and Teardown takes this game's objects out of them again.
 */
#include "bench/support/sim/SimGame.h"

#include <algorithm>
#include <cmath>

#include "ads/AdEvents.h"
#include "ads/AdFacade.h"
#include "economy/BufferMgr.h"
#include "economy/CoinMgr.h"
#include "economy/EconomyEvents.h"
#include "economy/EconomySeams.h"
#include "economy/FactoryDataMgr.h"
#include "economy/FactoryInfo.h"
#include "economy/FactoryMgr.h"
#include "economy/FloorInfo.h"
#include "economy/OfflineMgr.h"
#include "economy/PlayTimeMgr.h"
#include "economy/ProductionClock.h"
#include "economy/RefFactory.h"
#include "economy/RefFloor.h"
#include "economy/TouchSpeed.h"
#include "features/FeatureBonuses.h"
#include "features/achievements/AchievementMgr.h"
#include "features/achievements/RefAchievement.h"
#include "features/guide/GuideMgr.h"
#include "features/missions/MissionMgr.h"
#include "features/missions/RefMission.h"
#include "features/shop/RefShop.h"
#include "features/shop/ShopMgr.h"
#include "features/spin/RefSpin.h"
#include "features/spin/SpinMgr.h"
#include "features/tips/TipMgr.h"
#include "features/upgrades/RefUpgrade.h"
#include "features/upgrades/UpgradeMgr.h"
#include "framework/BaseRefDataMgr.h"
#include "framework/CoDelegator.h"
#include "framework/D2TableMgr.h"
#include "framework/EventManager.h"
#include "framework/GameTuning.h"
#include "framework/ProjectRes.h"
#include "framework/Simulation.h"
#include "platform/Clock.h"
#include "platform/GlobalReset.h"
#include "platform/Log.h"
#include "platform/PrefsStore.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/assets/Resources.h"
#include "platform/services/AdService.h"
#include "platform/services/ScriptedAdService.h"
#include "world/FlyMgr.h"
#include "world/FlyRewardView.h"

namespace sim {

const char* SourceName(Source s) {
    switch (s) {
        case Source::Production: return "production";
        case Source::Chest: return "chest";
        case Source::Mission: return "missions";
        case Source::Offline: return "offline";
        case Source::OfflineAd: return "offline_ad";
        case Source::FlyCoin: return "flying_coins";
        case Source::GiftTip: return "gift_tip";
        case Source::GoldTip: return "gold_tip";
        case Source::AdGift: return "ad_gift";
        case Source::Shop: return "shop";
        case Source::Spin: return "spin";
        case Source::Other: return "other";
        // Count is only the number of sources; it is listed in place of a default so that
        // compilers can warn when a new source has no name here.
        case Source::Count: break;
    }
    return "?";
}

// The offline window as the simulator sees it: an offer to double, taken or not by the player.
class SimGame::Dialogs : public EconomyDialogs, public FlyRewardView {
public:
    explicit Dialogs(SimGame& g) : game(g) {}
    // Nothing is paid here; the call only leaves the offer in the game.
    void OpenOfflineWindow(float offlineTime, float) override { game.mOfflineOffer = offlineTime; }
    void ShowFlyReward() override { game.OnShowFly(); }
    // The game owns this object through mDialogs, so the reference stays valid as long as the
    // object is in use.
    SimGame& game;
};

// The simulated network: a capped placement is not ready, so the game's own rules react to a
// cap as they do on the desktop (the flying reward's timer stands still, no gift window opens).
class SimGame::CappedAdService : public platform::ScriptedAdService {
public:
    explicit CappedAdService(const SimGame& g) : game(g) {}
    bool IsRewardADReady(const std::string& placement = {}) const override {
        if (!ScriptedAdService::IsRewardADReady(placement)) return false;
        // RewardedRefusal gives a reason, and an empty one means the placement may show. Without
        // caps only the scripted readiness counts.
        return !game.mCaps || game.mCaps->RewardedRefusal(placement, game.Today()).empty();
    }
    bool IsInterstitialADReady() const override {
        return ScriptedAdService::IsInterstitialADReady() && game.InterstitialAllowed();
    }
    const SimGame& game;
};

namespace {

// Load is a free function with no game to write to, so refused rows are gathered here. Setup
// clears the list before the first table and copies it to mErrors after the last.
std::vector<std::string>& LoadErrors() {
    static std::vector<std::string> errors;
    return errors;
}

template <class TRef>
bool Load(RefTable<int, TRef>& table, const std::string& path, std::string& error) {
    // Only an unreadable file makes Load fail. A table with refused rows still counts as loaded,
    // and its rows show up among the errors.
    std::optional<RefTextAsset> asset = BaseRefDataMgr::ReadTextAsset(path);
    if (!asset) {
        error = "cannot read " + path + " (the assets folder: --assets or STACKWORKS_ASSETS)";
        return false;
    }
    // The rows the table refuses are logged by its loader (row and reason): kept as errors.
    platform::LogCapture log;
    D2TableMgr::LoadByTable(table, D2TableMgr::LoadTable(&*asset, 2, 3));
    for (const std::string& line : log.Texts(platform::LogLevel::Error)) LoadErrors().push_back(path + ": " + line);
    return true;
}

// Negative amounts fail as well as infinity and NaN, while zero passes.
bool Finite(double v) { return std::isfinite(v) && v >= 0.0; }

}  // namespace

SimGame::SimGame(SimOptions options) : mOpt(std::move(options)) {}

SimGame::~SimGame() { Teardown(); }

bool SimGame::Setup(std::string& error) {
    // Clears what an earlier game in the same process left in the globals, so it has to come
    // before anything is installed below.
    platform::GlobalReset::RunAll();
    platform::Time::Reset();
    if (!mOpt.assets.empty()) platform::Resources::SetRoot(mOpt.assets);
    LoadErrors().clear();
    platform::SetPrefs(std::make_unique<platform::MemoryPrefsStore>());
    mClock = std::make_shared<platform::FixedClock>(platform::CivilTime{2026, 1, 1, 12, 0, 0, 0, 4});
    // The wall clock stands still apart from Advance and Away, so time spent computing has no
    // effect on the result.
    mClock->Advance(mOpt.startWallSecs);
    platform::SetClock(mClock);
    mAds = std::make_shared<CappedAdService>(*this);
    mAds->SetRewardReady(true);
    mAds->SetInterstitialReady(true);
    platform::SetAds(mAds);
    // A new object for each Setup, so the counts of an earlier run do not use up this run's caps.
    if (mOpt.adCaps) mCaps.emplace();
    else mCaps.reset();

    if (!Load(RefFactory::cacheMap, ProjectRes::Path("Refdata/Factory"), error)) return false;
    if (!Load(RefFloor::cacheMap, ProjectRes::Path("Refdata/Floor"), error)) return false;
    if (!Load(RefGuide::cacheMap, BaseRefDataMgr::DefaultPath("RefGuide"), error)) return false;
    // The tables of optional features are read only when the feature is on, so a missing file
    // cannot stop a run that does not need it.
    if (mOpt.upgrades && !Load(RefUpgrade::cacheMap, BaseRefDataMgr::DefaultPath("RefUpgrade"), error)) return false;
    if (mOpt.achievements && !Load(RefAchievement::cacheMap, BaseRefDataMgr::DefaultPath("RefAchievement"), error))
        return false;
    if (mOpt.missions && !Load(RefMission::cacheMap, BaseRefDataMgr::DefaultPath("RefMission"), error)) return false;
    if (mOpt.tips) {
        if (!Load(RefTipGift::cacheMap, BaseRefDataMgr::DefaultPath("RefTipGift"), error)) return false;
        if (!Load(RefTipGuide::cacheMap, BaseRefDataMgr::DefaultPath("RefTipGuide"), error)) return false;
        if (!Load(RefTipNew::cacheMap, BaseRefDataMgr::DefaultPath("RefTipNew"), error)) return false;
    }
    if (mOpt.shop && !Load(RefShop::cacheMap, BaseRefDataMgr::DefaultPath("RefShop"), error)) return false;
    if (mOpt.spin && !Load(RefSpin::cacheMap, BaseRefDataMgr::DefaultPath("RefSpin"), error)) return false;

    // As the start-up creates them (launch/Launch.cpp InitLogic, GameLaunch::OnInitLogic).
    AdFacade::Instance().Init();
    GuideMgr::Create();
    PlayTimeMgr::Create();
    BufferMgr::Create();
    CoinMgr::Create();
    UpgradeMgr::IsEnabled = mOpt.upgrades;
    if (mOpt.upgrades) UpgradeMgr::Create();
    // Advance reads this flag before it calls TipMgr::Instance(), so flag and Create must go
    // together; the same holds for FlyMgr below.
    TipMgr::IsEnabled = mOpt.tips;
    if (mOpt.tips) TipMgr::Create();
    MissionMgr::IsEnabled = mOpt.missions;
    if (mOpt.missions) MissionMgr::Create();
    AchievementMgr::IsEnabled = mOpt.achievements;
    if (mOpt.achievements) AchievementMgr::Create();
    ShopMgr::IsEnabled = mOpt.shop;
    if (mOpt.shop) ShopMgr::Create();
    SpinMgr::IsEnabled = mOpt.spin;
    if (mOpt.spin) SpinMgr::Create();
    OfflineMgr::IsEnabled = mOpt.offline;
    if (mOpt.offline) OfflineMgr::Create();
    FlyMgr::IsEnabled = mOpt.fly;
    if (mOpt.fly) FlyMgr::Create();
    if (mOpt.missions) {
        MissionMgr* m = MissionMgr::Instance();
        m->mRandomTypeList = {MissionType::C_Earn, MissionType::C_Spend, MissionType::C_PlayTime,
                              MissionType::C_AdClickCount};
        m->mMissionCfg.mDefaultRewardType = RewardType::Diamond;
    }
    mBonuses = std::make_unique<FeatureBonuses>();
    // The seams take plain pointers to objects this game owns, which is why Teardown sets them
    // back to null.
    Seam<ProfitBonuses>::Install(mBonuses.get());
    mDialogs = std::make_unique<Dialogs>(*this);
    Seam<EconomyDialogs>::Install(mDialogs.get());
    Seam<FlyRewardView>::Install(mDialogs.get());

    // mSubs holds all the subscriptions, so its one Clear in Teardown ends them together.
    mSubs += EventManager::Subscribe(this, &SimGame::OnCoinChange);
    mSubs += EventManager::Subscribe(this, &SimGame::OnDiamondChange);
    mSubs += EventManager::Subscribe(this, &SimGame::OnFloorUnlock);
    mSubs += EventManager::Subscribe(this, &SimGame::OnRewardUser);
    mSubs += EventManager::Subscribe(this, &SimGame::OnInterShown);

    FactoryDataMgr* factories = FactoryDataMgr::Create();
    FactoryMgr::Instance().RegIncome(factories);
    FactoryMgr::Instance().RegFactory(factories);
    if (mOpt.fly) FlyMgr::Instance()->mFuncCheckAddHero = [this] { return CanAddHero(); };
    // The same call that ends an absence in Away, so the start of a run is handled like a return
    // to the game.
    if (mOpt.offline) OfflineMgr::Instance()->OnPause(false);
    mWorldAt[1] = 0.0;
    mErrors = LoadErrors();
    // Opened after the tables are loaded, whose errors are already copied. From here on DrainLog
    // moves logged errors into mErrors.
    mLog = std::make_unique<platform::LogCapture>(platform::LogLevel::Error);
    mSetUp = true;
    // Needs the factories made above, since it reads the current world and its open floors.
    BindWorld();
    // The missions fill their slots on the first tick, with the model in place.
    if (mOpt.missions) MissionMgr::Instance()->InitMissionData();
    return true;
}

void SimGame::Teardown() {
    if (!mSetUp) return;
    mSetUp = false;
    // The last lines must be read before the capture is dropped on the next line.
    DrainLog();
    mLog.reset();
    // Subscriptions and seams go before the global reset, so nothing the reset sets off can reach
    // a game that is being taken apart.
    mSubs.Clear();
    mBattle.Unbind();
    Seam<ProfitBonuses>::Install(nullptr);
    Seam<EconomyDialogs>::Install(nullptr);
    Seam<FlyRewardView>::Install(nullptr);
    platform::GlobalReset::RunAll();
    // The installed ad service refers back to this game, so a plain one must take its place before
    // the game is gone.
    platform::SetAds(std::make_shared<platform::ScriptedAdService>());
    platform::SetClock(std::make_shared<platform::SystemClock>());
    platform::SetPrefs(std::make_unique<platform::MemoryPrefsStore>());
}

// ---- time ----------------------------------------------------------------------------------

void SimGame::Advance(int64_t frames) {
    if (frames <= 0) return;
    // The managers see the block as one long step, 1 s for 60 frames, so their timers are only as
    // fine as the block. Production and battle are still placed on their exact frames.
    const float dt = kFrame * static_cast<float>(frames);
    platform::Time::Advance(dt);
    if (mCaps) mCaps->AddPlaySeconds(static_cast<double>(dt));
    mClock->Advance(static_cast<double>(dt));
    mSource = Source::Offline;  // the only scheduled call that pays is the offline tenth
    Simulation::Tick();
    // From here a coin gain with no source of its own is booked as Other by OnCoinChange, because
    // real production is booked in Produce.
    mSource = Source::Production;
    PlayTimeMgr::Instance()->LogicUpdate();
    // OnCoinChange skips gains while this is set: the coins were booked when they entered the pot
    // and would count twice.
    mCollecting = true;  // automatic collection empties the pot
    BufferMgr::Instance()->LogicUpdate();
    mCollecting = false;
    if (TipMgr::IsEnabled) TipMgr::Instance()->LogicUpdate();
    if (FlyMgr::IsEnabled) FlyMgr::Instance()->LogicUpdate();
    TickAdGift(dt);
    FactoryDataMgr::Instance()->LogicUpdate();
    // The managers above may have changed the shown world. The new one is bound at mFrame, the
    // start of the block, so it produces for the whole block.
    if (mBoundWorld != WorldID()) BindWorld();
    // Comes after the managers, which may start or end a boost, and before Produce, so one speed
    // holds for the whole block.
    SyncSpeed();
    // Products are handed over before the battle runs to the end of the block; otherwise it would
    // have passed the frames in which they were finished.
    Produce(mFrame + frames);
    mBattle.AdvanceTo(mFrame + frames);
    mFrame += frames;
    // Tested once a block, so an offer can stay until the end of the block in which its time runs
    // out. Clearing IsShowFly tells FlyMgr that the reward is gone.
    if (mFly && mFrame >= mFly->leavesAt) {
        mFly.reset();
        if (FlyMgr::IsEnabled) FlyMgr::Instance()->IsShowFly = false;
    }
    // A negative time means not reached yet, so only the first block with a level above 5 is
    // recorded.
    if (mGuideDoneAt < 0.0 && GuideLevel() > 5) mGuideDoneAt = PlaySecs();
    DrainLog();
}

void SimGame::DrainLog() {
    if (!mLog) return;
    for (const platform::LogLine& line : mLog->Lines()) {
        // At most 100 errors are kept by this path and equal texts only once, so an error that
        // repeats every block does not flood the list.
        if (line.level != platform::LogLevel::Error || mErrors.size() >= 100) continue;
        if (std::find(mErrors.begin(), mErrors.end(), line.text) == mErrors.end()) mErrors.push_back(line.text);
    }
    mLog->Clear();
}

void SimGame::Away(double secs) {
    if (OfflineMgr::IsEnabled) OfflineMgr::Instance()->OnPause(true);
    // Only the wall clock moves, between the two pause calls, so OfflineMgr sees the gap. Play
    // time, mFrame, production and battle stand still.
    mClock->Advance(secs);
    if (OfflineMgr::IsEnabled) OfflineMgr::Instance()->OnPause(false);
}

void SimGame::SetTouchSpeed(float speed) {
    // The clamped value is kept, so mTouch and the game's own setting agree. Running cycles change
    // pace only at the next SyncSpeed.
    mTouch = std::clamp(speed, 1.0f, TouchSpeed::Defaults().Touch_MaxSpeed);
    TouchSpeed::Defaults().mTouchSpeed = mTouch;
}

// The speed factors as the views read them each frame; a change restarts the clocks' steps.
void SimGame::SyncSpeed() {
    FactoryInfo& fac = World();
    const float base = fac.mBaseSpeedMulti();
    const float multi = fac.mSpeedMulti();
    if (base == mBaseSpeed && multi == mSpeedMulti) return;
    mBaseSpeed = base;
    mSpeedMulti = multi;
    const float step = ProductionClock::AnimStep(kFrame, base);
    for (FloorRun& r : mRuns) {
        // The progress so far must be worked out with the old step before r.step is replaced. A
        // cycle that is half done stays half done, and if the step doubles, the rest takes about
        // half the frames.
        const float value = ValueAfter(r.anim0, r.step, mFrame - r.since);
        r.anim0 = value;
        r.since = mFrame;
        r.step = step;
        r.cycleEnd = mFrame + ProductionClock::FramesToCycleEnd(value, step);
    }
    mBattle.SetSpeed(mFrame, base, multi);
}

// Each floor view's cycles up to `to`; every product's price goes into the pot and its hero
// may take it to the boss.
void SimGame::Produce(int64_t to) {
    FactoryInfo& fac = World();
    struct Made {
        int64_t frame;
        int view;
    };
    std::vector<Made> made;
    for (size_t i = 0; i < mRuns.size(); ++i) {
        FloorRun& r = mRuns[i];
        int products = 0;
        // A block can hold several cycles. With the next end at 100, cycles of 40 frames, a target
        // of 2 and no hits yet, a block up to 200 ends cycles at 100, 140 and 180: one product at
        // 140 and one hit carried over.
        while (r.cycleEnd <= to) {
            const int64_t end = r.cycleEnd;
            r.anim0 = 0.0f;
            r.since = end;
            r.cycleEnd = end + ProductionClock::FramesToCycleEnd(0.0f, r.step);
            if (++r.hits < r.target) continue;
            r.hits = 0;
            // Read again only after a product, so a level gained in the middle keeps the old
            // target until the product is finished.
            r.target = ProductionClock::CyclesPerProduct(r.floor->mLevel());
            ++products;
            if (mOpt.boss) made.push_back({end, static_cast<int>(i)});
        }
        if (products == 0) continue;
        // All products of the block are paid at the price that holds now.
        const double price = r.floor->mUnitPrice();
        CheckAmount(price, "Stackworks/Refdata/Floor.txt FloorID " + std::to_string(r.floor->mRefFloorID()) + ": the unit price");
        const double gain = price * products;
        fac.AddCoin(gain);
        // Booked on entering the pot, so income is counted when it is made and not when it is
        // collected.
        Book(gain, Source::Production);
        if (AchievementMgr::IsEnabled)
            AchievementMgr::Instance()->AddAchievement(fac.mRefFactoryID(), r.floor->mRefFloorID(), products);
    }
    if (!mOpt.boss) return;
    // OnProduct runs the battle up to the product's frame, so products must arrive in time order
    // across floors: 100 and 160 from one floor and 130 from another become 100, 130, 160. The
    // stable sort keeps view order within a frame.
    std::stable_sort(made.begin(), made.end(), [](const Made& a, const Made& b) { return a.frame < b.frame; });
    for (const Made& m : made) mBattle.OnProduct(m.frame, m.view);
}

// The shown world's views are made again (a world switch): floors from the bottom while open.
void SimGame::BindWorld() {
    FactoryInfo& fac = World();
    mBoundWorld = fac.mRefFactoryID();
    mRuns.clear();
    std::vector<FloorInfo*> floors;
    for (const auto& [id, floor] : fac.mFloorDic()) {
        // Stops at the first locked floor, so the views are an unbroken row from the start of the
        // dictionary, and their index is the one the battle uses.
        if (!floor->mIsUnlock()) break;
        floors.push_back(floor.get());
    }
    // Stored along with the new clocks, so the next SyncSpeed does not take the switch itself for
    // a speed change.
    mBaseSpeed = fac.mBaseSpeedMulti();
    mSpeedMulti = fac.mSpeedMulti();
    for (FloorInfo* f : floors) {
        FloorRun r;
        r.floor = f;
        r.since = mFrame;
        r.step = ProductionClock::AnimStep(kFrame, mBaseSpeed);
        r.cycleEnd = mFrame + ProductionClock::FramesToCycleEnd(0.0f, r.step);
        r.target = ProductionClock::CyclesPerProduct(f->mLevel());
        mRuns.push_back(r);
    }
    mFly.reset();
    if (!mOpt.boss) return;
    // Walks are loaded once for each world and kept, so going back to a world reads no files.
    auto& walks = mWalks[mBoundWorld];
    if (!walks) {
        walks = std::make_unique<WorldWalks>();
        // Locked floors are included, because a floor opened later is added to the battle without
        // loading the walks again.
        std::map<int, std::string> floorPaths;
        for (const auto& [id, floor] : fac.mFloorDic())
            floorPaths[floor->mFloorNum()] = ProjectRes::Path("Floor/" + floor->mPrefab());
        std::string error;
        if (!walks->Load(ProjectRes::Path("Factory/" + fac.mRefFactory().PrefabName), floorPaths, error))
            mErrors.push_back(error);
    }
    mBattle.onChestPaid = [this](int64_t, double coins) {
        Book(coins, Source::Chest);
        // This is the time the first chest pays, which comes later than the kill itself.
        if (mFirstKillAt < 0.0) mFirstKillAt = PlaySecs();
    };
    mBattle.Bind(&fac, walks.get(), floors, mFrame);
    // Bind leaves the battle's step and walking speed as they were in the last world, so the
    // current factors have to be set after it.
    mBattle.SetSpeed(mFrame, mBaseSpeed, mSpeedMulti);
}

void SimGame::OnFloorUnlock(const LGEventFloorUnlock& e) {
    FactoryInfo& fac = World();
    FloorInfo* floor = fac.FloorInfoOfID(e.mFloorID);
    if (!floor) return;
    // emplace keeps an existing entry, so the first opening time stands if the event comes again.
    mFloorAt.emplace(std::make_pair(floor->mRefFactoryID(), floor->mFloorNum()), PlaySecs());
    // Only the shown world has running cycles; a floor of another world gets its view when
    // BindWorld shows that world.
    if (e.mFactoryID != fac.mRefFactoryID()) return;
    // BindWorld may already have made this view, and a second run for the same floor would pay its
    // products twice.
    for (const FloorRun& r : mRuns)
        if (r.floor == floor) return;
    // A new view, appended; it starts its first cycle on the next frame.
    FloorRun r;
    r.floor = floor;
    r.since = mFrame;
    r.step = ProductionClock::AnimStep(kFrame, mBaseSpeed);
    r.cycleEnd = mFrame + ProductionClock::FramesToCycleEnd(0.0f, r.step);
    r.target = ProductionClock::CyclesPerProduct(floor->mLevel());
    mRuns.push_back(r);
    // mRuns and the battle's views must grow together, because Produce passes an index in mRuns to
    // OnProduct as the view index.
    if (mOpt.boss) mBattle.AddFloor(floor);
}

// ---- the game's state --------------------------------------------------------------------

FactoryInfo& SimGame::World() { return *FactoryDataMgr::Instance()->CurFactoryInfo(); }
int SimGame::WorldID() const { return FactoryDataMgr::Instance()->mCurFacID(); }
int SimGame::MaxWorldID() const { return FactoryDataMgr::Instance()->MaxFactoryID; }
double SimGame::Coins() const { return CoinMgr::Instance()->mCoin(); }
double SimGame::Diamonds() const { return CoinMgr::Instance()->mDiamond(); }
double SimGame::IncomeBasePerSec() const { return FactoryMgr::Instance().IncomeBasePerSec(); }
int SimGame::GuideLevel() const { return GuideMgr::Instance()->mGuideLevel(); }

double SimGame::ProductionPerSec() {
    double sum = 0.0;
    const float step = ProductionClock::AnimStep(kFrame, mBaseSpeed);
    // Measured in whole frames, as the cycles really run. A price of 30 with a cycle of 2 s and 3
    // cycles per product adds 5 a second.
    const double cycle = Secs(ProductionClock::FramesToCycleEnd(0.0f, step));
    for (const FloorRun& r : mRuns)
        sum += r.floor->mUnitPrice() / (cycle * ProductionClock::CyclesPerProduct(r.floor->mLevel()));
    return sum;
}

// ---- bookkeeping -------------------------------------------------------------------------

void SimGame::OnCoinChange(const LGCoinChange& e) {
    // Spending is counted before the collecting test below, so it is not lost during a collection.
    // A change of -50 adds 50 to mSpent.
    if (e.mChangeVal < 0.0) mSpent -= e.mChangeVal;
    if (mCollecting || e.mChangeVal <= 0.0) return;
    CheckAmount(e.mChangeVal, std::string("a reward of ") + SourceName(mSource));
    // Production is booked as it goes into the pot.
    Book(e.mChangeVal, mSource == Source::Production ? Source::Other : mSource);
}

void SimGame::OnDiamondChange(const LGDiamondChange& e) {
    // Gains are filed under mSource as it stands, without the change to Other that coins get, so
    // diamonds with no named source appear under Production.
    if (e.mChangeVal > 0.0) mDiamondsBy[static_cast<size_t>(mSource)] += e.mChangeVal;
}

void SimGame::CheckAmount(double amount, const std::string& what) {
    if (Finite(amount)) return;
    const std::string line = what + " is " + std::to_string(amount);
    // The text contains the amount, so the same bad value from the same place is reported once.
    if (std::find(mErrors.begin(), mErrors.end(), line) == mErrors.end()) mErrors.push_back(line);
}

void SimGame::OnShowFly() {
    // The window's choice: what is switched on and not already running.
    std::vector<FlyRewardType> kinds;
    BufferMgr* buffs = BufferMgr::Instance();
    for (FlyRewardType t : GameTuning::Current().FlyRewardTypes) {
        if (!FlyMgr::Instance()->IsFlyTypeEnable(t)) continue;
        if (t == FlyRewardType::Boost && buffs->BoostOpen()) continue;
        if (t == FlyRewardType::Profit && buffs->ProfitOpen()) continue;
        if (t == FlyRewardType::AutoCollect && buffs->AutoCollectOpen()) continue;
        // The tuning list may name a kind twice; keeping it once gives each kind left the same
        // chance.
        if (std::find(kinds.begin(), kinds.end(), t) == kinds.end()) kinds.push_back(t);
    }
    const FlyRewardType kind =
        kinds.empty() ? FlyRewardType::Coin
                      : kinds[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(kinds.size())))];
    // 30 s on screen, then a 2 s way out before the next one may count.
    mFly = FlyOffer{kind, mFrame + FramesOf(32.0)};
}

void SimGame::OnRewardUser(const LGRVRewardUser&) {
    // A finished reward ad restarts the gift window's wait just as an interstitial does, but only
    // the latter is counted in mInterstitials.
    mAdGiftTime = 0.0f;
    mClicks = 0;
}

void SimGame::OnInterShown(const LGInterShown&) {
    mAdGiftTime = 0.0f;
    mClicks = 0;
    ++mInterstitials;
}

// AdTriggerMgr's timer: after 120 s without an ad the gift window opens when an interstitial
// is ready, worth 10 s of base income when it opens.
void SimGame::TickAdGift(float dt) {
    if (!mOpt.adGift) return;
    mAdGiftTime += dt;
    if (mAdGiftTime < static_cast<float>(GameTuning::Current().TriggerAdAfterSecs)) return;
    // The wait starts over whether or not the window can open, so when no ad is ready the next try
    // comes a full period later.
    mAdGiftTime = 0.0f;
    mClicks = 0;
    if (!platform::Ads().IsInterstitialADReady() || !InterstitialAllowed() || mAdGiftShown) return;
    mAdGiftShown = true;
    // Fixed at this moment: with a base income of 5 a second the gift is worth 50, even if income
    // grows before it is taken.
    mAdGiftValue = 10.0 * IncomeBasePerSec();
}

}  // namespace sim
