// The rating prompt: shown once unless forced, opened after a floor upgrade, answered for good
// in its window, and the rating helper's request with its thank-you message.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/RateMgr.h"
#include "ads/RateWindow.h"
#include "economy/FactoryDataMgr.h"
#include "economy/FactoryInfo.h"
#include "economy/FloorInfo.h"
#include "platform/services/RatingPrompt.h"
#include "tests/framework/SeamFakes.h"
#include "tests/game/UiDriver.h"
#include "ui/WindowMgr.h"

namespace {

// Checks when the rating window may open and what each answer leads to. A recording prompt stands
// in for the platform's and counts requests, while the window itself is opened through RateMgr and
// answered by tapping its buttons. Two separate marks in the store matter: one that the window has
// been shown, which a forced call overrides, and one that it has been answered, which nothing
// overrides.
class RecordingPrompt : public platform::RatingPrompt {
public:
    void ShowRate() override { ++requests; }
    int requests = 0;
};

class RateMgrTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        ASSERT_TRUE(BootUi());
        mRate = RateMgr::Instance();
        ASSERT_NE(mRate, nullptr);
        platform::SetRating(mPrompt);
    }
    void TearDown() override {
        // The prompt is shared beyond this fixture, so the logging one is put back; otherwise
        // later tests would go on reaching this test's recorder.
        platform::SetRating(std::make_shared<platform::LoggingRatingPrompt>());
        UiFixture::TearDown();
    }
    static bool WindowOpen() { return WindowMgr::Instance().IsOpen(RateWindow::kTypeName); }
    void Answer(const std::string& button);
    void CloseWindowIfOpen() {
        if (WindowOpen()) RateWindow::CloseWindowOf();
        // Half a second lets the closing finish, so the next step does not find the old window
        // still open.
        Ui().Wait(0.5);
    }

    RateMgr* mRate = nullptr;
    std::shared_ptr<RecordingPrompt> mPrompt = std::make_shared<RecordingPrompt>();
};

TEST_F(RateMgrTest, WindowOpensOnceUnlessForced) {
    struct Step {
        bool force;
        bool opens;
    };
    // The order matters: the first offer uses up the single unforced showing, the third step opens
    // only because it is forced, and the fourth shows that forcing does not renew the unforced
    // offer.
    const Step steps[] = {{false, true}, {false, false}, {true, true}, {false, false}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.force ? "forced" : "not forced");
        EXPECT_EQ(mRate->TryShowRateWindow(step.force), step.opens);
        EXPECT_EQ(WindowOpen(), step.opens);
        CloseWindowIfOpen();
    }
    EXPECT_EQ(Store().GetInt("RateMgr_IsShowRateWindow"), 1) << "remembered in the store";
}

// Opens the window, taps `button`, and checks that the answer holds for good.
void RateMgrTest::Answer(const std::string& button) {
    // Forced, so an earlier showing cannot stop it. A failing ASSERT leaves only this helper; the
    // calling test still goes on to its own checks.
    ASSERT_TRUE(mRate->TryShowRateWindow(true));
    Ui().Wait(0.5);
    ASSERT_TRUE(Ui().Tap("RateWindow/" + button)) << Ui().LastError();
    Ui().Wait(0.5);
    EXPECT_FALSE(WindowOpen());
    EXPECT_TRUE(mRate->IsAnswered());
    EXPECT_EQ(Store().GetInt("RateMgr_Answered"), 1) << "kept in the store";
    EXPECT_FALSE(mRate->TryShowRateWindow(true)) << "not even the floor's forced offer asks again";
    EXPECT_FALSE(WindowOpen());
}

TEST_F(RateMgrTest, YesAsksTheStoreThanksThePlayerAndIsFinal) {
    // Must exist before Answer runs, so that the tip sent during the tap is recorded.
    RecordedTips tips;
    Answer("btnYes");
    EXPECT_EQ(mPrompt->requests, 1);
    EXPECT_EQ(tips.texts, std::vector<std::string>{"Thank you for rating Stackworks!"});
}

TEST_F(RateMgrTest, NoAsksNothingAndIsFinal) {
    RecordedTips tips;
    Answer("btnNo");
    EXPECT_EQ(mPrompt->requests, 0);
    EXPECT_TRUE(tips.texts.empty());
}

TEST_F(RateMgrTest, FirstFloorReachingLevelFiveOffersTheRating) {
    FloorInfo* floor = FactoryDataMgr::Instance()->CurFactoryInfo()->mFirstUnlockedFloor();
    ASSERT_NE(floor, nullptr);
    // Uses up the unforced offer, so a window at level 5 can only come from a forced one.
    EXPECT_TRUE(mRate->TryShowRateWindow(false)) << "the first offer shows; later the floor must force it";
    CloseWindowIfOpen();
    if (!floor->mIsUnlock()) floor->OnSuccessUnlocked();  // only an open floor levels up
    // Clears whatever the unlock may have opened, so the checks below see only the effect of
    // upgrades.
    CloseWindowIfOpen();
    while (floor->mLevel() < 4) ASSERT_TRUE(floor->OnSuccessUpgrade());
    EXPECT_FALSE(WindowOpen());
    // The step from level 4 to 5; the check before it proves that no earlier upgrade opened the
    // window.
    floor->OnSuccessUpgrade();
    EXPECT_TRUE(WindowOpen()) << "level 5 of the first floor";
}

}  // namespace
