// The achievement window as a player uses it: the main window's red dot, the goals of the
// world on screen, claiming one (its confirmation, then an interstitial) and the counts
// following production while the window is open.
#include <cmath>

#include "features/achievements/AchievementV2Window.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEventSystem.h"
#include "tests/game/FeatureFixture.h"
#include "ui/KxButton.h"
#include "world/WorldEvents.h"

namespace {

// Boots the game with small goal tables and checks achievements from outside: through the main
// window's button and red dot, the rows of the open window, and the panel price a claimed goal
// changes. Progress comes in through AddAchievement or a broadcast production event, and the tests
// then read the widgets the player would see. The fixture's helpers find a goal's row and tap
// inside it. A boot must come first in each test, since it loads the table that the goal numbers
// refer to.
const std::string kTable = kAchievementColumns +
    "1\t1\tAch_Make\t0\t100\t1.5\t0.05\n"
    "2\t1\tAch_MakeOnFloor\t3\t100\t0.333\t0.1\n"
    "3\t2\tAch_Make\t0\t10\t1\t0.1\n"
    "4\t1\tAch_Make\t0\t0\t1\t0.02\n";

class AchievementWindowTest : public FeatureTest {
protected:
    AchievementV2Window* Win() { return AchievementV2Window::Instance(); }
    // Gives false both when the button cannot be tapped and when the window is not open 0.4 s
    // later, so callers print LastError to tell the two apart.
    bool OpenFromMain() {
        if (!Ui().Tap("MainWindow/btnAchievement")) return false;
        Ui().Wait(0.4);
        return IsOpen("AchievementV2Window");
    }
    // Searches the visible holders only, so a goal without one gives null just as an unknown index
    // does. A holder may have no data bound yet, hence the check on mData before its index is
    // read.
    AchievementItemArtView* RowOf(int index) {
        for (platform::ScrollViewsHolder* h : Win()->mAchievementListAdapter->VisibleHolders()) {
            auto* row = static_cast<AchievementListItemVH*>(h);
            if (row->mData && row->mData->mAchievementID() == index) return row->mItemView;
        }
        return nullptr;
    }
    static bool Shown(const platform::Node* n) { return n && n->ActiveInHierarchy(); }
    void TapWidget(platform::Node* n) {
        // The tap goes to a screen position, not to the node, so the layout has to be current
        // before the centre of its rectangle is taken.
        platform::UiEventSystem::Current()->Relayout();
        Harness().Backend().Tap(n->GetComponent<platform::RectTransform>()->ScreenRect().Center());
        AdvanceFrames(3);
    }
};

TEST_F(AchievementWindowTest, TheRedDotShowsWhileAGoalOfTheWorldWaitsToBeClaimed) {
    ASSERT_TRUE(BootFeatures("", kAchievementColumns + "1\t1\tAch_Make\t0\t10\t1\t0.05\n3\t2\tAch_Make\t0\t10\t1\t0.1\n"));
    Ui().Wait(0.3);
    EXPECT_TRUE(Visible("MainWindow", "btnAchievement"));
    EXPECT_FALSE(Visible("MainWindow", "goAchievementHint"));
    Achievements().AddAchievement(2, 11, 10);  // another world's goal
    Ui().Wait(0.3);
    EXPECT_FALSE(Visible("MainWindow", "goAchievementHint"));
    // The target is 10 times 1, so these 10 products reach the goal in one call and the dot must
    // light.
    Achievements().AddAchievement(1, 1, 10);
    Ui().Wait(0.3);
    EXPECT_TRUE(Visible("MainWindow", "goAchievementHint"));
    AchievementOf(1)->Complete();
    Ui().Wait(0.3);
    EXPECT_FALSE(Visible("MainWindow", "goAchievementHint"));
}

TEST_F(AchievementWindowTest, ClaimingFromTheRowConfirmsAndItsOkShowsAnInterstitial) {
    ASSERT_TRUE(BootFeatures("", kTable));
    Ads().SetInterstitialReady(true);
    OpenFloors(1);
    CloseDialogs();
    TapFloor(1);
    Ui().Wait(0.2);
    ASSERT_EQ(TextOf("WorldPanelWindow", "mTxtPrice"), "Price: 20");
    ASSERT_TRUE(OpenFromMain()) << Ui().LastError();
    EXPECT_EQ(Win()->mAchievementListAdapter->Data().Count(), 3u) << "the goals of world 1";
    AchievementItemArtView* row = RowOf(2);
    ASSERT_NE(row, nullptr);
    // The target is the table's 100 times 0.333, which is 33.3 and shows as 33. Row 1 works the
    // same way: 100 times 1.5 gives 150.
    EXPECT_EQ(row->txtDesc->DisplayText(), "Make 33 products on floor 3");
    EXPECT_EQ(row->txtReward->DisplayText(), "Reward: profit +10%");
    EXPECT_EQ(row->txtFill->DisplayText(), "0/33");
    EXPECT_EQ(RowOf(1)->txtDesc->DisplayText(), "Make 150 products");
    EXPECT_FALSE(row->btnComplete->Interactable());
    EXPECT_TRUE(Shown(row->unActive));
    Achievements().AddAchievement(1, 3, 33);  // reached: the rows redraw at once
    EXPECT_EQ(row->txtFill->DisplayText(), "33/33");
    EXPECT_TRUE(row->btnComplete->Interactable());
    EXPECT_FALSE(Shown(row->unActive));

    const int shown = Ads().InterstitialShows();
    TapWidget(row->btnComplete->node());
    EXPECT_EQ(AchievementOf(2)->mState(), AchievementState::Complete);
    EXPECT_TRUE(Shown(row->imgComplete));
    EXPECT_FALSE(Shown(row->btnComplete->node()));
    // The goal's reward of 0.1 raises the price from 20 to 20 * 1.1 = 22, with no wait between the
    // claim and this check.
    EXPECT_EQ(TextOf("WorldPanelWindow", "mTxtPrice"), "Price: 22") << "the selected floor's panel, at once";
    ASSERT_TRUE(IsOpen("AchievementCompleteWindow"));
    EXPECT_EQ(TextOf("AchievementCompleteWindow", "txtTip"), "World 1: every product now sells for 10% more!");
    // The claim alone shows no advertisement. The count moves only once the confirmation is closed
    // by its OK button, and the achievement window stays open beneath it.
    EXPECT_EQ(Ads().InterstitialShows(), shown);
    ASSERT_TRUE(Ui().TapToClose("AchievementCompleteWindow", "AchievementCompleteWindow/btnOK")) << Ui().LastError();
    EXPECT_EQ(Ads().InterstitialShows(), shown + 1);
    EXPECT_TRUE(IsOpen("AchievementV2Window"));
}

TEST_F(AchievementWindowTest, CountsFollowProductionWhileTheWindowIsOpen) {
    ASSERT_TRUE(BootFeatures("", kTable));
    ASSERT_TRUE(OpenFromMain()) << Ui().LastError();
    // One event counts as one product: the label goes from 0/150 to 1/150.
    EventManager::Broadcast(LGEventAddProduct(1, 5, 5));
    Ui().Wait(0.6);
    EXPECT_EQ(RowOf(1)->txtFill->DisplayText(), "1/150");
    EXPECT_NEAR(RowOf(1)->imgFill->FillAmount(), 1.0f / 150.0f, 1e-6);
    // A goal of no products: claimable, its bar full, never "NaN".
    AchievementItemArtView* zero = RowOf(4);
    EXPECT_EQ(zero->txtFill->DisplayText(), "0/0");
    EXPECT_FLOAT_EQ(zero->imgFill->FillAmount(), 1.0f);
    EXPECT_TRUE(zero->btnComplete->Interactable());
}

}  // namespace
