// The playable loop through the real interface: unlocking floors, collecting, waiting out
// or skipping unlock timers, prestige and factory level-ups, by scripted taps.

#include "economy/BufferMgr.h"
#include "economy/FactoryMgr.h"
#include "framework/ProjectRes.h"
#include "framework/Util.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/Text.h"
#include "screens/FactoryUnlockUI.h"
#include "screens/FloorUI.h"
#include "screens/MainFeatures.h"
#include "screens/NewFloorWindow.h"
#include "screens/ResetFloorWindow.h"
#include "tests/game/MainScreenFixture.h"
#include "tests/framework/SeamFakes.h"

namespace {

// Plays the main screen by scripted taps and checks both sides of each action: the model's state
// and what the windows show. Tests usually take a shortcut to the state they need (OpenFloors,
// KeyLV().SetVal, AddCoin) and leave the step under test to a real tap. Panels and texts follow
// the model by periodic refresh and windows open with an animation, so Ui().Wait() stands between
// a change and the tap or check that depends on it. SkipDiamondPriceSteps and
// ProfitTextIsAWholePercentage boot nothing, since they call static functions.
TEST_F(MainScreenTest, FreshGameUnlocksFloorOneForFreeAndPresentsItsProduct) {
    ASSERT_TRUE(BootScreen());
    EXPECT_TRUE(IsOpen("MainWindow"));
    EXPECT_EQ(TextOf("WorldPanelWindow", "mTxtUnlockFloorCost"), "FREE");
    ASSERT_TRUE(Ui().Tap("WorldPanelWindow/mBtnUnlockFloor")) << Ui().LastError();
    ASSERT_TRUE(FloorModel(1)->mIsUnlock());
    EXPECT_EQ(View()->mFloorViews.size(), 1u);
    ASSERT_TRUE(IsOpen("NewFloorWindow"));
    NewFloorWindow* w = NewFloorWindow::Instance();
    ASSERT_NE(w->mModelShowView->mModel, nullptr);
    // An instantiated prefab carries the prefab's name plus "(Clone)", so this ties the model on
    // the card to floor 1's own prefab.
    EXPECT_EQ(w->mModelShowView->mModel->Name(), FloorModel(1)->mUIPrefab() + "(Clone)");
    EXPECT_EQ(w->mModelShowView->mModel->Layer(), 5);
    EXPECT_EQ(TextOf("NewFloorWindow", "txtName"), "Bouncy ball") << "the card names the floor's own product";
    EXPECT_FALSE(w->mShowAD);
    // Read before the card closes and compared afterwards: with mShowAD false, closing it must not
    // bring up an interstitial.
    const int shownBefore = Ads().InterstitialShows();
    Ui().Wait(0.5);  // the open animation
    ASSERT_TRUE(Ui().Tap("NewFloorWindow/btnOK")) << Ui().LastError();
    Ui().Wait(0.5);
    EXPECT_FALSE(IsOpen("NewFloorWindow"));
    // The window object is still read after closing. What has to be gone is the model it was
    // showing.
    EXPECT_EQ(w->mModelShowView->mModel, nullptr);
    EXPECT_EQ(Ads().InterstitialShows(), shownBefore);
}

// The card names whichever product it shows, in the player's language.
TEST_F(MainScreenTest, NewFloorCardNamesItsProductInTheCurrentLanguage) {
    ASSERT_TRUE(BootScreen());
    const struct {
        const char* product;
        const char* language;
        const char* name;
    } cases[] = {
        {"Product_2_05", "English", "Birdhouse"},
        {"Product_3_08", "Deutsch", "Pinguin"},
        {"Product_5_02", "简体中文", "灯泡"},
        {"Product_4_03", "Français", "Épée"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.product);
        // Set before the card opens, so the name is looked up in the new language when the card is
        // filled.
        ASSERT_TRUE(platform::Loc().SetCurrentLanguage(c.language));
        NewFloorWindow::OpenWindow(ProjectRes::Path(std::string("Floor/") + c.product), false);
        Ui().Wait(0.5);
        EXPECT_EQ(TextOf("NewFloorWindow", "txtName"), c.name);
        // Each round closes its card, so the next one opens afresh with its own product.
        ASSERT_TRUE(Ui().Tap("NewFloorWindow/btnOK")) << Ui().LastError();
        Ui().Wait(0.5);
    }
    // Loc() is reached globally, so the language is put back to keep later tests from reading
    // texts in French.
    ASSERT_TRUE(platform::Loc().SetCurrentLanguage("English"));
}

TEST_F(MainScreenTest, WorldTapsDoNothingWhileADialogIsOpen) {
    ASSERT_TRUE(BootScreen());
    ASSERT_TRUE(Ui().Tap("WorldPanelWindow/mBtnUnlockFloor")) << Ui().LastError();
    ASSERT_TRUE(IsOpen("NewFloorWindow"));
    Ui().Wait(0.5);
    // The touch value may fall by itself while frames pass but must not rise, which is why the
    // check below is "less or equal" and not "equal".
    const float acc = Data()->mTouchAcc;
    TapFloor(1);
    EXPECT_FALSE(PanelShows(1));
    EXPECT_LE(Data()->mTouchAcc, acc);
    ASSERT_TRUE(Ui().Tap("NewFloorWindow/btnOK"));
    Ui().Wait(0.5);
    // The same tap as before, now without the dialog. That it opens the panel shows that the first
    // one was held back by the dialog and did not simply miss the floor.
    TapFloor(1);
    EXPECT_TRUE(PanelShows(1));
}

TEST_F(MainScreenTest, CollectMovesThePotIntoTheBalance) {
    ASSERT_TRUE(BootScreen());
    OpenFloors(1);
    const double start = Coins();
    // After 17.5 game seconds floor 1 has sold exactly one product, so the pot equals one unit
    // price. A change to the production or transport times moves this moment.
    Ui().Wait(17.5);
    const double pot = CurInfo()->mCoin();
    ASSERT_EQ(pot, FloorModel(1)->mUnitPrice());
    // Lets the label refresh. It has to stay short, because a second sale in this time would make
    // the pot differ from the amount read above.
    Ui().Wait(0.3);
    EXPECT_EQ(TextOf("MainWindow", "txtAmount"), Util::ShortStr(pot));
    ASSERT_TRUE(Ui().Tap("MainWindow/btnCollect")) << Ui().LastError();
    EXPECT_EQ(CurInfo()->mCoin(), 0.0);
    EXPECT_DOUBLE_EQ(Coins(), start + pot);
    Ui().Wait(0.3);
    EXPECT_EQ(TextOf("MainWindow", "txtAmount"), "0");
}

TEST_F(MainScreenTest, CollectWithAnEmptyPotPlaysNoEffect) {
    ASSERT_TRUE(BootScreen());
    auto* effect = MainWindow::Instance()->mMainArtWin->mCollectEffect;
    ASSERT_NE(effect, nullptr);
    // The tap itself succeeds, as the button is there and can be hit; it is the empty pot that
    // keeps the effect from playing.
    ASSERT_TRUE(Ui().Tap("MainWindow/btnCollect")) << Ui().LastError();
    EXPECT_EQ(effect->PlayCount(), 0);
    OpenFloors(1);
    // Goes into the factory's pot, not into the balance, so the next tap has something to collect.
    CurInfo()->AddCoin(5.0);
    ASSERT_TRUE(Ui().Tap("MainWindow/btnCollect"));
    EXPECT_EQ(effect->PlayCount(), 1);
}

TEST_F(MainScreenTest, SecondFloorCosts8000) {
    ASSERT_TRUE(BootScreen());
    OpenFloors(1);
    // Gives the unlock panel time to move on from floor 1 to floor 2.
    Ui().Wait(0.6);
    EXPECT_EQ(FloorModel(2)->mUnlockCost(), 8000.0);
    EXPECT_EQ(TextOf("WorldPanelWindow", "mTxtUnlockFloorCost"), Util::ShortStr(8000.0));
    // Short of coins the button refuses.
    ASSERT_LT(Coins(), 8000.0);
    // The tap's result is left unchecked, because what matters is that the floor stays locked.
    Ui().Tap("WorldPanelWindow/mBtnUnlockFloor");
    EXPECT_FALSE(FloorModel(2)->mIsUnlock());
    // Brings the balance to exactly 8050 whatever it was: with 100 coins it adds 7950. Paying 8000
    // then leaves the 50 checked below. Sales during the wait do not disturb this, since they go
    // into the pot.
    CoinMgr::Instance()->AddCoin(8000.0 - Coins() + 50.0);
    Ui().Wait(0.6);
    ASSERT_TRUE(Ui().Tap("WorldPanelWindow/mBtnUnlockFloor")) << Ui().LastError();
    EXPECT_TRUE(FloorModel(2)->mIsUnlock());
    EXPECT_DOUBLE_EQ(Coins(), 50.0);
    EXPECT_EQ(View()->mFloorViews.size(), 2u);
}

// Floor 4 waits a minute after it is bought: the panel shows the time left and the diamond
// price (5 per started minute, plus 5), and diamonds skip the rest.
TEST_F(MainScreenTest, WaitingFloorShowsItsTimeLeftAndSkipsForDiamonds) {
    ASSERT_TRUE(BootScreen());
    OpenFloors(3);
    CoinMgr::Instance()->AddCoin(FloorModel(4)->mUnlockCost());
    Ui().Wait(0.6);
    ASSERT_TRUE(Ui().Tap("WorldPanelWindow/mBtnUnlockFloor")) << Ui().LastError();
    ASSERT_EQ(FloorModel(4)->mState(), FloorState::WaitCutDown);
    Ui().Wait(0.6);
    EXPECT_TRUE(Visible("WorldPanelWindow", "mSkipGo"));
    EXPECT_FALSE(Visible("WorldPanelWindow", "mUnlockFloorGO"));
    // Read once and used for both texts, so the expected time and price belong to the same second.
    const int64_t left = FloorModel(4)->mUnlockTimeLeftSecs();
    EXPECT_EQ(TextOf("WorldPanelWindow", "mTxtTimeLeft"), Util::GetTimeDesc(static_cast<float>(left), true));
    EXPECT_EQ(TextOf("WorldPanelWindow", "mTxtDiamonCost"), std::to_string(FactoryUnlockUI::SkipDiamondCost(left)));
    // The panel and the floor model each give a price. They have to agree, or the player would be
    // shown one amount and charged another.
    EXPECT_EQ(FactoryUnlockUI::SkipDiamondCost(left), FloorModel(4)->mSkipUnlockTimeDiamondCost());
    Ui().Wait(2.0);
    EXPECT_LT(FloorModel(4)->mUnlockTimeLeftSecs(), left);
    EXPECT_NE(TextOf("WorldPanelWindow", "mTxtTimeLeft"), Util::GetTimeDesc(static_cast<float>(left), true));

    // Without diamonds the skip is refused, and the player is told so.
    ASSERT_TRUE(Ui().Tap("WorldPanelWindow/mBtnSkipByDiamond")) << Ui().LastError();
    EXPECT_EQ(FloorModel(4)->mState(), FloorState::WaitCutDown);
    EXPECT_TRUE(IsOpen("MsgTipWindow"));
    EXPECT_EQ(TextOf("MsgTipWindow", "txtTitle"), "Not enough diamonds!");
    Ui().Wait(2.0);

    // Adds exactly the price, so a balance of 0 afterwards shows that the full amount was taken
    // and that the player had no diamonds before.
    CoinMgr::Instance()->AddDiamond(FloorModel(4)->mSkipUnlockTimeDiamondCost());
    ASSERT_TRUE(Ui().Tap("WorldPanelWindow/mBtnSkipByDiamond")) << Ui().LastError();
    Ui().Wait(0.2);
    EXPECT_TRUE(FloorModel(4)->mIsUnlock());
    EXPECT_EQ(CoinMgr::Instance()->mDiamond(), 0.0);
    EXPECT_EQ(View()->mFloorViews.size(), 4u);
}

TEST_F(MainScreenTest, SkipDiamondPriceSteps) {
    struct Case {
        long long secs;
        int diamonds;
    };
    // Each full minute left adds 5 to a base of 5. 119 seconds hold one full minute, so 5 + 5 =
    // 10; 59 hold none and cost 5; exactly 60 already count as one. At 0 the base of 5 remains.
    for (const Case c : {Case{119, 10}, Case{59, 5}, Case{60, 10}, Case{0, 5}})
        EXPECT_EQ(FactoryUnlockUI::SkipDiamondCost(c.secs), c.diamonds) << c.secs;
}

TEST_F(MainScreenTest, SkipByAdOpensTheWaitingFloor) {
    ASSERT_TRUE(BootScreen());
    OpenFloors(3);
    CoinMgr::Instance()->AddCoin(FloorModel(4)->mUnlockCost());
    Ui().Wait(0.6);
    ASSERT_TRUE(Ui().Tap("WorldPanelWindow/mBtnUnlockFloor"));
    Ui().Wait(0.6);
    // No diamonds were added, and the waits come to about a second of the floor's one-minute
    // timer, so the ad is what opens the floor.
    ASSERT_TRUE(Ui().Tap("WorldPanelWindow/mBtnSkipByAD")) << Ui().LastError();
    Ui().Wait(0.5);
    EXPECT_TRUE(FloorModel(4)->mIsUnlock());
}

TEST_F(MainScreenTest, TappingFloorsShowsOnePanelWithTheFloorsNumbers) {
    ASSERT_TRUE(BootScreen());
    OpenFloors(3);
    TapFloor(1);
    EXPECT_TRUE(PanelShows(1));
    EXPECT_TRUE(Visible("WorldPanelWindow", "FloorPanel"));
    EXPECT_EQ(TextOf("WorldPanelWindow", "mTxtLevel"), "LV 1");
    // The panel stands on its floor, over the one above: the floor below stays free.
    TapFloor(3);
    Ui().Wait(0.5);
    EXPECT_FALSE(PanelShows(1));
    EXPECT_TRUE(PanelShows(3));
    TapFloor(2);
    Ui().Wait(0.5);
    EXPECT_TRUE(PanelShows(2));
    EXPECT_EQ(TextOf("WorldPanelWindow", "mTxtPrice"), "Price: " + Util::ShortStr(FloorModel(2)->mUnitPrice()));
    // A tap on the panel itself keeps it; tapping its own floor again closes it.
    ASSERT_TRUE(Ui().Tap("WorldPanelWindow/FloorPanel")) << Ui().LastError();
    EXPECT_TRUE(PanelShows(2));
    // Aims to the side of the floor, because its middle lies behind the open panel, which would
    // take the tap itself.
    TapFloor(2, 3.0f);
    EXPECT_FALSE(Visible("WorldPanelWindow", "FloorPanel"));
}

TEST_F(MainScreenTest, UpgradeFromThePanelPaysAndRaisesTheLevel) {
    ASSERT_TRUE(BootScreen());
    OpenFloors(1);
    TapFloor(1);
    // Read before the upgrade, as the price belongs to the current level and the check below needs
    // the amount that was paid.
    const double cost = FloorModel(1)->mUpgradeCost();
    CoinMgr::Instance()->AddCoin(cost);
    const double before = Coins();
    Ui().Wait(0.3);
    ASSERT_TRUE(Ui().Tap("WorldPanelWindow/FloorPanel/mBtnUpgrade/btnMain")) << Ui().LastError();
    EXPECT_EQ(FloorModel(1)->mLevel(), 2);
    EXPECT_DOUBLE_EQ(Coins(), before - cost);
    EXPECT_EQ(TextOf("WorldPanelWindow", "mTxtLevel"), "LV 2");
}

TEST_F(MainScreenTest, PanelAtTopLevelOffersThePrestigeResetInstead) {
    ASSERT_TRUE(BootScreen());
    OpenFloors(1);
    // Writes the level straight into the floor's stored value, without paying. At 24, one below
    // the top, the panel must still offer the normal upgrade.
    FloorModel(1)->KeyLV().SetVal(24);
    TapFloor(1);
    EXPECT_TRUE(Visible("WorldPanelWindow", "mBtnUpgrade"));
    EXPECT_FALSE(Visible("WorldPanelWindow", "mBtnReset"));
    FloorModel(1)->KeyLV().SetVal(25);
    // The level was changed behind the open panel's back, so it is refreshed by hand instead of
    // waiting for its next update.
    WorldPanelWindow::Instance()->mFloorUI->RefreshUI();
    EXPECT_FALSE(Visible("WorldPanelWindow", "mBtnUpgrade"));
    EXPECT_TRUE(Visible("WorldPanelWindow", "mBtnReset"));
}

TEST_F(MainScreenTest, PrestigeResetThroughTheDialogDoublesTheFloor) {
    ASSERT_TRUE(BootScreen());
    OpenFloors(1);
    FloorModel(1)->KeyLV().SetVal(25);
    // Taken at level 25, before the reset. Afterwards the floor is back at level 1, and even with
    // its prestige bonus the unit price must be below this.
    const double price25 = FloorModel(1)->mUnitPrice();
    TapFloor(1);
    ASSERT_TRUE(Ui().Tap("WorldPanelWindow/mBtnReset")) << Ui().LastError();
    Ui().Wait(0.4);
    ASSERT_TRUE(IsOpen("ResetFloorWindow"));
    EXPECT_EQ(TextOf("ResetFloorWindow", "txtCurStage"), "Stage 0 - MAX");
    EXPECT_EQ(TextOf("ResetFloorWindow", "txtNextStage"), "Stage 1");
    // The dialog advertises the profit of the stage to come, so the expected text is built from
    // prestige level 1, not 0.
    EXPECT_EQ(TextOf("ResetFloorWindow", "txtProfit"), ResetFloorWindow::ProfitText(FloorInfo::GetPrestigeProfit(1)));
    ASSERT_TRUE(Ui().Tap("ResetFloorWindow/btnReset")) << Ui().LastError();
    Ui().Wait(0.5);
    EXPECT_FALSE(IsOpen("ResetFloorWindow"));
    EXPECT_EQ(FloorModel(1)->mPrestigeLv(), 1);
    EXPECT_EQ(FloorModel(1)->mLevel(), 1);
    ASSERT_NE(FloorView(1), nullptr);
    // The view has to follow the model: the floor's product count starts again from 0.
    EXPECT_EQ(FloorView(1)->mProductNum, 0);
    EXPECT_LT(FloorModel(1)->mUnitPrice(), price25);
}

TEST_F(MainScreenTest, ProfitTextIsAWholePercentage) {
    struct Case {
        double profit;
        const char* text;
    };
    // The text shows the gain over 1 as a percentage: 1.5 gives 50 and 2.0 gives 100. 1.125 gives
    // 12.5, which is rounded up to 13.
    for (const Case c : {Case{1.5, "Profit + 50%"}, Case{2.0, "Profit + 100%"}, Case{1.0, "Profit + 0%"},
                         Case{1.125, "Profit + 13%"}})
        EXPECT_EQ(ResetFloorWindow::ProfitText(c.profit), c.text);
}

TEST_F(MainScreenTest, TenthFloorTurnsThePanelIntoTheFactoryUpgrade) {
    ASSERT_TRUE(BootScreen());
    OpenFloors(10);
    Ui().Wait(0.6);
    // The three groups share one panel and exclude each other. With the tenth floor open there is
    // none left to buy or wait for, so the factory upgrade takes their place.
    EXPECT_TRUE(Visible("WorldPanelWindow", "mUpgradeGO"));
    EXPECT_FALSE(Visible("WorldPanelWindow", "mUnlockFloorGO"));
    EXPECT_FALSE(Visible("WorldPanelWindow", "mSkipGo"));
    EXPECT_EQ(TextOf("WorldPanelWindow", "mTxtUpgradeFactoryCost"), Util::ShortStr(CurInfo()->mUpgradeCost()));
    // Move the camera to the top so the panel is on screen (dragging on the ground beside the
    // tower, where no floor is selected).
    for (int i = 0; i < 12; ++i) Ui().Drag({40, 300}, {40, 1100}, 0.15);
    Ui().Wait(1.0);
    CoinMgr::Instance()->AddCoin(CurInfo()->mUpgradeCost());
    Ui().Wait(0.6);
    ASSERT_TRUE(Ui().Tap("WorldPanelWindow/mBtnUpgradeFactory")) << Ui().LastError();
    EXPECT_EQ(CurInfo()->mLevel(), 1);
    // Levelling up the factory starts its tower over: of the ten floors only the first is open
    // afterwards, in the view as well as in the model.
    EXPECT_EQ(View()->mFloorViews.size(), 1u);
    EXPECT_EQ(CurInfo()->mUnlockedFloorNum(), 1);
}

TEST_F(MainScreenTest, FeatureButtonsStayHiddenUntilTheirFeatureRuns) {
    ASSERT_TRUE(BootScreen());
    {
        MainFeatures none;  // no feature runs
        ScopedSeam<MainFeatures> off(&none);
        Ui().Wait(0.3);
        for (const char* b : {"btnShop", "btnLabs", "btnAchievement", "btnMission", "btnSpin", "btnNoAd", "btnRefresh",
                              "mTipItemPrefab"})
            EXPECT_FALSE(Visible("MainWindow", b)) << b;
    }
    // The missions, the upgrades, the achievements and the shop run from the start.
    Ui().Wait(0.3);
    for (const char* b : {"btnMission", "btnLabs", "btnAchievement", "btnShop"}) EXPECT_TRUE(Visible("MainWindow", b)) << b;
    // Two features switched on: their buttons show, the mission one with its red dot.
    struct TwoFeatures : MainFeatures {
        int opened = 0;
        bool IsEntryOn(MainEntry e) const override { return e == MainEntry::Shop || e == MainEntry::Mission; }
        bool HasHint(MainEntry e) const override { return e == MainEntry::Mission; }
        // Adds 1 for the shop and 0 for any other entry, so the final count of 1 shows that the
        // tap reached the shop and no other button.
        void OpenEntry(MainEntry e) override { opened += e == MainEntry::Shop; }
    } features;
    // Declared after `features`, so it is released first and the seam never points to a destroyed
    // object.
    ScopedSeam<MainFeatures> installed(&features);
    Ui().Wait(0.3);
    EXPECT_TRUE(Visible("MainWindow", "btnShop"));
    EXPECT_TRUE(Visible("MainWindow", "btnMission"));
    EXPECT_TRUE(Visible("MainWindow", "goMissionHint"));
    EXPECT_FALSE(Visible("MainWindow", "goAchievementHint"));
    ASSERT_TRUE(Ui().Tap("MainWindow/btnShop")) << Ui().LastError();
    EXPECT_EQ(features.opened, 1);
}

TEST_F(MainScreenTest, BuffIndicatorsShowWhileTheBuffRuns) {
    ASSERT_TRUE(BootScreen());
    Ui().Wait(0.3);
    EXPECT_FALSE(Visible("MainWindow", "mBoost"));
    EXPECT_FALSE(Visible("MainWindow", "mProfit"));
    BufferMgr::Instance()->OpenBoost();
    Ui().Wait(0.3);
    EXPECT_TRUE(Visible("MainWindow", "mBoost"));
    // While the boost runs, its indicator replaces the button that offers it.
    EXPECT_FALSE(Visible("MainWindow", "btnBoost"));
    // The time left keeps counting down, so just its first character is compared.
    EXPECT_EQ(TextOf("MainWindow", "mBoost/TimeBack/txtLeftTime").substr(0, 1), "0");
}

TEST_F(MainScreenTest, WorldButtonsFollowTheTableBounds) {
    ASSERT_TRUE(BootScreen());
    Ui().Wait(0.3);
    EXPECT_FALSE(Visible("MainWindow", "btnPre"));
    // Compared with the manager's answer and not with a fixed value, so the test holds whether or
    // not the table offers a next world at this point.
    EXPECT_EQ(Visible("MainWindow", "btnNext"), FactoryDataMgr::Instance()->IsShowNext());
}

TEST_F(MainScreenTest, LockedWorldOffersItsUnlockAndEntersOnceAffordable) {
    ASSERT_TRUE(BootScreen());
    // The ten open floors also mark the first world, so the way back at the end can be checked by
    // its number of views.
    OpenFloors(10);
    ASSERT_TRUE(FactoryDataMgr::Instance()->IsShowNext());
    Ui().Wait(0.3);
    ASSERT_TRUE(Ui().Tap("MainWindow/btnNext")) << Ui().LastError();
    // The view moves to the second world while that is still locked, and from here on CurInfo()
    // means the second world.
    ASSERT_EQ(View()->FactoryIndex(), 2);
    Ui().Wait(0.5);
    ASSERT_TRUE(IsOpen("NewWorldWindow"));
    const double cost = FactoryDataMgr::Instance()->UnlockCost(2);
    EXPECT_EQ(TextOf("NewWorldWindow", "mTextCost"), Util::ShortStr(cost));
    // Tried without the coins. The result is left unchecked, as the world staying locked is what
    // counts.
    Ui().Tap("NewWorldWindow/mBtnEnter");
    EXPECT_FALSE(CurInfo()->mIsUnlock());
    // Adds the whole cost on top of what is there, so the balance is enough whatever it was
    // before.
    CoinMgr::Instance()->AddCoin(cost);
    Ui().Wait(0.3);
    ASSERT_TRUE(Ui().Tap("NewWorldWindow/mBtnEnter")) << Ui().LastError();
    Ui().Wait(0.5);
    EXPECT_TRUE(CurInfo()->mIsUnlock());
    EXPECT_FALSE(IsOpen("NewWorldWindow"));
    EXPECT_EQ(View()->FactoryIndex(), 2);
    // The new world's first floor opens with it and is presented.
    ASSERT_TRUE(IsOpen("NewFloorWindow"));
    EXPECT_EQ(View()->mFloorViews.size(), 1u);
    ASSERT_TRUE(Ui().Tap("NewFloorWindow/btnOK")) << Ui().LastError();
    Ui().Wait(0.5);
    // Back to the first world: its tower is as it was left.
    ASSERT_TRUE(Ui().Tap("MainWindow/btnPre")) << Ui().LastError();
    EXPECT_EQ(View()->FactoryIndex(), 1);
    EXPECT_EQ(View()->mFloorViews.size(), 10u);
}

}  // namespace
