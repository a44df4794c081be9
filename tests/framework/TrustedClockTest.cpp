// The trusted clock within one session: it follows the device clock forward, runs on at the
// frames' pace while the device clock is set back, and never hands out an earlier moment.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "framework/CfgKey.h"
#include "framework/LocalSave.h"
#include "framework/TrustedClock.h"
#include "framework/Util.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/PrefsStore.h"
#include "platform/Time.h"

namespace {

class TrustedClockTest : public testing::Test {
protected:
    void SetUp() override {
        platform::SetPrefs(std::make_unique<platform::MemoryPrefsStore>());
        mClock = std::make_shared<platform::FixedClock>(platform::CivilTime{2026, 5, 10, 23, 59, 0, 0, 0});
        platform::SetClock(mClock);
        platform::Time::Reset();
        CfgPublicData::Clear();
    }
    void TearDown() override {
        TrustedClock::Unbind();
        platform::SetClock(nullptr);
        CfgPublicData::Clear();
    }
    // Seconds of play: frames and the device clock advance together, as in the game.
    void Play(double seconds) {
        for (double t = 0; t < seconds; t += 0.5) {
            platform::Time::Advance(0.5f);
            mClock->Advance(0.5);
            TrustedClock::Seconds();
        }
    }
    std::shared_ptr<platform::FixedClock> mClock;
    platform::LogCapture mLog;
};

TEST_F(TrustedClockTest, ClockSetBackDuringPlayIsNotFollowedAndForwardAgainIs) {
    TrustedClock::Bind();
    const int64_t start = TrustedClock::Seconds();
    EXPECT_EQ(start, Util::CurrentSeconds());
    Play(10);
    mClock->Advance(-86400.0);  // a day back, just before midnight
    EXPECT_EQ(TrustedClock::Seconds(), start + 10);
    EXPECT_EQ(TrustedClock::DayText(), "2026_05_10");
    EXPECT_EQ(mLog.Count(platform::LogLevel::Warning), 1);
    Play(100);  // runs on past midnight at the frames' pace
    EXPECT_EQ(TrustedClock::Seconds(), start + 110);
    EXPECT_EQ(TrustedClock::DayText(), "2026_05_11");
    EXPECT_EQ(TrustedClock::BehindSeconds(), 86400);
    EXPECT_EQ(LocalSave::GetLong("Global_LastSeen"), start + 110);

    mClock->Advance(86400.0);  // set right again: in step with the device clock
    Play(5);
    EXPECT_EQ(TrustedClock::Seconds(), Util::CurrentSeconds());
    EXPECT_EQ(TrustedClock::BehindSeconds(), 0);
    EXPECT_EQ(mLog.Count(platform::LogLevel::Warning), 1);

    mClock->Advance(3600.0);  // forward: followed at once
    EXPECT_EQ(TrustedClock::Seconds(), start + 115 + 3600);
}

TEST_F(TrustedClockTest, StartsNoEarlierThanTheLastMomentSeen) {
    const int64_t seen = Util::CurrentSeconds() + 5000;
    LocalSave::SetLong("Global_LastSeen", seen);
    TrustedClock::Bind();
    EXPECT_EQ(TrustedClock::Seconds(), seen);
    TrustedClock::Unbind();
    CfgPublicData::Clear();

    // Saves from before the key existed: the moment the game last went away counts as seen.
    platform::Prefs().DeleteAll();
    LocalSave::SetLong("Global_LastTime", seen + 7);
    TrustedClock::Bind();
    EXPECT_EQ(TrustedClock::Seconds(), seen + 7);
    TrustedClock::Unbind();

    // Unbound it is the device clock.
    EXPECT_EQ(TrustedClock::Seconds(), Util::CurrentSeconds());
}

// "yyyy_MM_dd" of a stored moment (local seconds since year 1).
std::string DayOf(int64_t moment) {
    const platform::CivilTime t = platform::CivilFromLocalMillis(moment * 1000 - 62135596800000LL);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d_%02d_%02d", t.year, t.month, t.day);
    return buf;
}

// The clock was set far ahead and is right again at start: more than a day behind the last
// moment seen, every stored moment moves back by the same amount and the days of the daily
// counters with them; what is not a moment stays. A day or less behind, nothing moves and the
// trusted clock waits as before.
TEST_F(TrustedClockTest, ClockFoundFarBehindAtStartMovesEveryStoredMomentBack) {
    const int64_t now = Util::CurrentSeconds();  // 2026-05-10 23:59:00
    const struct {
        const char* name;
        int64_t ahead;  // how far the last moment seen is ahead of the device clock
        bool moves;
    } cases[] = {
        {"a year", 365 * 86400, true},
        {"a day and a second", 86401, true},
        {"a day", 86400, false},
        {"an hour", 3600, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Prefs().DeleteAll();
        CfgPublicData::Clear();
        mLog.Clear();
        const int64_t seen = now + c.ahead;
        const int64_t back = c.moves ? c.ahead : 0;
        LocalSave::SetLong("Global_LastSeen", seen);
        LocalSave::SetLong("Global_LastTime", seen - 10);
        LocalSave::SetLong("Buff_Profit_2_EndTime", seen + 582);
        LocalSave::SetLong("Fac_1_Floor_3_UnlockTime", seen - 40);
        LocalSave::SetLong("Global_NoAd_EndTime", 0);              // none: stays none
        LocalSave::SetLong("Global_PlayStartTime", seen - 86400 * 3);
        LocalSave::SetString("Global_Coin", std::to_string(seen));  // a number, not a moment
        // Counters of the day seen, as the trusted clock named it.
        const std::string seenDay = DayOf(seen);
        platform::Prefs().SetString("Shop_7_NumOfDay", seenDay + "__3");
        platform::Prefs().SetInt("NoAdLimit_Spin_" + seenDay, 2);

        TrustedClock::Bind();
        EXPECT_EQ(TrustedClock::Reanchored(), c.moves);
        EXPECT_EQ(TrustedClock::Seconds(), c.moves ? now : seen);
        EXPECT_EQ(LocalSave::GetLong("Global_LastSeen"), seen - back);
        EXPECT_EQ(LocalSave::GetLong("Global_LastTime"), seen - 10 - back);
        EXPECT_EQ(LocalSave::GetLong("Buff_Profit_2_EndTime"), seen + 582 - back);
        EXPECT_EQ(LocalSave::GetLong("Fac_1_Floor_3_UnlockTime"), seen - 40 - back);
        EXPECT_EQ(LocalSave::GetLong("Global_NoAd_EndTime"), 0);
        EXPECT_EQ(LocalSave::GetLong("Global_PlayStartTime"), seen - 86400 * 3 - back);
        EXPECT_EQ(platform::Prefs().GetString("Global_Coin"), std::to_string(seen));
        const std::string day = c.moves ? TrustedClock::DayText() : seenDay;
        EXPECT_EQ(platform::Prefs().GetString("Shop_7_NumOfDay"), day + "__3");
        EXPECT_EQ(platform::Prefs().GetInt("NoAdLimit_Spin_" + day, -1), 2);
        EXPECT_EQ(mLog.Count(platform::LogLevel::Warning), 1) << testing::PrintToString(mLog.Texts());
        EXPECT_EQ(TrustedClock::TakeReanchorNotice(), c.moves);
        EXPECT_FALSE(TrustedClock::TakeReanchorNotice()) << "told once";
        TrustedClock::Unbind();
    }
}

}  // namespace
