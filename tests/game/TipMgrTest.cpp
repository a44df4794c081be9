// Tips: the three timers, the gifts they offer, the tip buttons of the main window and the
// windows a tip opens (each paying once).
#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "economy/CoinMgr.h"
#include "economy/EconomySeams.h"
#include "features/tips/TipBtnView.h"
#include "features/tips/TipMgr.h"
#include "features/tips/TipWindows.h"
#include "framework/D2TableMgr.h"
#include "framework/EventManager.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/scene/Node.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Text.h"
#include "tests/framework/SeamFakes.h"
#include "tests/game/MainScreenFixture.h"

namespace {

// Tests tips from the moment one is offered until its window pays and lets it go. Several cases
// boot the main screen, empty mShowInfos and call RandomGift, RandomGold or RandomGuide directly
// instead of waiting for a countdown. A tip offered that way is appended to mShowInfos, and the
// main window's button picks it up over the next frames, so cases that look at the button advance
// frames first. The tip stays in the list until ReleaseTipInfo or the closing of its window
// removes it.
class TipMgrTest : public MainScreenTest {
protected:
    TipMgr& Tips() { return *TipMgr::Instance(); }
    // Counts by tipType, under which a gold product is a Gift too: one RandomGift and one
    // RandomGold give Shown(TipType::Gift) == 2.
    int Shown(TipType type) {
        return static_cast<int>(std::count_if(Tips().mShowInfos.begin(), Tips().mShowInfos.end(),
                                              [type](const auto& t) { return t->tipType == type; }));
    }
    // Runs the manager alone for `secs` of game time in steps of dt.
    void Tick(float secs, float dt = 0.1f) {
        // The clock moves before each update, so every LogicUpdate sees a full dt. Adding 0.1f
        // repeatedly rounds, so the loop can run a step more or less than secs / dt; checks on the
        // timers need a tolerance of a step or two.
        for (float t = 0.0f; t < secs; t += dt) {
            platform::Time::Advance(dt);
            Tips().LogicUpdate();
        }
    }
};

TEST_F(TipMgrTest, TheStartUpRunsTheTipsAndTheirTablesAreLoaded) {
    ASSERT_TRUE(BootScreen());
    ASSERT_TRUE(TipMgr::IsEnabled);
    EXPECT_FALSE(RefTipGift::cacheMap.Empty());
    EXPECT_FALSE(RefTipGuide::cacheMap.Empty());
}

TEST_F(TipMgrTest, TheFirstGiftIsAlwaysCashLaterOnesHalfTheTime) {
    ASSERT_TRUE(BootScreen());
    // A fixed seed makes the draws below the same on each run, so the count cannot fail by chance
    // on one run and pass on the next.
    platform::Random::InitState(11);
    Tips().RandomGift();
    ASSERT_EQ(Shown(TipType::Gift), 1);
    EXPECT_EQ(Tips().mShowInfos[0]->Gift()->TipGiftType, TipGiftType::Cash);
    EXPECT_FALSE(Tips().firstGift);
    int offered = 0;
    for (int i = 0; i < 400; ++i) {
        // Emptying the list first means Shown() reports this round's gift alone, 0 or 1, and
        // earlier gifts cannot fill the screen and hold back later ones.
        Tips().mShowInfos.clear();
        Tips().RandomGift();
        offered += Shown(TipType::Gift);
    }
    // For 400 even draws the standard deviation is sqrt(400 x 0.5 x 0.5) = 10, so 40 allows four
    // deviations either way: 160 to 240 passes.
    EXPECT_NEAR(offered, 200, 40) << "about half of the later gift timers offer one";
}

TEST_F(TipMgrTest, TwoGiftsOnScreenHoldTheGiftAndGoldTimersAtZero) {
    ASSERT_TRUE(BootScreen());
    Tips().mShowInfos.clear();
    // This counts on firstGift still being set, since a later gift might offer nothing; the
    // assertion on two gifts below catches that.
    Tips().RandomGift();
    Tips().RandomGold();
    ASSERT_EQ(Shown(TipType::Gift), 2);
    // A guide tip arriving during the long wait would become the last entry of mShowInfos, and the
    // release below would then free a guide instead of a gift slot.
    Tips().mGuideCountDown.Stop();
    // 500 seconds is well past the 180 second gold interval, so a gold timer that kept running
    // would have fired by now.
    Tick(500.0f);
    EXPECT_EQ(Shown(TipType::Gift), 2) << "no third gift while two are shown";
    EXPECT_EQ(Tips().mGiftCountDown._mCurTime, 0.0f);
    EXPECT_EQ(Tips().mGoldCountDown._mCurTime, 0.0f);
    // A slot frees: both timers run again, from zero.
    Tips().ReleaseTipInfo(Tips().mShowInfos.back().get());
    // Ten seconds is short of the gold interval, so the timers are read on their way up; 0.2
    // covers two steps of rounding.
    Tick(10.0f);
    EXPECT_NEAR(Tips().mGiftCountDown._mCurTime, 10.0f, 0.2f);
    EXPECT_NEAR(Tips().mGoldCountDown._mCurTime, 10.0f, 0.2f);
    EXPECT_EQ(Shown(TipType::Gift), 1);
}

TEST_F(TipMgrTest, AGuideTypeWaitsItsTimeBeforeItIsOfferedAgain) {
    ASSERT_TRUE(BootScreen());
    const RefTipGuide* row = RefTipGuide::cacheMap.begin()->row.get();
    // The waits below, 299 and then 1.5 seconds, straddle a limit of 300. If the table changes
    // this row's Time, the test stops here instead of failing obscurely later.
    ASSERT_EQ(row->Time, 300.0f);
    EXPECT_TRUE(Tips().CanGuideShow(*row));
    Tips().UseGuide(*row);
    EXPECT_FALSE(Tips().CanGuideShow(*row));
    AdvanceSeconds(299.0);
    EXPECT_FALSE(Tips().CanGuideShow(*row));
    AdvanceSeconds(1.5);
    EXPECT_TRUE(Tips().CanGuideShow(*row));
}

TEST_F(TipMgrTest, TheGoldProductUpgradeShortensTheGoldInterval) {
    ASSERT_TRUE(BootScreen());
    // Answers for GoldProduct alone, so an interval computed from another profit type would stay
    // at 180 and fail the later rounds.
    struct Gold : ProfitBonuses {
        float value = 0.0f;
        float UpgradeProfit(ProfitType t, int) const override { return t == ProfitType::GoldProduct ? value : 0.0f; }
    } gold;
    // The seam holds a pointer to gold, so gold must be declared first: locals are destroyed in
    // reverse order, and the seam goes before the object it points to.
    ScopedSeam<ProfitBonuses> installed(&gold);
    for (const auto& [profit, interval] : {std::pair{0.0f, 180.0f}, {1.0f, 130.0f}, {0.5f, 155.0f}}) {
        gold.value = profit;
        platform::LogCapture log;
        // The interval is worked out when a gold tip is offered, so each new bonus needs another
        // call before mTargetTime shows it.
        Tips().RandomGold();
        EXPECT_FLOAT_EQ(Tips().mGoldCountDown.mTargetTime, interval) << profit;
    }
}

TEST_F(TipMgrTest, AGiftTipShowsAButtonWhoseWindowPaysOnceAndReleasesTheTip) {
    ASSERT_TRUE(BootScreen());
    // Rewards are sized by income, and a fresh game has none until a floor opens; without this the
    // reward check below would see nothing to pay.
    OpenFloors(1);
    Ui().Wait(0.5);
    Tips().mShowInfos.clear();
    Tips().RandomGift();
    AdvanceFrames(2);
    ASSERT_TRUE(Visible("MainWindow", "TipBtn"));
    ASSERT_TRUE(Ui().Tap("MainWindow/TipBtn/btnMain")) << Ui().LastError();
    EXPECT_FALSE(Visible("MainWindow", "TipBtn")) << "a tip is used once";
    ASSERT_TRUE(IsOpen("TipGiftWindow"));
    // Copied now because the window is closed by the time the balance is compared.
    const double reward = TipGiftWindow::Instance()->reward;
    EXPECT_GT(reward, 0.0);
    EXPECT_FALSE(Visible("TipGiftWindow", "btnClaim")) << "the plain claim waits two seconds";
    Ui().Wait(TipGiftWindow::kClaimDelay + 0.1);
    const double before = Coins();
    ASSERT_TRUE(Ui().Tap("TipGiftWindow/btnClaim")) << Ui().LastError();
    // Called directly, without a tap, and before any wait, so the second press lands while the
    // first one's closing is still under way.
    TipGiftWindow::Instance()->OnClaim();  // a second press (the closing window) pays nothing
    Ui().Wait(0.5);
    // A second payment would leave before + 2 x reward here.
    EXPECT_DOUBLE_EQ(Coins(), before + reward);
    EXPECT_FALSE(IsOpen("TipGiftWindow"));
    EXPECT_EQ(Shown(TipType::Gift), 0) << "closing released the tip";
}

// The tip button shows the glyph of what it offers (cash, a gold product, the feature a
// guide tip points at), not one gift for all: each tip of the stack in turn.
TEST_F(TipMgrTest, TipButtonsShowTheGlyphOfTheirKind) {
    namespace icons = platform::icons;
    const std::map<std::string, std::string> glyphOf{
        {"Tip_Cash", icons::kCoin},    {"Tip_Gold", icons::kCube},          {"Tip_Research", icons::kLabs},
        {"Tip_Mission", icons::kTasks}, {"Tip_Achievement", icons::kTrophy}, {"Tip_Shop", icons::kShop},
        {"Tip_Spin", icons::kSpin}};
    ASSERT_TRUE(BootScreen());
    Tips().mShowInfos.clear();
    Tips().RandomGift();
    Tips().RandomGold();
    // The three calls give one tip of each kind: the first gift is cash, the gold tip a product,
    // and the guide one of the remaining icons in the map.
    Tips().RandomGuide();
    AdvanceFrames(2);
    MainWindow* w = MainWindow::Instance();
    ASSERT_EQ(w->mTipViewList.size(), 1u);
    auto* view = static_cast<TipBtnView*>(w->mTipViewList.front().get());
    std::set<std::string> shown;
    for (const auto& tip : Tips().mShowInfos) {
        // Showing each tip by its ID walks the stack without using tips up or opening their
        // windows.
        view->Show(tip->mTipID);
        SCOPED_TRACE(tip->TipIcon);
        // Checked first because at() throws on a missing key; an icon new to the table then fails
        // with its name in the trace.
        ASSERT_TRUE(glyphOf.count(tip->TipIcon));
        platform::Node* mark = view->mArt->imgIcon->node()->FindChild("Mark");
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark->GetComponent<platform::Text>()->String(), glyphOf.at(tip->TipIcon));
        shown.insert(mark->GetComponent<platform::Text>()->String());
    }
    // The set merges equal glyphs, so one glyph shared by two tips would leave fewer than three.
    EXPECT_EQ(shown.size(), 3u) << "three kinds of tip, three glyphs";
}

TEST_F(TipMgrTest, TheGiftWindowOffersTenTimesOnlyWhileARewardedAdIsReady) {
    ASSERT_TRUE(BootScreen());
    OpenFloors(1);
    Ui().Wait(0.5);
    Tips().mShowInfos.clear();
    // Must come before the window opens, so that its first state is the one without an ad.
    Ads().SetRewardReady(false);
    Tips().RandomGift();
    AdvanceFrames(2);
    ASSERT_TRUE(Ui().Tap("MainWindow/TipBtn/btnMain")) << Ui().LastError();
    ASSERT_TRUE(IsOpen("TipGiftWindow"));
    EXPECT_FALSE(Visible("TipGiftWindow", "btnAD")) << "no ×10 with no ad to show";
    // The ad becomes ready while the window is already open, so the button has to follow the
    // change and not just the state at opening.
    Ads().LoadReward();
    AdvanceFrames(2);
    EXPECT_TRUE(Visible("TipGiftWindow", "btnAD"));
    EXPECT_EQ(TextOf("TipGiftWindow", "txtAdMul"), "×10");
}

// Tips stack on one button with a count: the oldest shows, using it brings the next, a tip
// its manager let go meanwhile is passed over, and the badge goes with the last but one.
TEST_F(TipMgrTest, TipsStackOnOneButtonWithACount) {
    ASSERT_TRUE(BootScreen());
    Tips().mShowInfos.clear();
    Tips().RandomGift();
    Tips().RandomGold();
    Tips().RandomGuide();
    AdvanceFrames(2);
    MainWindow* w = MainWindow::Instance();
    ASSERT_EQ(w->mTipViewList.size(), 1u) << "one button, not one a tip";
    ASSERT_EQ(Tips().mShowInfos.size(), 3u);
    // The IDs are copied because releasing and using tips below shrinks mShowInfos and shifts its
    // entries.
    std::vector<int> ids;
    for (const auto& tip : Tips().mShowInfos) ids.push_back(tip->mTipID);
    auto* view = static_cast<TipBtnView*>(w->mTipViewList.front().get());
    // A hidden badge reads as an empty string, so one comparison checks both that the badge is
    // shown and what it says.
    auto count = [&] { return view->mArt->mCount->ActiveSelf() ? view->mArt->txtCount->String() : std::string(); };
    EXPECT_TRUE(view->Button()->ActiveSelf());
    EXPECT_EQ(view->mTipID, ids[0]) << "the oldest first";
    EXPECT_EQ(count(), "3");

    // The second tip goes away unused (its window released it elsewhere).
    ASSERT_TRUE(Tips().ReleaseTipInfo(Tips().TipInfoOfID(ids[1])));
    view->OnClick();
    // Closing the window the click opened ends the first tip; the other names cover the windows
    // that other kinds of tip open.
    for (const char* win : {"TipGiftWindow", "TipGoldItemWindow", "TipGuideWindow", "TipNewsWindow"})
        WindowMgr::Instance().CloseWindow(win);
    AdvanceFrames(30);
    EXPECT_TRUE(view->Button()->ActiveSelf());
    EXPECT_EQ(view->mTipID, ids[2]) << "the released tip is passed over";
    EXPECT_EQ(count(), "") << "one tip left: no badge";

    // A tip offered while one shows waits behind it.
    Tips().mShowInfos.push_back(std::make_unique<TipInfo>(TipInfo{9999, TipType::Gift, {}, true,
                                                                  RefTipGift::cacheMap.begin()->row.get(), {}}));
    // The tip is put in the manager's list by hand first, because the button finds a tip by its ID
    // there and passes over one it cannot find. The count is then ids[2] plus 9999.
    MainWindow::OfferTip(9999);
    EXPECT_EQ(w->mTipViewList.size(), 1u);
    EXPECT_EQ(view->mTipID, ids[2]);
    EXPECT_EQ(count(), "2");
}

TEST_F(TipMgrTest, TipRowsOfAnUnknownTypeAreReportedAndSkipped) {
    platform::LogCapture log;
    // Starts from an empty table so that the count below covers just the rows of this text.
    RefTipGift::cacheMap.Clear();
    // A title line, a line of column names, then the rows from the third line on, which fits the 2
    // and 3 passed to the loader. Row 1 has a known type and row 2 does not.
    const std::string table = "Gift tips\nIndex\tTipGiftType\tIconStr\tDesc\n1\tCash\tA\tB\n2\tCandy\tA\tB\n";
    D2TableMgr::LoadByTable(RefTipGift::cacheMap, D2TableMgr::LoadTableByText("refdata/tipgift", table, 2, 3));
    EXPECT_EQ(RefTipGift::cacheMap.Count(), 1u);
    const std::vector<std::string> errors = log.Texts(platform::LogLevel::Error);
    // errors[0] is read next, so an empty list has to end the test here.
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("Candy"), std::string::npos) << errors[0];
    for (const std::string& e : errors) EXPECT_NE(e.find("RefTipGift"), std::string::npos) << e;
}

}  // namespace
