// Offline earnings, play time and the automatic action runner.
#include "EconomyFixture.h"
#include "economy/EconomySeams.h"
#include "framework/LocalSave.h"
#include "tests/framework/SeamFakes.h"

// Drives the offline, play time and auto action managers with two separate clocks: wall time,
// moved by clock->Advance, and game time, moved by Frames. Offline pay is measured between
// OnPause(true) and OnPause(false) in wall time, but is paid only after a second of game time. A
// fake income source and a recording dialog seam stand in for the real ones, so amounts and window
// requests can be compared exactly.
class TimeManagersTest : public EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        CreateManagers();
        OfflineMgr::Create();
        mDialogs = std::make_unique<RecordedDialogs>(windows);
    }
    // The offline window the model asks for, recorded.
    struct RecordedDialogs : EconomyDialogs {
        explicit RecordedDialogs(std::vector<std::pair<float, float>>& out) : windows(out), guard(this) {}
        void OpenOfflineWindow(float secs, float maxSecs) override { windows.push_back({secs, maxSecs}); }
        std::vector<std::pair<float, float>>& windows;
        ScopedSeam<EconomyDialogs> guard;
    };
    std::unique_ptr<RecordedDialogs> mDialogs;
    void TearDown() override {
        // The fake holds a reference to windows, which is declared later and so destroyed earlier
        // than mDialogs. Resetting it here ends the fake while that list still exists.
        mDialogs.reset();
        EconomyTest::TearDown();
    }
    // Gives exactly `perSec` of base income through a fake income source.
    struct FixedIncome : IModeIncome {
        double perSec = 0;
        double IncomeBasePerSec() override { return perSec; }
    } income;
    void SetIncome(double perSec) {
        income.perSec = perSec;
        FactoryMgr::Instance().RegIncome(&income);
    }
    // Goes away for `secs` of wall time, comes back, and lets the scheduled payment run.
    double AwayAndBack(double secs) {
        OfflineMgr::Instance()->OnPause(true);
        clock->Advance(secs);
        const double before = Coins().mCoin();
        OfflineMgr::Instance()->OnPause(false);
        // Ten steps of 0.1f only just reach one second, so the eleventh takes the sum clearly past
        // it whatever the float rounding.
        Frames(11, 0.1f);  // one second of game time and a little
        return Coins().mCoin() - before;
    }
    std::vector<std::pair<float, float>> windows;
};

TEST_F(TimeManagersTest, FirstStartPaysNothing) {
    SetIncome(100);
    const double before = Coins().mCoin();
    OfflineMgr::Instance()->OnPause(false);
    Frames(20, 0.1f);
    EXPECT_EQ(Coins().mCoin(), before);
    EXPECT_TRUE(windows.empty());
}

TEST_F(TimeManagersTest, AwayTimeIsCappedAndPaidATenthOneSecondLater) {
    SetIncome(100);
    // The rate is the float 0.1f widened to double, slightly above 0.1. The expected values use
    // the same number because EXPECT_EQ is exact: 100 x 300 x 0.1f is about 3000.00004, not 3000.
    const double tenth = static_cast<double>(0.1f);
    struct Case {
        double away;
        double paidSecs;
        bool window;
    };
    // Being away 600 s is paid as 300. The pair 60 and 61 fixes the window's threshold: exactly 60
    // s pays without a window, 61 s opens one. The 0 case also shows that the fake income adds
    // nothing by itself during the frames.
    const Case cases[] = {{600, 300, true}, {45, 45, false}, {61, 61, true}, {60, 60, false}, {0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.away);
        // The list is shared by all cases, so requests left from the previous one would spoil the
        // count.
        windows.clear();
        EXPECT_EQ(AwayAndBack(c.away), 100.0 * c.paidSecs * tenth);
        ASSERT_EQ(windows.size(), c.window ? 1u : 0u);
        if (c.window) {
            EXPECT_EQ(windows[0].first, static_cast<float>(c.paidSecs));
            EXPECT_EQ(windows[0].second, 300.0f);
        }
    }
}

TEST_F(TimeManagersTest, PaymentWaitsOneSecondOfGameTime) {
    SetIncome(100);
    OfflineMgr::Instance()->OnPause(true);
    clock->Advance(120);
    platform::LogCapture log;
    OfflineMgr::Instance()->OnPause(false);
    EXPECT_TRUE(log.Has("passTime 120"));
    const double before = Coins().mCoin();
    // Nine frames are 0.9 s, just too early; two more make 1.1 s.
    Frames(9, 0.1f);
    EXPECT_EQ(Coins().mCoin(), before);
    Frames(2, 0.1f);
    EXPECT_GT(Coins().mCoin(), before);
}

TEST_F(TimeManagersTest, ClockSetBackPaysNothing) {
    SetIncome(100);
    std::vector<int64_t> raised;
    OfflineMgr::Instance()->OnOfflineSeconds.Add([&](int64_t s) { raised.push_back(s); });
    const int64_t before = Util::CurrentSeconds();
    EXPECT_EQ(AwayAndBack(-3600), 0.0);
    // The event is still raised when the clock went back, with 0 and not with -3600.
    EXPECT_EQ(raised, std::vector<int64_t>{0});
    EXPECT_TRUE(windows.empty());
    // The stored moment stays where it was: setting the clock right again pays only for the
    // time really away (here 100 s), not for the hour the clock was back.
    EXPECT_EQ(LocalSave::GetLong("Global_LastTime"), before);
    // The clock is now 100 s past the stored moment, so 100 s are paid. Had the second pause moved
    // that moment back an hour, the gap would be 3700 s, capped to 300, and the pay three times as
    // high.
    EXPECT_EQ(AwayAndBack(3600 + 100), 100 * 100 * static_cast<double>(0.1f));
}

TEST_F(TimeManagersTest, RestartPaysForTheTimeSinceQuit) {
    SetIncome(50);
    OfflineMgr::Instance()->OnPause(true);  // quit
    clock->Advance(200);
    Restart();
    // A fresh instance has to find the quit moment in the save, since nothing in its own memory
    // can hold it.
    OfflineMgr::DestroyInstance();
    OfflineMgr::Create();
    SetIncome(50);
    const double before = Coins().mCoin();
    OfflineMgr::Instance()->OnPause(false);
    Frames(11, 0.1f);
    EXPECT_EQ(Coins().mCoin() - before, 50.0 * 200 * static_cast<double>(0.1f));
}

// A clock set a year ahead and then right again. Before, the trusted clock stayed a year
// ahead: time away paid nothing and a buff bought afterwards did not run down. Now the start
// that finds the clock right moves every stored moment back: the gap pays nothing, and from
// there an hour away pays as an hour and a 600 s buff has run out a day later.
TEST_F(TimeManagersTest, ClockSetRightAfterAYearAheadRunsTimeAgain) {
    constexpr double kYear = 365.0 * 86400.0;
    auto startAgain = [&] {
        DestroyManagers();
        CfgPublicData::Clear();
        EventManager::Clear();
        platform::Time::Reset();
        PlayTimeMgr::Create();  // binds the trusted clock before the buffs read their ends
        CreateManagers();
        OfflineMgr::Create();
        SetIncome(100);
    };
    startAgain();
    const double anHour = AwayAndBack(3600);  // as paid with the clock right all along
    ASSERT_GT(anHour, 0.0);

    clock->Advance(kYear);
    startAgain();
    Frames(10, 1.0f);
    OfflineMgr::Instance()->OnPause(true);  // quits with the clock a year ahead
    clock->Advance(-kYear);
    platform::LogCapture log;
    startAgain();
    ASSERT_EQ(log.Count(platform::LogLevel::Warning), 1) << testing::PrintToString(log.Texts());
    EXPECT_NE(log.Texts(platform::LogLevel::Warning)[0].find("it was set ahead and is right again"), std::string::npos);
    EXPECT_EQ(AwayAndBack(0), 0.0) << "the gap pays nothing";
    EXPECT_EQ(AwayAndBack(3600), anHour);

    Buffs().OpenProfitBuff(600);
    EXPECT_TRUE(Buffs().ProfitOpen());
    clock->Advance(86400);
    startAgain();
    EXPECT_FALSE(Buffs().ProfitOpen());
}

TEST_F(TimeManagersTest, PlayTimeCountsTenSecondStepsOfGameTime) {
    PlayTimeMgr::Create();
    EXPECT_TRUE(PlayTimeMgr::Instance()->IsFirstPlay());
    EventCounter<LGPlayTimeChange> steps;
    Frames(250, 0.1f);  // 25 s
    // Of the 25 s two full steps are counted; the remaining 5 s do not show yet.
    EXPECT_EQ(PlayTimeMgr::Instance()->mPlaySecs(), 20.0);
    EXPECT_EQ(steps.count, 2);
    EXPECT_EQ(steps.last.mNewVal, 20.0);
    EXPECT_EQ(steps.last.mChangeVal, 10.0);
    clock->Advance(86400 * 3 + 5);
    // Days follow the wall clock since the first start, minutes follow the counted play time:
    // three days later the minutes are still 20 / 60, cut to 0.
    EXPECT_EQ(PlayTimeMgr::Instance()->mPlayDays(), 3);
    EXPECT_EQ(PlayTimeMgr::Instance()->mPlayMinutes(), 0);
}

TEST_F(TimeManagersTest, PlayTimeSurvivesRestartAndFirstStartIsStoredOnce) {
    PlayTimeMgr::Create();
    const int64_t first = LocalSave::GetLong("Global_PlayStartTime");
    Frames(700, 1.0f);
    PlayTimeMgr::DestroyInstance();
    CfgPublicData::Clear();
    // The time moves on so that a start moment wrongly stored again would differ from the first.
    clock->Advance(100);
    platform::LogCapture log;
    PlayTimeMgr::Create();
    EXPECT_TRUE(log.Has("mIsFirstPlay False"));
    EXPECT_FALSE(PlayTimeMgr::Instance()->IsFirstPlay());
    EXPECT_EQ(LocalSave::GetLong("Global_PlayStartTime"), first);
    // 700 frames of one second are 11 full minutes and 40 s; the rest is cut off.
    EXPECT_EQ(PlayTimeMgr::Instance()->mPlayMinutes(), 11);
}

TEST_F(TimeManagersTest, DamagedPlayTimeValuesAreRepaired) {
    LocalSave::SetString("Global_PlaySecs", "inf");
    LocalSave::SetString("Global_PlayStartTime", std::to_string(Util::CurrentSeconds() + 86400 * 10));
    PlayTimeMgr::Create();
    EXPECT_EQ(PlayTimeMgr::Instance()->mPlaySecs(), 0.0);
    EXPECT_EQ(PlayTimeMgr::Instance()->mPlayDays(), 0);  // a start in the future is not negative
}

TEST_F(TimeManagersTest, AutoActionsRunOncePerSecondWhileRunning) {
    AutoMgr::Create();
    std::vector<char> ran;
    bool allowB = false;
    AutoMgr::Instance()->AddAction([] { return true; }, [&] { ran.push_back('a'); });
    AutoMgr::Instance()->AddAction([&] { return allowB; }, [&] { ran.push_back('b'); });
    Frames(30, 0.1f);
    EXPECT_TRUE(ran.empty());  // idle until started
    AutoMgr::Instance()->ToggleRunning();
    // One second gives one round: 'a' runs, and 'b' is skipped because its condition is false.
    // After allowB changes, the next round asks again and runs both in the order they were added.
    Frames(10, 0.1f);
    EXPECT_EQ(ran, std::vector<char>{'a'});
    allowB = true;
    Frames(10, 0.1f);
    EXPECT_EQ(ran, (std::vector<char>{'a', 'a', 'b'}));
    AutoMgr::Instance()->Clear();
    Frames(20, 0.1f);
    // Two more seconds after Clear add nothing to the three runs.
    EXPECT_EQ(ran.size(), 3u);
}
