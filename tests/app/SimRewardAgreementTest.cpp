// The simulator pays every reward path as the real game does: the same six minutes of play
// (the first floor, then missions, the shop's free item, the free spin, a flying coin, the
// 120-s gift window, the gift tip, an offline return) leave the same coins, diamonds and pot in
// the real game, played through its windows, and in the simulator, played by its actions.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bench/support/sim/SimFrames.h"
#include "bench/support/sim/SimGame.h"
#include "economy/CoinMgr.h"
#include "economy/FactoryDataMgr.h"
#include "economy/FactoryInfo.h"
#include "economy/FloorInfo.h"
#include "features/missions/MissionMgr.h"
#include "framework/GameTuning.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "screens/FlyRewardWindow.h"
#include "tests/game/UiDriver.h"

namespace {

struct Outcome {
    double coins = 0.0;
    double diamonds = 0.0;
    double pot = 0.0;
    int bossLevel = 0;
};

Outcome Read() {
    Outcome o;
    FactoryInfo& fac = *FactoryDataMgr::Instance()->CurFactoryInfo();
    o.coins = CoinMgr::Instance()->mCoin();
    o.diamonds = CoinMgr::Instance()->mDiamond();
    o.pot = fac.mCoin();
    o.bossLevel = fac.mBossLevel();
    return o;
}

FloorInfo& FirstFloor() { return *FactoryDataMgr::Instance()->CurFactoryInfo()->mFloorDic().begin()->second; }

enum class Step { Collect, Missions, ShopFree, FreeSpin, FlyCoin, AdGift, GiftTip, Offline };
struct Planned {
    double at;  // seconds of play
    Step step;
    const char* name;
};

// Every reward is taken a few seconds after it is offered; the pot is collected now and then.
const std::vector<Planned> kPlan = {
    {5, Step::Missions, "the first mission (open a floor)"},
    {20, Step::Collect, "collect"},
    {30, Step::ShopFree, "the shop's free item"},
    {40, Step::FreeSpin, "the free spin"},
    {63, Step::FlyCoin, "a flying coin"},
    {100, Step::Collect, "collect"},
    {102, Step::Missions, "the earning mission"},
    {130, Step::GiftTip, "the gift tip"},
    // The gift window's timer starts again at every ad: 120 s after the flying coin's.
    {190, Step::AdGift, "the 120-s gift window"},
    {220, Step::Offline, "ten minutes away"},
    {260, Step::Collect, "collect"},
    {262, Step::Missions, "missions"},
    {330, Step::Collect, "collect"},
};
constexpr double kEnd = 360.0;

class SimRewardAgreementTest : public UiFixture {
protected:
    // The first slot whose mission can be claimed, or -1.
    static int Claimable() {
        for (const auto& slot : MissionMgr::Instance()->mCurMissionList)
            if (slot->mMissionType() != MissionType::Null && slot->CanComplete().mSuccess) return slot->MissionIndex;
        return -1;
    }
    static void SameTuning(GameTuning& t) {
        t.FlyRewardTypes = {FlyRewardType::Coin};  // the flying reward is the coin offer
    }

    // The real game through its windows; returns the frames the start-up took and the frames
    // each step took, in order.
    Outcome PlayGame(int64_t& boot, std::vector<int64_t>& took) {
        EXPECT_TRUE(BootUi());
        SameTuning(*Data());
        platform::Random::Fix(0.0f);
        boot = platform::Time::FrameCount();
        OpenFirstFloor();
        auto waitUntil = [&](double at) {
            const int64_t frames = boot + sim::FramesOf(at) - platform::Time::FrameCount();
            if (frames > 0) AdvanceFrames(static_cast<int>(frames));
        };
        for (const Planned& p : kPlan) {
            SCOPED_TRACE(p.name);
            waitUntil(p.at);
            const int64_t start = platform::Time::FrameCount();
            switch (p.step) {
                case Step::Collect: EXPECT_TRUE(Ui().Tap("MainWindow/btnCollect")) << Ui().LastError(); break;
                case Step::Missions:
                    // The window's rows claim through the manager (the first row's button
                    // skips an unfinished mission by an ad): every claimable one, as the
                    // simulator's player does.
                    EXPECT_TRUE(Ui().Tap("MainWindow/btnMission")) << Ui().LastError();
                    Ui().Wait(0.5);
                    for (int n = 0; n < 10; ++n) {
                        const int slot = Claimable();
                        if (slot < 0) break;
                        MissionMgr::Instance()->CompleteMission(slot);
                    }
                    EXPECT_TRUE(Ui().TapToClose("MissionV2Window", "MissionV2Window/btnClose")) << Ui().LastError();
                    break;
                case Step::ShopFree:
                    EXPECT_TRUE(Ui().Tap("MainWindow/btnShop")) << Ui().LastError();
                    Ui().Wait(0.5);
                    EXPECT_TRUE(Ui().Tap("ShopV2Window/bg/Item/button")) << Ui().LastError();
                    EXPECT_TRUE(Ui().TapToClose("ShopV2Window", "ShopV2Window/bg/btnClose")) << Ui().LastError();
                    break;
                case Step::FreeSpin:
                    EXPECT_TRUE(Ui().Tap("MainWindow/btnSpin")) << Ui().LastError();
                    Ui().Wait(0.5);
                    EXPECT_TRUE(Ui().Tap("SpinWindow/bg/btnSpin/mBtnMain")) << Ui().LastError();
                    Ui().Wait(3.5);  // the prize is paid when the wheel stops
                    EXPECT_TRUE(Ui().TapToClose("SpinWindow", "SpinWindow/bg/btnClose")) << Ui().LastError();
                    break;
                case Step::FlyCoin:
                    EXPECT_TRUE(Ui().Tap("FlyWrapperWindow/mBtnReward")) << Ui().LastError();
                    Ui().Wait(0.4);
                    EXPECT_TRUE(Ui().Tap("FlyRewardWindow/btnSumit")) << Ui().LastError();
                    break;
                case Step::AdGift: EXPECT_TRUE(Ui().Tap("AdHintWindow/mBtnClaim")) << Ui().LastError(); break;
                case Step::GiftTip:
                    EXPECT_TRUE(Ui().Tap("MainWindow/TipBtn/btnMain")) << Ui().LastError();
                    Ui().Wait(3.0);  // its claim button shows after a moment
                    EXPECT_TRUE(Ui().Tap("TipGiftWindow/btnClaim")) << Ui().LastError();
                    break;
                case Step::Offline:
                    Ui().Focus(false);
                    Ui().Clock(600.0);
                    Ui().Focus(true);
                    Ui().Wait(1.5);  // the tenth is paid a second after coming back
                    EXPECT_TRUE(Ui().TapToClose("OfflineWindow", "OfflineWindow/btnClose")) << Ui().LastError();
                    break;
            }
            took.push_back(platform::Time::FrameCount() - start);
        }
        waitUntil(kEnd);
        const Outcome o = Read();
        platform::Random::Unfix();
        return o;
    }

    // The simulator: each action at the same frame, then the frames the game's windows took.
    static Outcome PlaySim(int64_t boot, const std::vector<int64_t>& took) {
        sim::SimGame game(sim::SimOptions{});
        std::string error;
        EXPECT_TRUE(game.Setup(error)) << error;
        SameTuning(GameTuning::Defaults());
        platform::Random::Fix(0.0f);
        for (int64_t f = 0; f < boot; ++f) game.Advance(1);
        EXPECT_TRUE(game.UnlockFloor(FirstFloor()));
        for (size_t i = 0; i < kPlan.size() && i < took.size(); ++i) {
            const Planned& p = kPlan[i];
            SCOPED_TRACE(p.name);
            for (int64_t f = game.Frame(); f < boot + sim::FramesOf(p.at); ++f) game.Advance(1);
            switch (p.step) {
                case Step::Collect: game.Collect(); break;
                case Step::Missions: EXPECT_GT(game.ClaimMissions(), 0); break;
                case Step::ShopFree: {
                    const std::vector<int> items = game.ShopItems(false);
                    EXPECT_FALSE(items.empty());
                    if (!items.empty()) {
                        EXPECT_TRUE(game.BuyShopItem(items.front()));
                    }
                    break;
                }
                case Step::FreeSpin: EXPECT_TRUE(game.Spin(false)); break;
                case Step::FlyCoin: EXPECT_TRUE(game.TakeFly()); break;
                case Step::AdGift: EXPECT_TRUE(game.ClaimAdGift()); break;
                case Step::GiftTip: EXPECT_TRUE(game.ClaimCashTip(false)); break;
                case Step::Offline:
                    game.Away(600.0);
                    break;
            }
            for (int64_t f = 0; f < took[i]; ++f) game.Advance(1);
            if (p.step == Step::Offline) game.DeclineOffline();
        }
        for (int64_t f = game.Frame(); f < boot + sim::FramesOf(kEnd); ++f) game.Advance(1);
        const Outcome o = Read();
        platform::Random::Unfix();
        game.Teardown();
        return o;
    }
};

TEST_F(SimRewardAgreementTest, EveryRewardPathLeavesTheSameBalances) {
    int64_t boot = 0;
    std::vector<int64_t> took;
    const Outcome real = PlayGame(boot, took);
    ASSERT_EQ(took.size(), kPlan.size());
    // The simulator owns the game's globals while it runs: the real game goes first.
    TearDown();
    const Outcome simulated = PlaySim(boot, took);
    SetUp();
    EXPECT_GT(real.diamonds, 0.0) << "the plan pays diamonds too";
    EXPECT_EQ(simulated.bossLevel, real.bossLevel);
    EXPECT_NEAR(simulated.coins, real.coins, 1e-6);  // a gift tip is worth a few coins here
    EXPECT_NEAR(simulated.diamonds, real.diamonds, 1e-9);
    EXPECT_NEAR(simulated.pot, real.pot, 1e-6);
}

}  // namespace
