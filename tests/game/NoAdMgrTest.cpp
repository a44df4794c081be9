// The no-ads state (forever and temporary) and the daily per-reason counters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdEvents.h"
#include "ads/NoAdMgr.h"
#include "framework/CfgKeys.h"
#include "framework/EventManager.h"
#include "framework/GameEvents.h"
#include "tests/game/GameFixture.h"

namespace {

// Boots the game for every test and keeps the manager at hand. Events are recorded on request
// only, so a test calls RecordEvents before the action whose events it wants to compare.
class NoAdMgrTest : public GameFixture {
protected:
    // The base has to be set up before Boot. If one of the assertions fails, the framework skips
    // the test body, so the tests can use mNoAd without checking it.
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(Boot());
        mNoAd = NoAdMgr::Instance();
        ASSERT_NE(mNoAd, nullptr);
        ASSERT_TRUE(NoAdMgr::IsEnabled);
    }
    void TearDown() override {
        // The listeners capture this test object, so they are removed before the base is torn
        // down.
        EventManager::RemoveAllListeners(this);
        GameFixture::TearDown();
    }
    // Both kinds of event go into one list, because the tests check their order and not only that
    // they came.
    void RecordEvents() {
        EventManager::AddListener<LGEventGameSave>(this, [this](const LGEventGameSave&) { mEvents.push_back("save"); });
        EventManager::AddListener<LGEventNoAdChange>(
            this, [this](const LGEventNoAdChange& e) { mEvents.push_back(e.mIsNoAd ? "noAd true" : "noAd false"); });
    }
    NoAdMgr* mNoAd = nullptr;
    std::vector<std::string> mEvents;
};

TEST_F(NoAdMgrTest, ForeverStateSavesThenAnnounces) {
    RecordEvents();
    EXPECT_FALSE(mNoAd->IsNoAd());
    const int saves = Store().SaveCount();
    mNoAd->NoAd();
    EXPECT_TRUE(mNoAd->IsNoAdForever());
    EXPECT_TRUE(mNoAd->IsNoAd());
    // No time left is reported even though the state is on: the forever state has no end to count
    // down to.
    EXPECT_EQ(mNoAd->LeftTimeOfNoAd(), 0.0);
    // Saved first, so whoever reacts to the announcement finds the new state already stored.
    EXPECT_EQ(mEvents, (std::vector<std::string>{"save", "noAd true"}));
    EXPECT_EQ(Store().SaveCount(), saves + 1);
    EXPECT_EQ(Store().GetInt("Global_NoAd"), 1);
}

TEST_F(NoAdMgrTest, TemporaryStateRunsOnTheWallClockAndExtends) {
    RecordEvents();
    mNoAd->IncNoAdForSecs(60);
    EXPECT_TRUE(mNoAd->IsNoAd());
    EXPECT_FALSE(mNoAd->IsNoAdForever());
    EXPECT_NEAR(mNoAd->LeftTimeOfNoAd(), 60.0, 1.0);

    Clock().Advance(30.0);
    // 30 of the first 60 seconds remain, and 60 more make 90.
    mNoAd->IncNoAdForSecs(60);  // time left: added to the end
    EXPECT_NEAR(mNoAd->LeftTimeOfNoAd(), 90.0, 1.0);

    Clock().Advance(91.0);
    EXPECT_FALSE(mNoAd->IsNoAd());
    EXPECT_EQ(mNoAd->LeftTimeOfNoAd(), 0.0) << "never below zero";

    mNoAd->IncNoAdForSecs(10);  // expired: starts from now
    EXPECT_NEAR(mNoAd->LeftTimeOfNoAd(), 10.0, 1.0);
    // Each call saves and announces once, even if the state was on already. The expiry in between
    // leaves no entry.
    EXPECT_EQ(mEvents, (std::vector<std::string>{"save", "noAd true", "save", "noAd true", "save", "noAd true"}));
}

TEST_F(NoAdMgrTest, NonPositiveDurationsAreRefused) {
    RecordEvents();
    platform::LogCapture log;
    for (double secs : {0.0, -60.0}) mNoAd->IncNoAdForSecs(secs);
    EXPECT_FALSE(mNoAd->IsNoAd());
    EXPECT_TRUE(mEvents.empty());
    // One warning for each refused value, zero included.
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 2);
}

TEST_F(NoAdMgrTest, DailyLimitsCountOnlyWithNoAds) {
    const CommonAdType spin = CommonAdType::CommonAD_Spin;
    mNoAd->IncLimitCount(spin, 1);
    EXPECT_EQ(mNoAd->QueryUsedCount(spin), 0) << "without no-ads nothing counts";
    // Zero used against a limit of zero would otherwise count as reached; without no-ads the
    // answer is false regardless.
    EXPECT_FALSE(mNoAd->IsLimiteForMax(spin, 0)) << "and nothing is ever at its limit";

    mNoAd->NoAd();
    const int max = Data()->CommonAD2LimitCount(spin);
    // Stops one short of the limit to show that it is reached by the last permitted use and not
    // before.
    for (int i = 0; i < max - 1; ++i) mNoAd->IncLimitCount(spin, 1);
    EXPECT_FALSE(mNoAd->IsLimiteForMax(spin, max));
    mNoAd->IncLimitCount(spin, 1);
    EXPECT_TRUE(mNoAd->IsLimiteForMax(spin, max));

    EXPECT_EQ(NoAdMgr::LimitKeyOf(spin), "NoAdLimit_CommonAD_Spin_2026_01_01");
    // Exactly max, so the call made before no-ads began left nothing in the store.
    EXPECT_EQ(Store().GetInt("NoAdLimit_CommonAD_Spin_2026_01_01"), max);
    EXPECT_FALSE(mNoAd->IsLimiteForMax(CommonAdType::CommonAD_Gift, max)) << "each reason counts apart";
}

TEST_F(NoAdMgrTest, ANewDayStartsFreshAndFocusLossDeletesOldCounters) {
    mNoAd->NoAd();
    mNoAd->IncLimitCount(CommonAdType::CommonAD_Spin, 3);
    mNoAd->IncLimitCount(CommonAdType::CommonAD_Gift, 1);
    ASSERT_TRUE(Store().HasKey("NoAdLimit_CommonAD_Spin_2026_01_01"));

    Clock().Set({2026, 1, 2, 9, 0, 0, 0, 5});
    // The date is part of the key, so a new day reads a key that does not exist yet and starts
    // from 0 without any reset.
    EXPECT_EQ(mNoAd->QueryUsedCount(CommonAdType::CommonAD_Spin), 0);
    mNoAd->IncLimitCount(CommonAdType::CommonAD_Spin, 2);

    platform::LogCapture log;
    Harness().App().SetFocus(false);  // the launcher clears unused counters on focus loss
    EXPECT_TRUE(log.Has("ClearNoUsedData key:NoAdLimit_CommonAD_Spin_2026_01_01"));
    EXPECT_FALSE(Store().HasKey("NoAdLimit_CommonAD_Spin_2026_01_01"));
    EXPECT_FALSE(Store().HasKey("NoAdLimit_CommonAD_Gift_2026_01_01"));
    EXPECT_EQ(Store().GetInt("NoAdLimit_CommonAD_Spin_2026_01_02"), 2);
    // The list of known keys is pruned together with the store; today's key stays in both.
    EXPECT_EQ(mNoAd->mKeys->Val(), std::vector<std::string>{"NoAdLimit_CommonAD_Spin_2026_01_02"});
    EXPECT_EQ(mNoAd->QueryUsedCount(CommonAdType::CommonAD_Spin), 2);
}

TEST_F(NoAdMgrTest, FullCacheIsEmptiedWithoutLosingCountsOrReportingDuplicates) {
    mNoAd->NoAd();
    platform::LogCapture log;
    // 26 reasons: the cache passes 20 entries and is emptied on the way.
    for (int value = 88; value <= 113; ++value) mNoAd->IncLimitCount(static_cast<CommonAdType>(value), 1);
    // The cache is emptied once it has passed 20 entries, so 21 is the most it can hold.
    EXPECT_LE(mNoAd->CachedLimitCount(), 21u);
    mNoAd->IncLimitCount(CommonAdType::CommonAD_Income, 1);  // evicted earlier, bound again
    // One from the loop and one from the call above: the first count was read back from the store
    // after its cache entry had gone.
    EXPECT_EQ(mNoAd->QueryUsedCount(CommonAdType::CommonAD_Income), 2);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
    // One key for each of the 26 reasons; binding the evicted one again must not list it twice.
    EXPECT_EQ(mNoAd->mKeys->Val().size(), 26u);
}

}  // namespace
