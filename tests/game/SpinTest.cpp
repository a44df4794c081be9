// The spin wheel: the weighted draw, its bad rows, the free first spin and the ones paid by
// advertisement, the turn of the wheel, and a spin cut short by quitting.

#include <cmath>

#include "ads/NoAdMgr.h"
#include "economy/EconomyEvents.h"
#include "features/spin/SpinMgr.h"
#include "features/spin/SpinWindow.h"
#include "framework/EventManager.h"
#include "framework/Util.h"
#include "platform/Random.h"
#include "platform/ui/Text.h"
#include "tests/framework/SeamFakes.h"
#include "tests/game/RewardFeatureFixture.h"
#include "ui/KxButton.h"

namespace {

constexpr const char* kColumns = "Index\tRewardType\tValue\tProbability";

class SpinTest : public RewardFeatureTest {
protected:
    bool Start() {
        if (!BootGame()) return false;
        OpenFloors(1);
        return Income() > 0.0;
    }
    SpinMgr* Spin() { return SpinMgr::Instance(); }
    void UseRows(const std::string& rows) {
        LoadRows(RefSpin::cacheMap, kColumns, rows);
        SpinMgr::Create();
    }
    // Opens the wheel from the main window.
    SpinWindow* OpenWheel() {
        EXPECT_TRUE(Ui().Tap("MainWindow/btnSpin")) << Ui().LastError();
        Ui().Wait(0.5);
        EXPECT_TRUE(IsOpen("SpinWindow"));
        return SpinWindow::Instance();
    }
    KxButton* SpinButton(SpinWindow* w) { return w->mSpinArtWin->btnSpin->mBtnMain; }
    static float Mod360(float a) {
        float m = std::fmod(a, 360.0f);
        return m < 0.0f ? m + 360.0f : m;
    }
};

// Weights 70, 20, 10: r in 1..70 draws the first, 71..90 the second, 91..100 the third.
// The same seed gives the same r to the test and to the draw.
TEST_F(SpinTest, TheDrawPicksTheSegmentWhoseRunningWeightFirstReachesR) {
    ASSERT_TRUE(Start());
    UseRows("4\tTimeWarp\t60\t70\n9\tDiamond\t5\t20\n2\tBizPoint\t1\t10\n");
    ASSERT_EQ(Spin()->totalProbability, 100);
    int seen[3] = {0, 0, 0};
    for (uint32_t seed = 1; seed <= 400; ++seed) {
        platform::Random::InitState(seed);
        const int r = Util::RangeWithMax(1, 100);
        platform::Random::InitState(seed);
        const int index = Spin()->GetSpinIndex();
        const int want = r <= 70 ? 4 : r <= 90 ? 9 : 2;
        ASSERT_EQ(index, want) << "r " << r;
        ++seen[r <= 70 ? 0 : r <= 90 ? 1 : 2];
    }
    for (int n : seen) EXPECT_GT(n, 0);
}

// Many draws with a fixed seed follow the shipped weights (chi-square, 7 degrees of freedom,
// far below the 0.1% bound of 24.3).
TEST_F(SpinTest, ManyDrawsFollowTheWeights) {
    ASSERT_TRUE(Start());
    SpinMgr* spin = Spin();
    ASSERT_EQ(spin->infoList.size(), 8u);
    ASSERT_EQ(spin->totalProbability, 100);
    std::map<int, int> counts;
    platform::Random::InitState(2199032);
    constexpr int kDraws = 50000;
    for (int i = 0; i < kDraws; ++i) ++counts[spin->GetSpinIndex()];
    double chi2 = 0.0;
    for (const auto& info : spin->infoList) {
        const double expected = kDraws * info->refSpin.Probability / 100.0;
        const double d = counts[info->refSpin.Index] - expected;
        chi2 += d * d / expected;
    }
    EXPECT_EQ(counts.size(), 8u) << "nothing outside the table is drawn";
    EXPECT_LT(chi2, 24.3);
}

TEST_F(SpinTest, RowsThatCannotBeDrawnLogOneLineEachAndStayOffTheWheel) {
    ASSERT_TRUE(Start());
    platform::LogCapture log;
    UseRows("1\tTimeWarp\t60\t0\n"    // line 3: weight 0
            "2\tDiamond\t5\t-3\n"     // line 4: negative weight
            "3\tJackpot\t5\t10\n"     // line 5: unknown reward
            "4\tCoin\t5\t10\n"        // line 6: a reward the wheel does not give
            "5\tTimeWarp\t-60\t10\n"  // line 7: a negative amount
            "6\tDiamond\t5\t10\n");   // line 8: fine
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 5);
    for (int line = 3; line <= 7; ++line)
        EXPECT_EQ(LinesWith(log, platform::LogLevel::Error, "第" + std::to_string(line) + "行"), 1) << line;
    ASSERT_EQ(Spin()->infoList.size(), 1u);
    EXPECT_EQ(Spin()->totalProbability, 10);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Spin()->GetSpinIndex(), 6);
}

TEST_F(SpinTest, AWheelWithNothingToWinIsOffAndPaysNothing) {
    ASSERT_TRUE(Start());
    platform::LogCapture log;
    UseRows("1\tTimeWarp\t60\t0\n2\tDiamond\t5\t0\n");
    EXPECT_EQ(Spin()->totalProbability, 0);
    EXPECT_FALSE(Spin()->mCanSpin());
    EXPECT_EQ(LinesWith(log, platform::LogLevel::Error, "SpinMgr: no segment"), 1);
    EXPECT_EQ(Spin()->GetSpinIndex(), 0);
    const double coins = Coins(), diamonds = Diamonds();
    Spin()->BeginSpin();
    EXPECT_EQ(Spin()->FinishSpin(), nullptr);
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(Diamonds(), diamonds);
    AdvanceFrames(20);
    EXPECT_FALSE(Visible("MainWindow", "btnSpin"));
}

TEST_F(SpinTest, SegmentsPayIntoTheirBalance) {
    ASSERT_TRUE(Start());
    UseRows("1\tTimeWarp\t60\t1\n2\tDiamond\t5\t1\n3\tBizPoint\t2\t1\n");
    const double income = Income();
    struct Case {
        int index;
        double coins, diamonds, biz;
    };
    for (const Case c : {Case{1, income * 60, 0, 0}, Case{2, 0, 5, 0}, Case{3, 0, 0, 2}}) {
        SCOPED_TRACE(c.index);
        const double coins = Coins(), diamonds = Diamonds(), biz = CoinMgr::Instance()->mBiz();
        Spin()->GetSpinInfo(c.index)->GetReward();
        EXPECT_NEAR(Coins() - coins, c.coins, 1e-9 * std::max(1.0, c.coins));
        EXPECT_DOUBLE_EQ(Diamonds() - diamonds, c.diamonds);
        EXPECT_DOUBLE_EQ(CoinMgr::Instance()->mBiz() - biz, c.biz);
    }
}

// ---- the window ----

TEST_F(SpinTest, TheWheelShowsEverySegmentAtItsPlace) {
    ASSERT_TRUE(Start());
    SpinWindow* w = OpenWheel();
    ASSERT_EQ(w->viewList.size(), 8u);
    const auto& infos = Spin()->infoList;
    for (size_t i = 0; i < w->viewList.size(); ++i) {
        SCOPED_TRACE(i);
        SpinView& v = *w->viewList[i];
        EXPECT_EQ(v.spinInfo, infos[i].get());
        EXPECT_FLOAT_EQ(v.angle, -45.0f * static_cast<float>(i));
        EXPECT_NEAR(Mod360(v.mSpinItemArtView->node()->LocalEulerAngles().z), Mod360(v.angle), 1e-3f);
        const RefSpin& row = infos[i]->refSpin;
        const std::string count = row.RewardType == RewardType::TimeWarp ? Util::ShortStr(Income() * row.Value)
                                                                          : Util::NumberText(row.Value);
        EXPECT_EQ(v.mSpinItemArtView->txtCount->DisplayText(), count);
    }
}

// The first spin of a game is free; the next needs an ad, and the button waits for one.
TEST_F(SpinTest, TheFirstSpinIsFreeAndTheSecondNeedsAnAd) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Visible("MainWindow", "btnSpin"));
    SpinWindow* w = OpenWheel();
    AdTicketBtnArtView* btn = w->mSpinArtWin->btnSpin;
    EXPECT_TRUE(btn->mGoTicketInfo->ActiveSelf());
    EXPECT_FALSE(btn->mGoADInfo->ActiveSelf());
    EXPECT_EQ(btn->mTxtTicket->DisplayText(), "1/1");

    const double coins = Coins(), diamonds = Diamonds();
    ASSERT_TRUE(Ui().Tap("SpinWindow/bg/btnSpin/mBtnMain")) << Ui().LastError();
    EXPECT_TRUE(Ads().RewardRequests().empty()) << "the free spin shows no ad";
    EXPECT_EQ(Spin()->mKeySpinADFreeNum->Val(), 0);
    ASSERT_TRUE(w->IsTurning());
    Ui().Wait(3.2);
    EXPECT_FALSE(w->IsTurning());
    EXPECT_TRUE(Coins() > coins || Diamonds() > diamonds) << "paid when it stopped";
    EXPECT_TRUE(btn->mGoADInfo->ActiveSelf());
    EXPECT_FALSE(btn->mGoTicketInfo->ActiveSelf());

    // No ad ready: the button cannot be pressed; once one loads it can.
    Ads().SetRewardReady(false);
    w->RefreshButton();
    EXPECT_FALSE(SpinButton(w)->Interactable());
    Ads().LoadReward();
    EXPECT_TRUE(SpinButton(w)->Interactable());
    ASSERT_TRUE(Ui().Tap("SpinWindow/bg/btnSpin/mBtnMain")) << Ui().LastError();
    EXPECT_EQ(Ads().RewardRequests(), (std::vector<std::string>{"CommonAD_Spin"}));
    EXPECT_TRUE(w->IsTurning());
    EXPECT_EQ(Spin()->mKeySpinADFreeNum->Val(), -1) << "an ad spin uses a free spin too";
}

// In the no-ads state a spin needs no ad but stays within the spin's daily limit (the
// default limit of 10); the next day starts a new count.
TEST_F(SpinTest, NoAdsSpinsStopAtTheDailyLimit) {
    ASSERT_TRUE(Start());
    NoAdMgr::Instance()->NoAd();
    const int limit = Data()->CommonAD2LimitCount(CommonAdType::CommonAD_Spin);
    ASSERT_EQ(limit, 10);
    SpinWindow* w = OpenWheel();
    for (int spin = 0; spin < 1 + limit; ++spin) {  // the free one, then the day's limit
        SCOPED_TRACE(spin);
        ASSERT_TRUE(SpinButton(w)->IsInteractable());
        ASSERT_TRUE(Ui().Tap("SpinWindow/bg/btnSpin/mBtnMain")) << Ui().LastError();
        Ui().Wait(3.5);
    }
    EXPECT_TRUE(Ads().RewardRequests().empty()) << "no ad is shown in the no-ads state";
    EXPECT_EQ(NoAdMgr::Instance()->QueryUsedCount(CommonAdType::CommonAD_Spin), limit);
    EXPECT_FALSE(SpinButton(w)->IsInteractable()) << "the 11th granted spin of the day is refused";
    Clock().Advance(86400.0);
    w->RefreshButton();
    EXPECT_TRUE(SpinButton(w)->IsInteractable());
}

// Three full rounds and the offset that puts the drawn segment under the pointer, over
// three seconds, slowing down; the prize lands once, when it stops.
TEST_F(SpinTest, TheWheelTurnsThreeRoundsPlusTheOffsetSlowingDownAndPaysWhenItStops) {
    ASSERT_TRUE(Start());
    Data()->mEnableDiamond = true;  // every prize flies to the bar
    SpinWindow* w = OpenWheel();
    platform::Node& wheel = *w->mSpinArtWin->spinParent;
    int drawn = 0;
    platform::LogCapture log;
    const float start = wheel.LocalEulerAngles().z;
    const double coins = Coins(), diamonds = Diamonds();
    int flies = 0;
    auto sub = EventManager::Subscribe<LGCoinFly>([&](const LGCoinFly&) { ++flies; });
    ASSERT_TRUE(Ui().Tap("SpinWindow/bg/btnSpin/mBtnMain")) << Ui().LastError();
    for (const std::string& t : log.Texts())
        if (t.rfind("Get Spin: ", 0) == 0) drawn = std::stoi(t.substr(10));
    ASSERT_NE(drawn, 0);
    const SpinView* view = nullptr;
    for (const auto& v : w->viewList)
        if (v->spinInfo && v->spinInfo->refSpin.Index == drawn) view = v.get();
    ASSERT_NE(view, nullptr);
    const float total = SpinWindow::TurnDegrees(start, -view->angle);
    EXPECT_GE(total, 1080.0f);
    EXPECT_LT(total, 1440.0f);

    // Sampled every frame through the first half: always forward (a frame turns it well under
    // half a round, so the angle can be followed past each full turn).
    float last = 0.0f;
    float raw = start;
    for (int frame = 0; frame < 90; ++frame) {
        AdvanceFrames(1);
        const float now = wheel.LocalEulerAngles().z;
        const float step = Mod360(now - raw);
        EXPECT_LT(step, 180.0f);
        last += step;
        raw = now;
    }
    EXPECT_GT(last / total, 0.85f) << "after half the time, a slowing wheel is far along";
    EXPECT_EQ(flies, 0);
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(Diamonds(), diamonds);
    // Closing and spinning again are refused while it turns.
    ASSERT_TRUE(w->IsTurning());
    w->OnCloseClick();
    w->OnSpin(false);
    EXPECT_TRUE(IsOpen("SpinWindow"));
    EXPECT_EQ(Spin()->mKeySpinADFreeNum->Val(), 0) << "the ignored request used nothing";

    Ui().Wait(1.7);
    EXPECT_FALSE(w->IsTurning());
    EXPECT_NEAR(Mod360(wheel.LocalEulerAngles().z + view->angle), 0.0f, 0.05f) << "the prize is under the pointer";
    const SpinInfo& info = *view->spinInfo;
    if (info.refSpin.RewardType == RewardType::Diamond) {
        EXPECT_DOUBLE_EQ(Diamonds() - diamonds, info.refSpin.Value);
    } else {
        EXPECT_NEAR(Coins() - coins, info.GetRewardValue(), 1e-9 * Coins());
    }
    EXPECT_EQ(flies, 1);
    EXPECT_FALSE(Spin()->HasPendingSpin());
    Ui().Wait(1.0);
    EXPECT_TRUE(Ui().TapToClose("SpinWindow", "SpinWindow/bg/btnClose")) << Ui().LastError();
}

// Coins fly as a burst of 20, diamonds one icon each (to a handful) when the bar shows them;
// a bar without diamonds gets the message instead of icons flying to nothing.
TEST_F(SpinTest, PrizesFlyToTheBarOrAreToldWhenTheBarShowsNoDiamonds) {
    ASSERT_TRUE(Start());
    UseRows("1\tTimeWarp\t60\t1\n2\tDiamond\t5\t1\n3\tDiamond\t500\t1\n");
    struct Case {
        int index;
        bool barDiamonds;
        int currency, icons;  // -1: no burst
        const char* tip;
    };
    const Case cases[] = {
        {1, false, 0, 20, nullptr}, {2, true, 1, 5, nullptr}, {3, true, 1, 30, nullptr},
        {2, false, -1, 0, "Add 5 Diamond!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        Data()->mEnableDiamond = c.barDiamonds;
        std::vector<LGCoinFly> flies;
        auto sub = EventManager::Subscribe<LGCoinFly>([&](const LGCoinFly& e) { flies.push_back(e); });
        RecordedTips tips;
        BroadcastSpinFly(*Spin()->GetSpinInfo(c.index), glm::vec3(10, 20, 0));
        if (c.currency < 0) {
            EXPECT_TRUE(flies.empty());
        } else {
            ASSERT_EQ(flies.size(), 1u);
            EXPECT_EQ(static_cast<int>(flies[0].mCurrencyType), c.currency);
            EXPECT_EQ(flies[0].mCount, c.icons);
            EXPECT_EQ(flies[0].mStart, glm::vec3(10, 20, 0));
        }
        EXPECT_EQ(tips.texts, c.tip ? std::vector<std::string>{c.tip} : std::vector<std::string>{});
    }
}

TEST_F(SpinTest, TheTurnAlwaysAddsThreeRoundsAndLessThanOneMore) {
    struct Case {
        float current, target, turn;
    };
    for (const Case c : {Case{0, 0, 1080}, Case{0, 90, 1170}, Case{300, 60, 1200}, Case{-45, 45, 1170},
                         Case{720, 315, 1395}, Case{10, 10, 1080}}) {
        SCOPED_TRACE(c.current);
        EXPECT_NEAR(SpinWindow::TurnDegrees(c.current, c.target), c.turn, 1e-3f);
    }
}

// Quitting while the wheel turns: the next start pays the drawn prize once, and the one
// after pays nothing.
TEST_F(SpinTest, ASpinCutShortByQuittingIsPaidOnceOnTheNextStart) {
    ASSERT_TRUE(Start());
    UseRows("1\tDiamond\t7\t1\n");
    SpinWindow* w = OpenWheel();
    w->RefreshList();
    ASSERT_TRUE(Ui().Tap("SpinWindow/bg/btnSpin/mBtnMain")) << Ui().LastError();
    Ui().Wait(1.0);
    ASSERT_TRUE(w->IsTurning());
    EXPECT_EQ(Diamonds(), 0.0);

    platform::LogCapture log;
    ASSERT_TRUE(Restart());
    UseRows("1\tDiamond\t7\t1\n");  // the rows the save was made with
    EXPECT_TRUE(Spin()->HasPendingSpin());
    EXPECT_EQ(Spin()->mKeySpinADFreeNum->Val(), 0) << "the free spin was used";
    Ui().Wait(1.5);
    EXPECT_DOUBLE_EQ(Diamonds(), 7.0);
    EXPECT_FALSE(Spin()->HasPendingSpin());

    ASSERT_TRUE(Restart());
    Ui().Wait(1.5);
    EXPECT_DOUBLE_EQ(Diamonds(), 7.0) << "paid once";
}

TEST_F(SpinTest, AStoredFreeSpinCountAboveTheMostIsClamped) {
    struct Case {
        int stored, read;
        bool warns;
    };
    ASSERT_TRUE(Start());
    for (const Case& c : {Case{1000, 1, true}, Case{2, 1, true}, Case{1, 1, false}, Case{-3, -3, false}}) {
        SCOPED_TRACE(c.stored);
        Store().SetInt("Fac_SpinADFreeNum", c.stored);
        platform::LogCapture log;
        ASSERT_TRUE(Restart());
        EXPECT_EQ(Spin()->mKeySpinADFreeNum->Val(), c.read);
        EXPECT_EQ(log.Has("Fac_SpinADFreeNum: " + std::to_string(c.stored) + " free spins stored, 1 is the most; 1 is used"),
                  c.warns);
        EXPECT_EQ(Store().GetInt("Fac_SpinADFreeNum"), c.read) << "the save agrees";
    }
}

TEST_F(SpinTest, AWheelClosedWhileTurningByOtherMeansPaysAtOnce) {
    ASSERT_TRUE(Start());
    UseRows("1\tDiamond\t3\t1\n");
    SpinWindow* w = OpenWheel();
    w->RefreshList();
    ASSERT_TRUE(Ui().Tap("SpinWindow/bg/btnSpin/mBtnMain")) << Ui().LastError();
    Ui().Wait(0.5);
    WindowMgr::Instance().CloseWindow("SpinWindow");
    EXPECT_FALSE(w->IsTurning());
    EXPECT_DOUBLE_EQ(Diamonds(), 3.0);
    EXPECT_FALSE(Spin()->HasPendingSpin());
}

}  // namespace
