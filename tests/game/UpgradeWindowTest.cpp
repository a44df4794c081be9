// The upgrade window as a player uses it: opened from the main window, its two tabs, buying a
// level from a row (and the floor panel's price following at once), the free level for an
// ad, the MAX stamp, the empty state, and a long list that only makes the rows on screen.
#include "economy/CoinMgr.h"
#include "economy/FloorInfo.h"
#include "features/upgrades/UpgradeV2Window.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEventSystem.h"
#include "screens/FloorUI.h"
#include "tests/game/FeatureFixture.h"
#include "ui/KxButton.h"

namespace {

// Drives the upgrade window through taps in a booted game and checks what its rows, tabs and
// balance display. The five rows of kTable give world 1 two Common upgrades, world 2 one and the
// Epic tab two. A test boots with a table, sets the wallet where it matters, opens the window from
// the main screen and then finds rows by upgrade index. Rows are read from the list's visible
// holders, so a lookup works only once the window is open and its list is laid out.
const std::string kTable = kUpgradeColumns +
    "1\t1\tCommon\tUpName_Packaging\tUpgrade_Price\tUpDesc_Packaging\t100\t0.1\tProductPrice\t3\t1\n"
    "2\t1\tCommon\tUpName_Sales\tUpgrade_Revenue\tUpDesc_Sales\t100\t0.25\tRevenue\t2\t1\n"
    "3\t2\tCommon\tUpName_Sales\tUpgrade_Revenue\tUpDesc_Sales\t100\t0.25\tRevenue\t2\t1\n"
    "6\t0\tEpic\tUpName_Brand\tUpgrade_Revenue\tUpDesc_Brand\t10\t0.1\tRevenue\t10\t5\n"
    "7\t0\tEpic\tUpName_LongBoost\tUpgrade_Boost\tUpDesc_LongBoost\t10\t1.5\tBoostTime\t5\t5\n";

class UpgradeWindowTest : public FeatureTest {
protected:
    UpgradeV2Window* Win() { return UpgradeV2Window::Instance(); }
    bool OpenFromMain() {
        if (!Ui().Tap("MainWindow/btnLabs")) return false;
        Ui().Wait(0.4);  // the open animation
        return IsOpen("UpgradeV2Window");
    }
    // Gathers the rows that exist right now, not one per upgrade in the table. The static_cast
    // relies on this list making UpgradeListItemVH holders and no other kind. Fetch the rows again
    // after a tab switch or a scroll, since a holder may then carry another upgrade.
    std::vector<UpgradeListItemVH*> Rows() {
        std::vector<UpgradeListItemVH*> out;
        for (platform::ScrollViewsHolder* h : Win()->mUpgradeListAdapter->VisibleHolders())
            out.push_back(static_cast<UpgradeListItemVH*>(h));
        return out;
    }
    // Finds a row by the table's Index, skipping holders with no data bound. Gives null when the
    // upgrade is in the other tab or off screen; the tests dereference the result directly, so ask
    // only for a row that must be visible.
    UpgradeListItemVH* RowOf(int index) {
        for (UpgradeListItemVH* r : Rows())
            if (r->mData && r->mData->mRefUpgrade->Index == index) return r;
        return nullptr;
    }
    std::vector<std::string> Names() {
        std::vector<std::string> out;
        for (UpgradeListItemVH* r : Rows()) out.push_back(r->mItemView->txtName->DisplayText());
        return out;
    }
    // ActiveInHierarchy also takes the parents into account, so a widget left active under a
    // hidden panel counts as not shown. So does a null pointer.
    static bool Shown(const platform::Component* c) { return c && c->node()->ActiveInHierarchy(); }
    static bool Shown(const platform::Node* n) { return n && n->ActiveInHierarchy(); }
    // Taps the centre of a widget through the real layout and hit testing.
    void TapWidget(platform::Node* n) {
        // The layout is brought up to date first, because the rectangle read next decides where
        // the tap lands.
        platform::UiEventSystem::Current()->Relayout();
        Harness().Backend().Tap(n->GetComponent<platform::RectTransform>()->ScreenRect().Center());
        AdvanceFrames(3);
    }
};

TEST_F(UpgradeWindowTest, LabsOpensTheWorldsCommonUpgradesAndTheTabsSwitch) {
    ASSERT_TRUE(BootFeatures(kTable));
    ASSERT_TRUE(OpenFromMain()) << Ui().LastError();
    // Index 3 has the same name as index 2 but belongs to world 2, so here "Sales Network" must
    // appear once.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Premium Packaging", "Sales Network"}));
    UpgradeArtWin& art = *Win()->mUpgradeArtWin;
    EXPECT_FALSE(art.btnCommon->Interactable()) << "the selected tab cannot be pressed";
    EXPECT_TRUE(art.btnEpic->Interactable());
    EXPECT_FALSE(Shown(art.imgEpicBg));
    ASSERT_TRUE(Ui().Tap("UpgradeV2Window/btnEpic")) << Ui().LastError();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Golden Brand", "Long Boost"}));
    EXPECT_TRUE(Shown(art.imgEpicBg));
    EXPECT_TRUE(art.btnCommon->Interactable());
    EXPECT_FALSE(art.btnEpic->Interactable());
    // Each row: its name, the effect of one level, its level and the price in its currency.
    UpgradeItemArtView& v = *RowOf(7)->mItemView;
    EXPECT_EQ(v.txtDesc->DisplayText(), "Boost time +1.5 min");
    EXPECT_EQ(v.txtLv->DisplayText(), "LV 0");
    EXPECT_EQ(v.txtCost->DisplayText(), "10");
    EXPECT_TRUE(Shown(v.imgCost->FindChild("Diamond")));
    EXPECT_FALSE(Shown(v.imgCost->FindChild("Coin")));
    EXPECT_TRUE(Shown(v.imgIcon->FindChild("Upgrade_Boost")));
    ASSERT_TRUE(Ui().Tap("UpgradeV2Window/btnCommon")) << Ui().LastError();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Premium Packaging", "Sales Network"}));
    ASSERT_TRUE(Ui().TapToClose("UpgradeV2Window", "UpgradeV2Window/btnClose")) << Ui().LastError();
}

TEST_F(UpgradeWindowTest, TheEpicTabShowsTheDiamondsItPricesIn) {
    ASSERT_TRUE(BootFeatures(kTable));
    // Adding the difference brings the balance to exactly 37 whatever the boot gave: with 10 in
    // hand it adds 27.
    CoinMgr::Instance()->AddDiamond(37.0 - CoinMgr::Instance()->mDiamond());
    ASSERT_TRUE(OpenFromMain()) << Ui().LastError();
    ASSERT_TRUE(Ui().Tap("UpgradeV2Window/btnEpic")) << Ui().LastError();
    platform::Text* balance = Win()->mUpgradeArtWin->txtDiamond;
    ASSERT_TRUE(Shown(balance));
    EXPECT_EQ(balance->DisplayText(), "37");
    platform::UiEventSystem::Current()->Relayout();
    auto rect = [](const platform::Component* c) { return c->node()->GetComponent<platform::RectTransform>()->ScreenRect(); };
    EXPECT_TRUE(rect(balance).Intersect(rect(Win()->mUpgradeListAdapter)).Empty()) << "the balance covers no row";
    // A purchase shows at once.
    TapWidget(RowOf(7)->mItemView->btnUpgrade->node());
    EXPECT_EQ(CoinMgr::Instance()->mDiamond(), 27.0);
    EXPECT_EQ(balance->DisplayText(), "27");
}

TEST_F(UpgradeWindowTest, ALevelBoughtFromItsRowShowsOnTheFloorPanelAtOnce) {
    ASSERT_TRUE(BootFeatures(kTable));
    OpenFloors(1);
    CloseDialogs();
    TapFloor(1);
    Ui().Wait(0.2);
    ASSERT_TRUE(PanelShows(1));
    // The price before the purchase, the base for the last check: one level of index 1 adds 10%,
    // and 20 * 1.1 = 22.
    EXPECT_EQ(TextOf("WorldPanelWindow", "mTxtPrice"), "Price: 20");
    SetCoins(1000);
    ASSERT_TRUE(OpenFromMain()) << Ui().LastError();
    UpgradeListItemVH* row = RowOf(1);
    ASSERT_TRUE(row->mItemView->btnUpgrade->Interactable());
    EXPECT_EQ(row->mItemView->txtCost->DisplayText(), "186");
    TapWidget(row->mItemView->btnUpgrade->node());
    EXPECT_EQ(UpgradeOf(1)->Level(), 1);
    EXPECT_NEAR(CoinMgr::Instance()->mCoin(), 1000.0 - 186.0, 1e-3);
    EXPECT_EQ(row->mItemView->txtLv->DisplayText(), "LV 1");
    EXPECT_EQ(row->mItemView->txtFill->DisplayText(), "+10%");
    EXPECT_EQ(row->mItemView->txtCost->DisplayText(), "1.72K");
    // 1000 - 186 leaves 814, less than the next price of about 1720, so the button has to turn off
    // right after the purchase.
    EXPECT_FALSE(row->mItemView->btnUpgrade->Interactable()) << "814 coins left";
    EXPECT_EQ(TextOf("WorldPanelWindow", "mTxtPrice"), "Price: 22");
}

TEST_F(UpgradeWindowTest, TheFreeLevelIsOfferedOnlyWhileCoinsAreShortAndAnAdIsReady) {
    ASSERT_TRUE(BootFeatures(kTable));
    Ads().SetRewardReady(true);
    SetCoins(0);
    SetDiamonds(0);
    ASSERT_TRUE(OpenFromMain()) << Ui().LastError();
    UpgradeItemArtView& v = *RowOf(1)->mItemView;
    ASSERT_TRUE(Shown(v.btnFree));
    EXPECT_EQ(v.txtFreeCount->DisplayText(), "level+1");
    TapWidget(v.btnFree->node());
    EXPECT_EQ(Ads().RewardRequests().back(), "CommonAD_UpgradeLabs");
    EXPECT_EQ(UpgradeOf(1)->Level(), 1) << "one level for the ad";
    EXPECT_EQ(CoinMgr::Instance()->mCoin(), 0.0) << "and nothing paid";
    EXPECT_EQ(v.txtCost->DisplayText(), "1.72K") << "the next price follows the new level";
    // No ad ready, or coins enough: no free level.
    Ads().SetRewardReady(false);
    // The test refreshes the rows itself after the ad's state changes. After the coins change
    // below it only waits, so there the rows must pick up the new balance on their own.
    Win()->RefreshVisible();
    EXPECT_FALSE(Shown(v.btnFree));
    Ads().SetRewardReady(true);
    SetCoins(1e6);
    Ui().Wait(0.3);
    EXPECT_FALSE(Shown(v.btnFree));
    EXPECT_TRUE(v.btnUpgrade->Interactable()) << "the row follows the coins";
    // Epic upgrades never offer it.
    ASSERT_TRUE(Ui().Tap("UpgradeV2Window/btnEpic")) << Ui().LastError();
    EXPECT_FALSE(Shown(RowOf(6)->mItemView->btnFree));
}

TEST_F(UpgradeWindowTest, AtTheTopTheRowShowsMaxAndNoOffer) {
    ASSERT_TRUE(BootFeatures(kTable));
    Ads().SetRewardReady(true);
    SetCoins(0);
    // Puts index 2 at its top level of 2 before the window opens, so no purchase is involved. Two
    // levels of 0.25 give the +50% and the full bar expected below.
    UpgradeOf(2)->mLevel->SetVal(2);
    ASSERT_TRUE(OpenFromMain()) << Ui().LastError();
    UpgradeItemArtView& v = *RowOf(2)->mItemView;
    EXPECT_TRUE(Shown(v.imgOver));
    EXPECT_FALSE(Shown(v.btnUpgrade));
    EXPECT_FALSE(Shown(v.btnFree));
    EXPECT_EQ(v.txtFill->DisplayText(), "+50%");
    EXPECT_FLOAT_EQ(v.imgFill->FillAmount(), 1.0f);
    EXPECT_FALSE(Shown(RowOf(1)->mItemView->imgOver));
}

TEST_F(UpgradeWindowTest, AWorldWithoutCommonUpgradesShowsTheEmptyState) {
    ASSERT_TRUE(BootFeatures(kTable));
    // Two steps forward from world 1 reach world 3, while the table's Common rows belong to worlds
    // 1 and 2.
    FactoryDataMgr::Instance()->NextFactor(true);
    FactoryDataMgr::Instance()->NextFactor(true);  // world 3: no Common row
    AdvanceFrames(2);
    ASSERT_TRUE(OpenFromMain()) << Ui().LastError();
    EXPECT_TRUE(Shown(Win()->mUpgradeArtWin->mEmptyGO));
    EXPECT_FALSE(Shown(Win()->mUpgradeListAdapter));
    EXPECT_EQ(TextOf("UpgradeV2Window", "txtEmpty"), "No upgrades in this world yet");
    ASSERT_TRUE(Ui().Tap("UpgradeV2Window/btnEpic")) << Ui().LastError();
    Ui().Wait(0.1);  // the list shown again is laid out on the next frame
    EXPECT_FALSE(Shown(Win()->mUpgradeArtWin->mEmptyGO));
    EXPECT_EQ(Rows().size(), 2u);
}

TEST_F(UpgradeWindowTest, ALongListMakesRowsOnlyForWhatIsOnScreen) {
    std::string table = kUpgradeColumns;
    // Each row's base price equals its index, and at level 0 the row shows that price unchanged.
    // Price and index can therefore be compared as text at the end of the test.
    for (int i = 1; i <= 50; ++i)
        table += std::to_string(i) + "\t0\tEpic\tUpName_Brand\tUpgrade_Revenue\tUpDesc_Brand\t" + std::to_string(i) +
                 "\t0.1\tRevenue\t10\t5\n";
    ASSERT_TRUE(BootFeatures(table));
    ASSERT_TRUE(OpenFromMain()) << Ui().LastError();
    ASSERT_TRUE(Ui().Tap("UpgradeV2Window/btnEpic")) << Ui().LastError();
    Ui().Wait(0.1);
    UpgradeListAdapter& list = *Win()->mUpgradeListAdapter;
    ASSERT_FALSE(Rows().empty());
    EXPECT_EQ(list.Data().Count(), 50u);
    EXPECT_LE(list.HolderCount(), 6u);
    EXPECT_EQ(Rows().front()->mData->mRefUpgrade->Index, 1);
    for (int i = 0; i < 6; ++i) Ui().Drag({375, 1000}, {375, 300}, 0.2);
    Ui().Wait(1.0);
    EXPECT_GT(Rows().front()->mData->mRefUpgrade->Index, 10) << "scrolled down the list";
    EXPECT_LE(list.HolderCount(), 6u) << "rows are recycled, not made";
    // Reused rows must be fully rebound: a holder now carrying index 14 has to show price 14, not
    // the price of the upgrade it held before.
    for (UpgradeListItemVH* r : Rows())
        EXPECT_EQ(r->mItemView->txtCost->DisplayText(), std::to_string(r->mData->mRefUpgrade->Index));
}

}  // namespace
