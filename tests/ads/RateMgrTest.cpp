// The rating prompt: shown once unless forced, opened after a floor upgrade, and the rating
// helper's request with its thank-you message.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/RateMgr.h"
#include "economy/FactoryDataMgr.h"
#include "economy/FactoryInfo.h"
#include "economy/FloorInfo.h"
#include "platform/services/RatingPrompt.h"
#include "tests/support/GameFixture.h"
#include "tests/support/SeamFakes.h"

namespace {

// Drives the rating manager of a booted game with both of its outlets replaced by counters. The
// fixture swaps the window opener for a lambda that bumps mOpened, and RecordingPrompt counts the
// requests that reach the platform, so no test needs a real window or store dialog.
class RecordingPrompt : public platform::RatingPrompt {
public:
    void ShowRate() override { ++requests; }
    int requests = 0;
};

class RateMgrTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(Boot());
        mRate = RateMgr::Instance();
        ASSERT_NE(mRate, nullptr);
        mRate->mOpenRateWindow = [this] { ++mOpened; };
    }
    RateMgr* mRate = nullptr;
    int mOpened = 0;
};

TEST_F(RateMgrTest, WindowOpensOnceUnlessForced) {
    struct Step {
        bool force;
        bool opens;
    };
    // The unforced open uses up the single offer, a forced one ignores that, and forcing does not
    // renew the offer. The running total of opens is therefore 1, 1, 2, 2.
    const Step steps[] = {{false, true}, {false, false}, {true, true}, {false, false}};
    int expectedOpens = 0;
    for (const Step& step : steps) {
        EXPECT_EQ(mRate->TryShowRateWindow(step.force), step.opens);
        expectedOpens += step.opens ? 1 : 0;
        EXPECT_EQ(mOpened, expectedOpens);
    }
    EXPECT_EQ(Store().GetInt("RateMgr_IsShowRateWindow"), 1) << "remembered in the store";
}

TEST_F(RateMgrTest, ShowRateAsksThePlatformAndThanksThePlayer) {
    auto prompt = std::make_shared<RecordingPrompt>();
    platform::SetRating(prompt);
    RecordedTips tips;
    mRate->ShowRate();
    EXPECT_EQ(prompt->requests, 1);
    EXPECT_EQ(tips.texts, std::vector<std::string>{"Thank you for rating Stackworks!"});
    platform::SetRating(std::make_shared<platform::LoggingRatingPrompt>());
}

TEST_F(RateMgrTest, FirstFloorReachingLevelFiveOffersTheRating) {
    FloorInfo* floor = FactoryDataMgr::Instance()->CurFactoryInfo()->mFirstUnlockedFloor();
    ASSERT_NE(floor, nullptr);
    EXPECT_TRUE(mRate->TryShowRateWindow(false)) << "the first offer shows; later the floor must force it";
    // Drops the open just counted, so the 1 expected below comes from the upgrades alone. The loop
    // climbs on to level 7 to show that the levels after five do not open the window again.
    mOpened = 0;
    while (floor->mLevel() < 7) floor->OnSuccessUpgrade();
    EXPECT_EQ(mOpened, 1);
}

}  // namespace
