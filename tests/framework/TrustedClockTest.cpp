// The trusted clock within one session: it follows the device clock forward, runs on at the
// frames' pace while the device clock is set back, and never hands out an earlier moment.
#include <gtest/gtest.h>

#include <memory>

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

}  // namespace
