// The device clock changed between two sessions of the real game: what the offline payment,
// a running profit buff, the no-ads period and today's ad counters make of it. Setting the
// clock back never gains anything; setting it right again gives back only the time that
// really passed.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "ads/NoAdMgr.h"
#include "economy/BufferMgr.h"
#include "economy/CoinMgr.h"
#include "economy/FactoryDataMgr.h"
#include "economy/FactoryInfo.h"
#include "economy/FloorInfo.h"
#include "economy/FactoryMgr.h"
#include "launch/GameHarness.h"
#include "platform/App.h"
#include "platform/Clock.h"
#include "platform/Log.h"

namespace {

constexpr int64_t kYear = 365LL * 86400;
constexpr double kBuffSecs = 600.0;
constexpr double kNoAdSecs = 3600.0;
constexpr CommonAdType kReason = CommonAdType::CommonAD_Income;
const double kTenth = static_cast<double>(0.1f);  // the offline share, a 32-bit float

struct Session {
    std::map<std::string, platform::PrefValue> save;
    int64_t quitMillis = 0;  // local wall clock when it quit
};

// What a session saw in its first seconds.
struct Seen {
    double offlinePay = 0.0;
    double income = 0.0;  // base income per second when the payment was made (buffs included)
    double buffLeft = 0.0;
    double noAdLeft = 0.0;
    int adsUsedToday = 0;
    double bootSeconds = 0.0;  // game time from the start to the measurement
};

class ClockChangeTest : public testing::Test {
protected:
    void TearDown() override { mGame.reset(); }

    // Boots the game on `save` with the wall clock at `localMillis`, lets `play` run, quits.
    Session Play(const Session& from, int64_t localMillis, const std::function<void(GameHarness&)>& play, Seen* seen) {
        mGame.reset();
        mGame = std::make_unique<GameHarness>();
        for (const auto& [key, value] : from.save) {
            if (const int32_t* i = std::get_if<int32_t>(&value)) mGame->Store().SetInt(key, *i);
            else if (const float* f = std::get_if<float>(&value)) mGame->Store().SetFloat(key, *f);
            else mGame->Store().SetString(key, std::get<std::string>(value));
        }
        mGame->Clock().SetLocalMillis(localMillis);
        const int64_t start = localMillis;
        EXPECT_TRUE(mGame->Boot());
        const double coinsAtReady = CoinMgr::Instance()->mCoin();
        const double income = FactoryMgr::Instance().IncomeBasePerSec();
        mGame->AdvanceSeconds(2.0);  // the offline payment comes one second after the start
        if (seen) {
            seen->income = income;
            seen->offlinePay = CoinMgr::Instance()->mCoin() - coinsAtReady;
            seen->buffLeft = BufferMgr::Instance()->QueryProfitMultiTimeOfType(BuffType::Profit_2);
            seen->noAdLeft = NoAdMgr::Instance()->LeftTimeOfNoAd();
            seen->adsUsedToday = NoAdMgr::Instance()->QueryUsedCount(kReason);
            seen->bootSeconds = static_cast<double>(mGame->Clock().LocalMillis() - start) / 1000.0;
        }
        if (play) play(*mGame);
        // Away and back once within the session: today's counters survive a focus loss.
        mGame->App().SetFocus(false);
        mGame->App().SetFocus(true);
        mGame->App().Quit();
        Session out;
        out.save = mGame->Store().Entries();
        out.quitMillis = mGame->Clock().LocalMillis();
        return out;
    }

    // The first session: floor 1 open, a profit buff and no-ads running, two ads counted today.
    Session FirstSession() {
        Session none;
        return Play(none, platform::LocalMillisFromCivil(GameHarness::StartTime()), [this](GameHarness& g) {
            FactoryInfo* fac = FactoryDataMgr::Instance()->CurFactoryInfo();
            EXPECT_TRUE(fac->FloorInfoOfID(fac->mFloorDic().begin()->first)->TryUnlock());
            mIncome = FactoryMgr::Instance().IncomeBasePerSec();
            BufferMgr::Instance()->OpenProfitBuff(kBuffSecs);
            NoAdMgr::Instance()->IncNoAdForSecs(kNoAdSecs);
            NoAdMgr::Instance()->IncLimitCount(kReason, 2);
            g.AdvanceSeconds(10.0);
            mFirstLeft = BufferMgr::Instance()->QueryProfitMultiTimeOfType(BuffType::Profit_2);
        }, nullptr);
    }

    std::unique_ptr<GameHarness> mGame;
    double mIncome = 0.0;
    double mFirstLeft = 0.0;  // the buff's time left when the first session quit
};

struct ClockCase {
    const char* name;
    int64_t awaySeconds;     // the clock at the next start, relative to the quit (when absolute is 0)
    int64_t absoluteMillis;  // or this local time, when not 0
    double paidSeconds;      // offline seconds paid
    bool timersRanOut;       // buff and no-ads ended, today's counters are a new day's
};

TEST_F(ClockChangeTest, ClockTable) {
    const platform::CivilTime year3000{3000, 1, 1, 12, 0, 0, 0, 3};
    const ClockCase cases[] = {
        {"a minute later", 60, 0, 60, false},
        {"one year later", kYear, 0, 300, true},
        {"one year earlier", -kYear, 0, 0, false},
        {"year 3000", 0, platform::LocalMillisFromCivil(year3000), 300, true},
        {"clock at 0 (1970)", 0, 1, 0, false},
    };
    for (const ClockCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Session first = FirstSession();
        ASSERT_GT(mIncome, 0.0);
        ASSERT_GT(mFirstLeft, kBuffSecs - 15.0);
        const int64_t next = c.absoluteMillis ? c.absoluteMillis : first.quitMillis + c.awaySeconds * 1000;
        Seen seen;
        Play(first, next, nullptr, &seen);
        EXPECT_DOUBLE_EQ(seen.offlinePay, seen.income * c.paidSeconds * kTenth);
        if (c.timersRanOut) {
            EXPECT_EQ(seen.buffLeft, 0.0);
            EXPECT_EQ(seen.noAdLeft, 0.0);
            EXPECT_EQ(seen.adsUsedToday, 0);
        } else {
            // What was left at the quit, less the time really away and the seconds since the start.
            const double away = c.awaySeconds > 0 ? static_cast<double>(c.awaySeconds) : 0.0;
            EXPECT_NEAR(seen.buffLeft, mFirstLeft - away - seen.bootSeconds, 1.5);
            EXPECT_NEAR(seen.noAdLeft, kNoAdSecs - 10.0 - away - seen.bootSeconds, 2.5);
            EXPECT_EQ(seen.adsUsedToday, 2);
        }
    }
}

// The clock set back by up to a day for a session, then right again: the next start pays for
// the time really away, not for the step back, and the buff has run for the seconds really
// played. (Further back than a day, the start moves every stored moment instead; see below.)
TEST_F(ClockChangeTest, ClockBackThenForwardPaysOnlyTheTimeReallyAway) {
    constexpr int64_t kBack = 20 * 3600;
    const Session first = FirstSession();
    Seen back;
    const Session second = Play(first, first.quitMillis - kBack * 1000, [](GameHarness& g) { g.AdvanceSeconds(60.0); },
                                &back);
    EXPECT_EQ(back.offlinePay, 0.0);
    const double played = back.bootSeconds + 60.0;
    Seen again;
    // The clock set right: 30 s after the second session quit, in real time.
    Play(second, first.quitMillis + static_cast<int64_t>((played + 30.0) * 1000), nullptr, &again);
    EXPECT_NEAR(again.offlinePay, again.income * 30.0 * kTenth, again.income * 2.0 * kTenth);
    EXPECT_NEAR(again.buffLeft, mFirstLeft - played - 30.0 - again.bootSeconds, 2.5);
    EXPECT_EQ(again.adsUsedToday, 2);
}

// The clock set a year ahead for a session, then right again. The start that finds it right
// moves every stored moment back: the gap pays nothing, and from there time runs as usual:
// 200 s away pay 200 s, and a 600 s buff bought then has run out a day later. (Before, the
// game kept the year-ahead moment and paid nothing and ran no timer until the clock got there.)
TEST_F(ClockChangeTest, ClockAheadThenRightAgainRunsTimeFromTheRightMoment) {
    const Session first = FirstSession();
    const Session ahead = Play(first, first.quitMillis + kYear * 1000, nullptr, nullptr);
    Seen right;
    const Session second = Play(ahead, ahead.quitMillis - kYear * 1000, [](GameHarness& g) {
        BufferMgr::Instance()->OpenProfitBuff(kBuffSecs);
        g.AdvanceSeconds(10.0);
    }, &right);
    EXPECT_EQ(right.offlinePay, 0.0) << "the gap pays nothing";
    Seen away;
    const Session third = Play(second, second.quitMillis + 200 * 1000, nullptr, &away);
    EXPECT_NEAR(away.offlinePay, away.income * 200.0 * kTenth, away.income * 2.0 * kTenth);
    EXPECT_NEAR(away.buffLeft, kBuffSecs - 10.0 - 200.0 - away.bootSeconds, 2.5);
    Seen dayLater;
    Play(third, third.quitMillis + 86400 * 1000, nullptr, &dayLater);
    EXPECT_EQ(dayLater.buffLeft, 0.0);
}

}  // namespace
