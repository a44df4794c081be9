// The play-time history recorder: inert in a normal start, records when created.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdEvents.h"
#include "ads/ReportMgr.h"
#include "economy/CoinMgr.h"
#include "economy/EconomyEvents.h"
#include "framework/CfgKeys.h"
#include "framework/EventManager.h"
#include "tests/game/GameFixture.h"

namespace {

// Checks that play history is kept only once a recorder has been created. The tests feed it
// through broadcast events: a play-time change records balance and income, and a report event is
// filed under its name with the latest play time. Time must therefore be broadcast before the
// event it should date.
class ReportMgrTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(Boot());
    }
};

// The same kinds of event as in the next test, but without Create they must leave no key in the
// store.
TEST_F(ReportMgrTest, NormalStartLeavesItInert) {
    EventManager::Broadcast(LGEventReportEvent(ReportMgr::kUnlockFloor));
    EventManager::Broadcast(LGPlayTimeChange(10, 1));
    EXPECT_FALSE(ReportMgr::IsEnabled);
    EXPECT_FALSE(Store().HasKey("ReportMgr_ReportKeys"));
    EXPECT_FALSE(Store().HasKey("ReportMgr_HistoryCoins"));
}

TEST_F(ReportMgrTest, RecordsBalancesAndEventTimesWithinTheLimit) {
    ReportMgr* report = ReportMgr::Create();
    ASSERT_TRUE(ReportMgr::IsEnabled);
    CoinMgr::Instance()->AddCoin(500.0);
    const double coins = CoinMgr::Instance()->mCoin();

    EventManager::Broadcast(LGPlayTimeChange(12, 1));
    EventManager::Broadcast(LGEventReportEvent(ReportMgr::kUnlockFloor));
    EventManager::Broadcast(LGPlayTimeChange(30, 18));
    EventManager::Broadcast(LGEventReportEvent(ReportMgr::kUnlockFloor));
    EventManager::Broadcast(LGEventReportEvent(ReportMgr::kAddHero));

    // Two time changes give two entries, equal because no coins were added between them.
    EXPECT_EQ(report->mHistoryCoins->Val(), (std::vector<double>{coins, coins}));
    EXPECT_EQ(report->mHistoryIncomes->Val().size(), 2u);
    // UnlockFloor was reported twice but is listed once; its two times, 12 and 30, are kept in its
    // own report.
    EXPECT_EQ(report->mReportKeys->Val(), (std::vector<std::string>{"UnlockFloor", "AddHero"}));
    EXPECT_EQ(report->GetOrCreateReport("UnlockFloor").mTimes->Val(), (std::vector<int32_t>{12, 30}));
    EXPECT_TRUE(Store().HasKey("ReportMgr_Dynamic_UnlockFloor"));

    // One second past the limit is enough to stop recording, so the history stays at two entries.
    EventManager::Broadcast(LGPlayTimeChange(ReportMgr::sRecordLimitSecs + 1, 1));
    EXPECT_FALSE(report->IsEnableRecord());
    EXPECT_EQ(report->mHistoryCoins->Val().size(), 2u) << "nothing is recorded past the limit";
}

}  // namespace
