// The mission window as a player uses it: the main window's entry and red dot, the rows,
// claiming (the reward flies to the currency bar) and skipping by advertisement.
#include "ads/AdButtonViews.h"
#include "economy/EconomyEvents.h"
#include "features/missions/MissionV2Window.h"
#include "framework/EventManager.h"
#include "framework/Util.h"
#include "platform/ui/RectTransform.h"
#include "tests/game/MainScreenFixture.h"
#include "tests/game/MissionFixture.h"
#include "ui/KxButton.h"

namespace {

// Drives the missions through the main screen with taps and reads back the texts a player would
// see. BootMissions has to come first, then OpenMissions, and only then does Rows return anything.
class MissionWindowTest : public MainScreenTest {
protected:
    bool BootMissions(const std::vector<std::string>& rows) {
        // The table and the launcher that uses it must both be in place before BootUi starts the
        // game.
        MissionTestTable::Set(rows);
        Harness().CreateLauncherAs<MissionTableLaunch<MainScreenLaunch>>();
        if (!BootUi()) return false;
        AdvanceFrames(40);
        // Read only after the extra frames. False tells the test that the missions are switched
        // off or not loaded.
        return MissionMgr::IsEnabled && MissionMgr::Instance()->IsLoaded();
    }
    // Fails if the button cannot be tapped, or if the window is still not open after the wait.
    bool OpenMissions() {
        if (!Ui().Tap("MainWindow/btnMission")) return false;
        Ui().Wait(0.5);  // the open animation
        return IsOpen("MissionV2Window");
    }
    // An empty list when the window or its list is missing, so a size check reports the problem
    // instead of a crash. Fetch the rows again after the list has changed.
    std::vector<MissionListItemVH*> Rows() {
        MissionV2Window* w = MissionV2Window::Instance();
        return w && w->mMissionListAdapter ? w->mMissionListAdapter->VisibleRows() : std::vector<MissionListItemVH*>{};
    }
    std::string RowText(MissionListItemVH* row, platform::Text* MissionItemArtView::*field) {
        platform::Text* t = row->mItemView->*field;
        return t ? t->DisplayText() : "<none>";
    }
    // Taps a row's button through the real layout and hit testing.
    void TapRowButton(MissionListItemVH* row) {
        // Aims at the centre of this row's own button. A tap by path could not choose between
        // rows, as their buttons share one name.
        const auto* rect = row->mItemView->btnComplete->btnMain->node()->GetComponent<platform::RectTransform>();
        Harness().Backend().Tap(rect->ScreenRect().Center());
        AdvanceFrames(2);
    }
    bool AdOffered(MissionListItemVH* row) {
        platform::Node* ad = row->mItemView->btnComplete->goADInfo;
        // Asks about the whole hierarchy, so an ad sign under a hidden parent does not count as
        // offered.
        return ad && ad->ActiveInHierarchy();
    }
};

TEST_F(MissionWindowTest, ClaimingAFinishedMissionPaysFliesTheCoinsAndBringsTheNextOne) {
    // The first three rows fill the slots; row 4 waits and is the one that slides in after the
    // claim.
    ASSERT_TRUE(BootMissions({Row(1, "T_WinFloor", 1, "Coin", 100, "Open your first floor"),
                              Row(2, "T_Earn", 1000000, "Coin", 1), Row(3, "T_Spend", 1000000, "Coin", 1),
                              Row(4, "T_UpgradeAttrTimes", 1000000, "Coin", 5, "Upgrade floors {0} times")}));
    EXPECT_TRUE(Visible("MainWindow", "btnMission"));
    EXPECT_FALSE(Visible("MainWindow", "goMissionHint"));
    OpenFloors(1);
    EXPECT_TRUE(Visible("MainWindow", "goMissionHint"));

    ASSERT_TRUE(OpenMissions()) << Ui().LastError();
    std::vector<MissionListItemVH*> rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(RowText(rows[0], &MissionItemArtView::txtDesc), "Open your first floor");
    EXPECT_EQ(RowText(rows[0], &MissionItemArtView::txtProfress), "1/1");
    EXPECT_EQ(RowText(rows[0], &MissionItemArtView::txtCaption), "Claim");
    EXPECT_FALSE(AdOffered(rows[0]));
    EXPECT_EQ(RowText(rows[1], &MissionItemArtView::txtCaption), "Skip");
    EXPECT_TRUE(AdOffered(rows[1])) << "an unfinished mission can be skipped while an ad is ready";

    std::vector<LGCoinFly> flights;
    platform::Subscription sub = EventManager::Subscribe<LGCoinFly>([&](const LGCoinFly& e) { flights.push_back(e); });
    const double coins = Coins();
    // The path names no row. The 100 coins paid show that it is the finished first row that gets
    // hit.
    ASSERT_TRUE(Ui().Tap("MissionV2Window/btnMain")) << Ui().LastError();
    EXPECT_DOUBLE_EQ(Coins() - coins, 100.0);
    ASSERT_EQ(flights.size(), 1u);
    EXPECT_EQ(flights[0].mCurrencyType, CurrencyType::Coin);
    // The number in the flight event is not the amount paid: 100 coins arrive, yet the count is
    // 20.
    EXPECT_EQ(flights[0].mCount, 20);

    // A second tap while the row slides out pays nothing more.
    ASSERT_TRUE(Ui().Tap("MissionV2Window/btnMain")) << Ui().LastError();
    EXPECT_DOUBLE_EQ(Coins() - coins, 100.0);

    // Lets the row slide out and back in before the list is read again.
    Ui().Wait(1.5);
    rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    // The target of 1000000 replaces {0} in its short form, 1M.
    EXPECT_EQ(RowText(rows[0], &MissionItemArtView::txtDesc), "Upgrade floors 1M times");
    EXPECT_EQ(rows[0]->mItemView->bg->LocalPosition().x, 0.0f) << "slid back in";
    EXPECT_FALSE(Visible("MainWindow", "goMissionHint"));

    ASSERT_TRUE(Ui().TapToClose("MissionV2Window", "MissionV2Window/btnClose")) << Ui().LastError();
}

// The ad serves twice: it completes the mission in the first row and also counts for the ad
// mission in the second.
TEST_F(MissionWindowTest, SkippingByAdReplacesTheMissionPaysItAndCountsTheAd) {
    ASSERT_TRUE(BootMissions({Row(1, "T_Earn", 1000000, "Coin", 50), Row(2, "C_AdClickCount", 5, "Diamond", 3),
                              Row(3, "T_Spend", 1000000, "Coin", 1), Row(4, "T_WinFloor", 1000000, "Coin", 1)}));
    // An ad shown right after an ad mission appears is not counted, so the last check would fail
    // without this wait.
    Ui().Wait(1.5);
    ASSERT_TRUE(OpenMissions()) << Ui().LastError();
    CoinMgr::Instance()->AddCoin(500.0);
    Ui().Wait(0.1);
    std::vector<MissionListItemVH*> rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(RowText(rows[0], &MissionItemArtView::txtProfress), "500/1M") << "progress shows while open";
    ASSERT_TRUE(AdOffered(rows[0]));

    // Taken after the 500 coins were added, so the difference below is the reward alone.
    const double coins = Coins();
    TapRowButton(rows[0]);
    EXPECT_EQ(Ads().RewardRequests().size(), 1u);
    // EXPECT lets the test run on after a failure, and back() on an empty list would be undefined.
    ASSERT_FALSE(Ads().RewardRequests().empty());
    EXPECT_EQ(Ads().RewardRequests().back(), "CommonAD_MissionSkip");
    MissionMgr& m = *MissionMgr::Instance();
    // Complete although only 500 of 1000000 were earned; the ad stands in for the rest, and the
    // reward is paid in full.
    EXPECT_EQ(m.GetMissionData(1)->MissionState(), MissionState::Complete);
    EXPECT_EQ(m.SlotAt(0)->mKeyMissionID.Val(), 4);
    EXPECT_DOUBLE_EQ(Coins() - coins, 50.0);
    EXPECT_EQ(m.MissionInfoByType(MissionType::C_AdClickCount)->mKeyData.Val(), 1.0);
}

}  // namespace
