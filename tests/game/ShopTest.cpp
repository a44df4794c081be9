// The shop: what each kind of item costs and gives, its daily limits and bad rows, and the
// window a player buys through.

#include "ads/NoAdMgr.h"
#include "economy/BufferMgr.h"
#include "economy/EconomyEvents.h"
#include "features/FeatureEvents.h"
#include "features/shop/ShopMgr.h"
#include "features/shop/ShopV2Window.h"
#include "framework/EventManager.h"
#include "framework/ScriptLocalization.h"
#include "framework/Util.h"
#include "platform/ui/RectTransform.h"
#include "tests/framework/SeamFakes.h"
#include "tests/game/RewardFeatureFixture.h"

namespace {

// Buys shop items directly and through the shop window, and checks the effect on balances, profit
// buffs, daily counts, ad requests and tips. The fixture boots a game with one floor open, because
// time rewards are multiples of the income, and sorts every purchase event into bought or refused
// by item id. Tests run on the shipped items unless UseRows loads tab-separated rows in this
// column order and rebuilds ShopMgr; items are looked up after that. The window tests read the
// item views, which show the same ShopItemInfo data that Buy works on.
constexpr const char* kColumns = "ItemId\tCostType\tRewardType\tCost\tCostParam\tValue\tValueParam\tIconStr\tDesc";

class ShopTest : public RewardFeatureTest {
protected:
    void SetUp() override {
        RewardFeatureTest::SetUp();
        ASSERT_TRUE(BootGame());
        OpenFloors(1);
        // With no income every time reward would be 0 coins, and the checks on coins could not
        // tell a paid reward from a missing one.
        ASSERT_GT(Income(), 0.0);
        mSub = EventManager::Subscribe<LGEventShopBuyItem>([this](const LGEventShopBuyItem& e) {
            (e.mIsSuccess ? bought : refused).push_back(e.mItemID);
        });
    }
    // The shop rebuilt over rows of the test's own.
    void UseRows(const std::string& rows) {
        // The rows go in before Create, which builds the items from them and logs the bad ones; a
        // test that counts those errors must start its log capture before calling this.
        LoadRows(RefShop::cacheMap, kColumns, rows);
        ShopMgr::Create();
    }
    ShopItemInfo& Item(int id) {
        // The id must be among the loaded rows. ASSERT macros cannot be used in a function that
        // returns a value, so the check is an EXPECT.
        ShopItemInfo* info = ShopMgr::Instance()->ShopInfoOfID(id);
        EXPECT_NE(info, nullptr) << id;
        return *info;
    }
    void NextDay() { Clock().Advance(24 * 3600.0); }

    std::vector<int> bought, refused;

private:
    // Declared after the two vectors its callback fills, so it is destroyed before them.
    platform::Subscription mSub;
};

// Each kind of the shipped shop once: what it takes and what it gives.
TEST_F(ShopTest, EachShippedItemTakesItsPriceAndGivesItsReward) {
    // The three diamond items cost 30 + 50 + 300 = 380, which leaves 620. That would pay for item
    // 6 again, so its later refusal comes from owning it and not from the balance.
    CoinMgr::Instance()->AddDiamond(1000);
    // Read once, before any boost is bought; all the expected coin amounts are worked out from
    // this one figure.
    const double income = Income();
    struct Case {
        int id;
        double coins, diamonds;  // change of the balances
        BuffType buff;
        double buffSecs;         // time added to that profit buff, -1: made permanent
    };
    const Case cases[] = {
        {1, income * 600, 0, BuffType::Profit_2, 0},          // free, ten minutes of income
        {2, income * 1800, 0, BuffType::Profit_2, 0},         // by ad, half an hour
        {3, income * 120 * 60, -30, BuffType::Profit_2, 0},   // diamonds, two hours (minutes)
        {4, 0, 0, BuffType::Profit_2, 300},                   // by ad, x2 for five minutes
        {5, 0, -50, BuffType::Profit_5, 900},                 // diamonds, x5 for fifteen minutes
        {6, 0, -300, BuffType::Profit_2, -1},                 // diamonds, x2 for ever
    };
    RecordedTips tips;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const double coins = Coins(), diamonds = Diamonds();
        // Items 4 and 6 act on the same Profit_2 buff, so the time left is taken before each
        // purchase and only what was added is compared.
        const double buffLeft = BufferMgr::Instance()->QueryProfitMultiTimeOfType(c.buff);
        Item(c.id).Buy();
        // The tolerance is relative, one part in 1e9 of the reward, but never below 1e-9, so items
        // that give no coins are still compared with a usable margin.
        EXPECT_NEAR(Coins() - coins, c.coins, 1e-9 * std::max(1.0, c.coins));
        EXPECT_DOUBLE_EQ(Diamonds() - diamonds, c.diamonds);
        BuffInfo& buff = BufferMgr::Instance()->BuffOfType(c.buff);
        // A buffSecs of 0 means the item gives no boost, and the buff is then not checked.
        if (c.buffSecs < 0) {
            EXPECT_TRUE(buff.IsForever());
        } else if (c.buffSecs > 0) {
            EXPECT_NEAR(BufferMgr::Instance()->QueryProfitMultiTimeOfType(c.buff) - buffLeft, c.buffSecs, 1.0);
        }
    }
    EXPECT_EQ(bought, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(tips.texts, (std::vector<std::string>{"Get " + Util::ShortStr(income * 600) + " Cash!",
                                                    "Get " + Util::ShortStr(income * 1800) + " Cash!",
                                                    "Get " + Util::ShortStr(income * 7200) + " Cash!", "Profit X2!",
                                                    "Profit X5!", "Profit X2!"}));
    // The permanent boost is not sold twice.
    const double diamonds = Diamonds();
    EXPECT_EQ(Item(6).Refusal(), ShopRefusal::AlreadyOwned);
    Item(6).Buy();
    EXPECT_EQ(Diamonds(), diamonds);
    EXPECT_EQ(refused, (std::vector<int>{6}));
}

TEST_F(ShopTest, ItemsPricedNoneOrCoinAreNeverSoldNotEvenWithAFreePurchase) {
    // The fifth field, CostParam, is the daily limit, and "-" stands for none. Row 3 is therefore
    // free, unlimited and worth 5 diamonds a time.
    UseRows("1\tNone\tTimeWarp\t0\t-\t600\t-\tx\tx\n"
            "2\tCoin\tTimeWarp\t10\t-\t600\t-\tx\tx\n"
            "3\tFree\tDiamond\t0\t-\t5\t-\tx\tx\n");
    for (int id : {1, 2}) {
        SCOPED_TRACE(id);
        ShopItemInfo& item = Item(id);
        item.SetFreeNum(3);
        const double coins = Coins();
        // Three free purchases are granted above, yet the item stays locked: the cost type decides
        // before any grant is looked at.
        EXPECT_FALSE(item.mCanUnlocked());
        item.Buy();
        EXPECT_EQ(Coins(), coins);
        EXPECT_EQ(item.mKeyItemFreeNum->Val(), 3) << "the free purchase is not used";
    }
    EXPECT_EQ(refused, (std::vector<int>{1, 2}));
    // A free item without a limit sells without end; a granted free purchase goes first.
    ShopItemInfo& diamonds = Item(3);
    diamonds.SetFreeNum(1);
    // Twelve purchases of 5 diamonds make 60. The first uses up the granted one, and the other
    // eleven leave that count at 0 instead of taking it below.
    for (int i = 0; i < 12; ++i) diamonds.Buy();
    EXPECT_DOUBLE_EQ(Diamonds(), 60.0);
    EXPECT_EQ(diamonds.mKeyItemFreeNum->Val(), 0);
    EXPECT_EQ(diamonds.mNumOfDay(), 0) << "no limit, nothing counted";
}

TEST_F(ShopTest, ADiamondItemShortOfDiamondsTakesNothing) {
    // One short of the 30 diamonds that item 3 costs, the highest balance that must still be
    // refused.
    CoinMgr::Instance()->AddDiamond(29);
    RecordedTips tips;
    const double coins = Coins();
    EXPECT_EQ(Item(3).Refusal(), ShopRefusal::NoDiamonds);
    Item(3).Buy();
    EXPECT_EQ(Coins(), coins);
    EXPECT_DOUBLE_EQ(Diamonds(), 29.0);
    // Refusal only answers the question and raises no event, so the single entry comes from Buy.
    EXPECT_EQ(refused, (std::vector<int>{3}));
    EXPECT_EQ(tips.texts, (std::vector<std::string>{"Buy Fail!"}));
}

// An advertisement item with a limit of 3: the count rises when the ad is asked for, so an
// abandoned ad uses its place; with no ad ready nothing is asked and nothing counted.
TEST_F(ShopTest, AdItemsCountWhenTheAdIsAskedFor) {
    // CostParam 3 is the daily limit and Value 60 pays a minute of income.
    UseRows("7\tAD\tTimeWarp\t0\t3\t60\t-\tx\tx\n");
    ShopItemInfo& item = Item(7);
    Ads().SetRewardReady(false);
    item.Buy();
    EXPECT_EQ(item.mNumOfDay(), 0);
    EXPECT_TRUE(Ads().RewardRequests().empty());

    Ads().SetRewardReady(true);
    // Hold keeps the requested ad open until the test ends it, here with FailPending.
    Ads().SetRewardOutcome(platform::ScriptedAdService::Outcome::Hold);
    item.Buy();
    ASSERT_TRUE(Ads().FailPending());  // abandoned
    EXPECT_EQ(item.mNumOfDay(), 1);
    Ads().SetRewardOutcome(platform::ScriptedAdService::Outcome::Complete);
    const double coins = Coins();
    item.Buy();
    item.Buy();
    // One abandoned ad and two completed ones fill the limit of 3, though only the completed two
    // pay, 60 seconds of income each.
    EXPECT_EQ(item.mNumOfDay(), 3);
    EXPECT_NEAR(Coins() - coins, 2 * Income() * 60, 1e-9 * Coins());
    EXPECT_EQ(Ads().RewardRequests(), (std::vector<std::string>(3, "CommonAD_ShopBuyItem")));
    EXPECT_EQ(item.Refusal(), ShopRefusal::DailyLimit);
    item.Buy();
    // The limit is checked before the ad is requested, so a fourth attempt shows no ad at all.
    EXPECT_EQ(Ads().RewardRequests().size(), 3u);
    EXPECT_EQ(bought, (std::vector<int>{7, 7}));
}

// The limits of a day: back the next calendar day, not when the clock is set back, and a
// stored count that is not sound reads as something sound.
TEST_F(ShopTest, DailyLimitsComeBackOnTheNextDayAndNotWhenTheClockGoesBack) {
    // The same item object is used throughout without rebuilding the shop, so a change of day has
    // to be noticed when the count is read.
    ShopItemInfo& free = Item(1);  // one a day
    ASSERT_EQ(free.mDayLimit(), 1);
    free.Buy();
    EXPECT_EQ(free.Refusal(), ShopRefusal::DailyLimit);

    Clock().Advance(-3 * 3600.0 - 12 * 3600.0);  // the day before, 21:00
    EXPECT_EQ(free.mNumOfDay(), 1) << "a clock set back keeps today's count";
    EXPECT_EQ(free.Refusal(), ShopRefusal::DailyLimit);
    free.Buy();
    EXPECT_EQ(bought, (std::vector<int>{1}));

    // Both moves together leave the clock only 12 hours past its start. The limit follows the
    // calendar date and not 24 hours since the purchase.
    Clock().Advance(15 * 3600.0 + 12 * 3600.0);  // the next day, noon
    EXPECT_EQ(free.mNumOfDay(), 0);
    EXPECT_TRUE(free.mCanUnlocked());
    free.Buy();
    EXPECT_EQ(bought, (std::vector<int>{1, 1}));
}

TEST_F(ShopTest, AStoredCountFromTheFutureHoldsAndANegativeOneReadsZero) {
    struct Case {
        const char* stored;
        int count;
        bool canBuy;
        int warnings;
    };
    // A stored count is a date, two underscores and a number. The item allows five a day, so a 5
    // that still holds blocks it. Text that cannot be read as a date and count gives 0 without a
    // warning, like a day that has passed.
    const Case cases[] = {
        {"2026_01_05__5", 5, false, 1},  // a later day than today (the clock was set back)
        {"2026_01_01__-7", 0, true, 1},  // today, negative
        {"2025_12_31__5", 0, true, 0},   // yesterday
        {"garbage", 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Store().SetString("Shop_2_NumOfDay", c.stored);
        ShopMgr::Create();
        // Started after Create, so the warnings counted here are those given when the count is
        // read; the three reads below must share one.
        platform::LogCapture log;
        ShopItemInfo& item = Item(2);  // by ad, five a day
        for (int read = 0; read < 3; ++read) EXPECT_EQ(item.mNumOfDay(), c.count);
        EXPECT_EQ(item.mCanUnlocked(), c.canBuy);
        EXPECT_EQ(LinesWith(log, platform::LogLevel::Warning, "Shop_2_NumOfDay"), c.warnings) << "said once";
    }
}

TEST_F(ShopTest, RowsTheShopCannotSellLogOneLineEachAndNeverSell) {
    platform::LogCapture log;
    UseRows("1\tGold\tTimeWarp\t0\t-\t600\t-\tx\tx\n"       // line 3: unknown cost type
            "2\tFree\tJackpot\t0\t-\t600\t-\tx\tx\n"        // line 4: unknown reward
            "3\tDiamond\tSmallBox\t5\t-\t1\t-\tx\tx\n"      // line 5: a reward the shop does not give
            "4\tDiamond\tTimeWarp\t-50\t-\t600\t-\tx\tx\n"  // line 6: a price that would pay the buyer
            "5\tFree\tTimeWarp\t0\t-\t-600\t-\tx\tx\n"      // line 7: a negative amount
            "6\tFree\tTimeWarp\t0\t-\t600\t-\tx\tx\n");     // line 8: fine
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 5);
    for (int line = 3; line <= 7; ++line)
        EXPECT_EQ(LinesWith(log, platform::LogLevel::Error, "第" + std::to_string(line) + "行"), 1) << line;
    // Bad rows stay in the dictionary as items that cannot be bought, so looking them up by id
    // still works.
    ASSERT_EQ(ShopMgr::Instance()->mItemInfoDic.size(), 6u) << "the rows after a bad one still load";
    // Enough for the 5 diamonds item 3 asks, so a short balance cannot be what stops it.
    CoinMgr::Instance()->AddDiamond(100);
    for (int id = 1; id <= 5; ++id) {
        SCOPED_TRACE(id);
        const double coins = Coins(), diamonds = Diamonds();
        EXPECT_FALSE(Item(id).mCanUnlocked());
        Item(id).Buy();
        EXPECT_EQ(Coins(), coins);
        EXPECT_EQ(Diamonds(), diamonds);
    }
    EXPECT_TRUE(Item(6).mCanUnlocked());
    // Items 1, 4, 5 and 6 are TimeWarp rows. A bad cost type, price or amount does not take an
    // item out of its kind.
    EXPECT_EQ(ShopMgr::Instance()->GetTypeList(RewardType::TimeWarp).size(), 4u) << "an unknown reward is no kind";
}

TEST_F(ShopTest, DescriptionsAndListsFollowTheRewardKinds) {
    ShopMgr* shop = ShopMgr::Instance();
    EXPECT_EQ(Item(4).mDesc(), "5m");   // 300 s boost
    EXPECT_EQ(Item(5).mDesc(), "15m");  // 900 s boost
    EXPECT_EQ(Item(1).mDesc(), "-");
    EXPECT_EQ(Item(6).mDesc(), "-");
    shop->mShopDescCb = [](const ShopItemInfo& i) { return "item " + std::to_string(i.ItemId()); };
    EXPECT_EQ(Item(1).mDesc(), "item 1");
    // Item 5 is a boost as well, so the first item of the kind is returned; a kind with no items
    // gives null.
    EXPECT_EQ(shop->SingleOfRewardType(RewardType::Boost), &Item(4));
    EXPECT_EQ(shop->SingleOfRewardType(RewardType::Diamond), nullptr);
    // Items 1 and 2 hold seconds and item 3 minutes, two separate kinds that the list joins in id
    // order.
    const RewardType time[] = {RewardType::TimeWarp, RewardType::TimeWarpMinutes};
    EXPECT_EQ(shop->GetTypesList(time), (std::vector<ShopItemInfo*>{&Item(1), &Item(2), &Item(3)}));
    // A registered reward callback takes the reward over.
    int calls = 0;
    // Adding up ids instead of counting calls shows in one number that the callback ran once and
    // was given item 1.
    shop->RegShopItemTypeCB(RewardType::TimeWarp, [&](ShopItemInfo& i) { calls += i.ItemId(); });
    const double coins = Coins();
    Item(1).Buy();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(bought, (std::vector<int>{1}));
}

// ---- the window ----

TEST_F(ShopTest, TheMainWindowOpensTheShopWithItsTwoSections) {
    ASSERT_TRUE(Visible("MainWindow", "btnShop"));
    ASSERT_TRUE(Ui().Tap("MainWindow/btnShop")) << Ui().LastError();
    Ui().Wait(0.5);
    ASSERT_TRUE(IsOpen("ShopV2Window"));
    ShopV2Window* w = ShopV2Window::Instance();
    ASSERT_EQ(w->mTimeViewList.size(), 3u);
    ASSERT_EQ(w->mBoostViewList.size(), 3u);
    EXPECT_FALSE(w->mShopArtWin->timeItem->node()->ActiveSelf()) << "the templates stay hidden";
    const double income = Income();
    struct Row {
        ShopItemView* view;
        std::string title, mul, limit;
        bool free, ad, diamond;
    };
    // The limit text is purchases left over purchases allowed, so a fresh "1/1" turns to "0/1"
    // once bought. An empty string means the item has no limit and its label is hidden.
    const Row rows[] = {
        {w->mTimeViewList[0].get(), Util::ShortStr(income * 600), "10 min of income", "1/1", true, false, false},
        {w->mTimeViewList[1].get(), Util::ShortStr(income * 1800), "30 min of income", "5/5", false, true, false},
        {w->mTimeViewList[2].get(), Util::ShortStr(income * 7200), "2 hours of income", "", false, false, true},
        {w->mBoostViewList[0].get(), "5 minutes", "×2", "5/5", false, true, false},
        {w->mBoostViewList[1].get(), "15 minutes", "×5", "", false, false, true},
        {w->mBoostViewList[2].get(), "Forever", "×2", "", false, false, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.title);
        ShopItemArtView* a = r.view->mArt;
        EXPECT_TRUE(a->node()->ActiveInHierarchy());
        EXPECT_EQ(a->txtTitle->DisplayText(), r.title);
        EXPECT_EQ(a->txtMul->DisplayText(), r.mul);
        EXPECT_EQ(a->goLimit->ActiveSelf(), !r.limit.empty());
        if (!r.limit.empty()) {
            EXPECT_EQ(a->txtLimit->DisplayText(), r.limit);
        }
        EXPECT_EQ(a->goCostFree->ActiveSelf(), r.free);
        EXPECT_EQ(a->goCostAD->ActiveSelf(), r.ad);
        EXPECT_EQ(a->goCostDiamond->ActiveSelf(), r.diamond);
        // The cost text is filled in for free and ad items too, even though their diamond price
        // tag is hidden.
        EXPECT_EQ(a->txtCost->DisplayText(), std::to_string(r.view->mShopItemInfo->mRefShop.Cost));
    }
    // Views sit one below the other.
    auto y = [](ShopItemView* v) { return v->mArt->node()->GetComponent<platform::RectTransform>()->AnchoredPosition().y; };
    // y rises from one view to the next, and the boost section starts after the last time item.
    EXPECT_LT(y(w->mTimeViewList[0].get()), y(w->mTimeViewList[1].get()));
    EXPECT_LT(y(w->mTimeViewList[2].get()), y(w->mBoostViewList[0].get()));
    ASSERT_TRUE(Ui().TapToClose("ShopV2Window", "ShopV2Window/btnClose")) << Ui().LastError();
}

TEST_F(ShopTest, BuyingFromTheWindowPaysOnceFliesTheCoinsAndTellsWhyItRefuses) {
    ASSERT_TRUE(Ui().Tap("MainWindow/btnShop")) << Ui().LastError();
    Ui().Wait(0.5);
    ShopV2Window* w = ShopV2Window::Instance();
    int coinFlies = 0;
    auto flies = EventManager::Subscribe<LGCoinFly>([&](const LGCoinFly& e) {
        // Only bursts of exactly 20 coins count, so a burst of another currency or size would
        // leave the counter at 0 and fail the check.
        if (e.mCurrencyType == CurrencyType::Coin && e.mCount == 20) ++coinFlies;
    });
    RecordedTips tips;
    const double coins = Coins();
    const double expected = Income() * 600;
    ASSERT_TRUE(Ui().Tap("ShopV2Window/bg/Item/button")) << Ui().LastError();  // the free ten minutes
    EXPECT_NEAR(Coins() - coins, expected, 1e-9 * expected);
    EXPECT_EQ(coinFlies, 1);
    EXPECT_EQ(w->mTimeViewList[0]->mArt->txtLimit->DisplayText(), "0/1") << "refreshed after the purchase";
    Ui().Wait(0.3);
    ASSERT_TRUE(Ui().Tap("ShopV2Window/bg/Item/button")) << Ui().LastError();
    EXPECT_NEAR(Coins() - coins, expected, 1e-9 * expected) << "one a day";
    // The diamond items without diamonds, then the daily limit.
    ShopItemView* twoHours = w->mTimeViewList[2].get();
    // Clicked directly on the view, with no diamonds earned in this test. The window names the
    // reason for a refusal, where Buy called on the item itself gives just "Buy Fail!".
    twoHours->OnClick();
    EXPECT_EQ(tips.texts, (std::vector<std::string>{"Get " + Util::ShortStr(expected) + " Cash!", "Come back tomorrow!",
                                                    "Not much diamonds"}));
    EXPECT_EQ(coinFlies, 1);
}

TEST_F(ShopTest, AnAdThatIsAbandonedFliesNothing) {
    ASSERT_TRUE(Ui().Tap("MainWindow/btnShop")) << Ui().LastError();
    Ui().Wait(0.5);
    int flies = 0;
    auto sub = EventManager::Subscribe<LGCoinFly>([&](const LGCoinFly&) { ++flies; });
    // The held ad lets the test look between the click and the outcome: nothing may fly while the
    // ad is still open, nor after it fails.
    Ads().SetRewardOutcome(platform::ScriptedAdService::Outcome::Hold);
    const double coins = Coins();
    ShopV2Window::Instance()->mTimeViewList[1]->OnClick();  // half an hour by ad
    EXPECT_EQ(flies, 0);
    ASSERT_TRUE(Ads().FailPending());
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(flies, 0);
    Ads().SetRewardOutcome(platform::ScriptedAdService::Outcome::Complete);
    // The abandoned ad used one of the five places of the day, so the item can still be bought.
    ShopV2Window::Instance()->mTimeViewList[1]->OnClick();
    EXPECT_EQ(flies, 1);
    EXPECT_NEAR(Coins() - coins, Income() * 1800, 1e-9 * Coins());
}

}  // namespace
