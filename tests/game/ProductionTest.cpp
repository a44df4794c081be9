// The production loop of the factory view on the real templates: work cycles posed by
// time, the dissolve of the item being made, products flying to the stack, coins to the pot.

#include <cmath>
#include <vector>

#include "economy/BufferMgr.h"
#include "economy/CoinMgr.h"
#include "economy/EconomyEvents.h"
#include "framework/EventManager.h"
#include "framework/Util.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"
#include "tests/game/FactoryViewFixture.h"
#include "world/FxEarnProxy.h"
#include "world/Product.h"
#include "world/WorldEvents.h"

namespace {

class ProductionTest : public FactoryViewTest {};

TEST_F(ProductionTest, FreshGameShowsNoFloorUntilTheFreeFirstUnlock) {
    ASSERT_TRUE(BootView());
    ASSERT_NE(View(), nullptr);
    EXPECT_TRUE(View()->mFloorViews.empty());
    FloorInfo* first = FloorModel(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->mUnlockCost(), 0.0);
    EXPECT_TRUE(first->TryUnlock());
    ASSERT_EQ(View()->mFloorViews.size(), 1u);
    EXPECT_EQ(View()->mFloorViews[0]->FloorNum(), 1);
    EXPECT_TRUE(View()->mFloorViews[0]->node()->ActiveInHierarchy());
}

// The first product of a level-1 floor needs 6 cycles of 3.6 s of animation time at 1.25 x
// the speed factor: 17.28 s at speed 1, 8.64 s with the x2 boost.
TEST_F(ProductionTest, FirstProductLandsAfterSixCyclesScaledBySpeed) {
    struct Case {
        bool boost;
        double seconds;
    };
    for (const Case c : {Case{false, 17.28}, Case{true, 8.64}}) {
        SCOPED_TRACE(c.boost ? "boost" : "speed 1");
        TearDown();
        SetUp();
        ASSERT_TRUE(BootView());
        OpenFloors(1);
        if (c.boost) BufferMgr::Instance()->OpenBoost();
        const double took = SecondsUntilPotAbove(0.0, 30.0);
        // One frame of slack per cycle: a cycle ends on the first frame at or past its end.
        EXPECT_GE(took, c.seconds - 1e-3);
        EXPECT_LE(took, c.seconds + 7.0 / 60.0);
        EXPECT_EQ(CurInfo()->mCoin(), FloorModel(1)->mUnitPrice());
        EXPECT_EQ(FloorView(1)->mProductNum, 1);
    }
}

// The income base that sizes every reward is what the floor really makes at each level band
// (within the frame the view rounds each cycle up to).
TEST_F(ProductionTest, CyclesPerProductFallAsTheLevelRisesAndAreTheIncomeBase) {
    ASSERT_TRUE(BootView());
    OpenFloors(1);
    FloorInfo* model = FloorModel(1);
    Floor* view = FloorView(1);
    ASSERT_NE(view, nullptr);
    struct Case {
        int level;
        int cycles;
    };
    const Case cases[] = {{1, 6}, {4, 6}, {5, 5}, {9, 5}, {10, 4}, {15, 3}, {20, 2}, {24, 2}, {25, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        model->KeyLV().SetVal(c.level);
        view->mCurHitNum = 0;
        view->mAnimTime = 0.0f;
        view->SetHitTarget();
        EXPECT_EQ(view->mTargetHitNum, c.cycles);
        EXPECT_FLOAT_EQ(view->mProductMatOffsetOnceVal, 4.0f / static_cast<float>(c.cycles));
        const double pot = CurInfo()->mCoin();
        const double took = SecondsUntilPotAbove(pot, 20.0);
        EXPECT_NEAR(took, c.cycles * 3.6 / 1.25, c.cycles * 2.0 / 60.0);
        const double made = model->mUnitPrice() / took;
        EXPECT_NEAR(CurInfo()->mIncomeBasePerSec(), made, made * 0.01);
    }
}

// The item on the anvil forms step by step: 2 - 4/6 k after the k-th strike, fully formed
// (-2) at the sixth, and back to "not formed" (2) once the product leaves.
TEST_F(ProductionTest, DissolveStepsOncePerStrikeUntilFormed) {
    ASSERT_TRUE(BootView());
    OpenFloors(1);
    Floor* view = FloorView(1);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->mProductMat, nullptr);
    EXPECT_FLOAT_EQ(view->ProductOffset(), 2.0f);
    std::vector<float> afterStrike;
    int lastHit = 0;
    float lowest = 2.0f;
    while (view->mProductNum == 0) {
        AdvanceFrames(1);
        lowest = std::min(lowest, view->ProductOffset());
        if (view->mCurHitNum != lastHit) {
            lastHit = view->mCurHitNum;
            if (lastHit > 0) afterStrike.push_back(view->ProductOffset());
            // The item is a model of several parts: all of them form together.
            std::vector<platform::MeshRenderer*> parts;
            view->mProductMat->node()->GetComponentsInChildren(parts, true);
            ASSERT_GE(parts.size(), 2u);
            for (const platform::MeshRenderer* m : parts)
                EXPECT_FLOAT_EQ(m->GetFloat(Floor::kDisappearOffset, 0.0f), view->ProductOffset()) << m->node()->Name();
        }
        ASSERT_LT(platform::Time::FrameCount(), 5000);
    }
    ASSERT_EQ(afterStrike.size(), 5u);
    for (size_t k = 0; k < afterStrike.size(); ++k)
        EXPECT_NEAR(afterStrike[k], 2.0f - 4.0f / 6.0f * static_cast<float>(k + 1), 1e-5f) << "strike " << k + 1;
    EXPECT_FLOAT_EQ(lowest, -2.0f);
    EXPECT_FLOAT_EQ(view->ProductOffset(), 2.0f);
}

TEST_F(ProductionTest, StrikeWindowOnlyBetweenHitAndEndTime) {
    ASSERT_TRUE(BootView());
    OpenFloors(1);
    Floor* view = FloorView(1);
    // Before the hit time of the first cycle nothing forms.
    while (view->mAnimTime + 0.05f < view->mHitTime) {
        AdvanceFrames(1);
        ASSERT_FLOAT_EQ(view->ProductOffset(), 2.0f) << "at " << view->mAnimTime;
    }
    while (view->mCurHitNum == 0) AdvanceFrames(1);
    EXPECT_NEAR(view->ProductOffset(), 2.0f - 4.0f / 6.0f, 1e-5f);
}

TEST_F(ProductionTest, PotGrowsByTheUnitPriceAndTheWalletDoesNot) {
    ASSERT_TRUE(BootView());
    OpenFloors(2);
    const double wallet = CoinMgr::Instance()->mCoin();
    const double p1 = FloorModel(1)->mUnitPrice();
    const double p2 = FloorModel(2)->mUnitPrice();
    ASSERT_GT(p2, p1);
    AdvanceSeconds(3 * 17.28 + 0.5);
    EXPECT_EQ(FloorView(1)->mProductNum, 3);
    EXPECT_EQ(FloorView(2)->mProductNum, 3);
    EXPECT_DOUBLE_EQ(CurInfo()->mCoin(), 3 * p1 + 3 * p2);
    EXPECT_EQ(CoinMgr::Instance()->mCoin(), wallet);
}

// Three waiting products are shown stacked at 0, 0.6 and 1.2; the fourth flies to the base
// and vanishes, but still counts as waiting. Taking products keeps the shown stack in step.
TEST_F(ProductionTest, StackShowsThreeProductsAndCountsTheRest) {
    ASSERT_TRUE(BootView());
    OpenFloors(1);
    Floor* view = FloorView(1);
    for (int i = 0; i < 4; ++i) view->GenProduct();
    ASSERT_EQ(view->mProducts.size(), 4u);
    EXPECT_TRUE(view->mProducts[3]->IsClear());
    AdvanceFrames(400);
    EXPECT_EQ(view->mProductNum, 4);
    ASSERT_EQ(view->mProducts.size(), 3u);
    const glm::vec3 base = view->mProductStack->Position();
    for (int i = 0; i < 3; ++i) {
        Product* p = view->mProducts[static_cast<size_t>(i)];
        EXPECT_TRUE(p->IsStacked());
        EXPECT_NEAR(p->node()->Position().y, base.y + 0.6f * static_cast<float>(i), 0.11f);
        EXPECT_NEAR(p->node()->LocalEulerAngles().z, -35.0f, 0.01f);
    }
    view->mBookNum = 2;
    view->RemoveProduct();
    EXPECT_EQ(view->mProductNum, 3);
    EXPECT_EQ(view->mBookNum, 1);
    EXPECT_EQ(view->mProducts.size(), 3u);
    view->RemoveProduct();
    EXPECT_EQ(view->mProductNum, 2);
    EXPECT_EQ(view->mProducts.size(), 2u);
}

TEST_F(ProductionTest, ProductFlightStepsFollowTheSpeedFactorPerFrame) {
    ASSERT_TRUE(BootView());
    OpenFloors(1);
    Floor* view = FloorView(1);
    view->GenProduct();
    Product* p = view->mProducts.back();
    const glm::vec3 start = p->node()->Position();
    AdvanceFrames(1);
    EXPECT_NEAR(glm::length(p->node()->Position() - start), 0.1f, 1e-4f);
    BufferMgr::Instance()->OpenBoost();
    const glm::vec3 before = p->node()->Position();
    AdvanceFrames(1);
    EXPECT_NEAR(glm::length(p->node()->Position() - before), 0.2f, 1e-4f);
}

TEST_F(ProductionTest, CoinNumbersRiseAndClearUnlessSwitchedOff) {
    ASSERT_TRUE(BootView());
    OpenFloors(1);
    Floor* view = FloorView(1);
    view->mCurHitNum = view->mTargetHitNum - 1;
    view->mAnimTime = view->mAnimEndTime - 0.01f;
    AdvanceFrames(1);
    ASSERT_EQ(View()->mEarnProxyList.size(), 1u);
    auto* n = dynamic_cast<FxEarnProxy*>(View()->mEarnProxyList[0]);
    ASSERT_NE(n, nullptr);
    ASSERT_NE(n->txtEarn, nullptr);
    EXPECT_EQ(n->txtEarn->String(), '+' + Util::ShortStr(FloorModel(1)->mUnitPrice()));
    EXPECT_EQ(n->node()->Name(), "CoinFlyTxt(Clone)");
    const float startY = n->node()->Position().y;
    AdvanceSeconds(1.0);
    EXPECT_GT(n->node()->Position().y, startY + 0.4f);
    EXPECT_NEAR(n->node()->LocalScale().x, 0.1f, 1e-6f);
    AdvanceSeconds(1.1);
    EXPECT_TRUE(View()->mEarnProxyList.empty());
    EXPECT_FALSE(n->node()->ActiveSelf());

    Data()->mIsShowFlyTxt = false;
    const double pot = CurInfo()->mCoin();
    view->mCurHitNum = view->mTargetHitNum - 1;
    view->mAnimTime = view->mAnimEndTime - 0.01f;
    AdvanceFrames(1);
    EXPECT_TRUE(View()->mEarnProxyList.empty());
    EXPECT_GT(CurInfo()->mCoin(), pot);
}

TEST_F(ProductionTest, OnlyTheUnbrokenRunOfOpenFloorsGetsViews) {
    ASSERT_TRUE(BootView());
    OpenFloors(2);
    FloorModel(4)->SetmState(FloorState::Unlock);
    View()->OnReloadFloors();
    ASSERT_EQ(View()->mFloorViews.size(), 2u);
    EXPECT_EQ(View()->mFloorViews[0]->FloorNum(), 1);
    EXPECT_EQ(View()->mFloorViews[1]->FloorNum(), 2);
}

TEST_F(ProductionTest, EventsOfAnotherFactoryAreIgnored) {
    ASSERT_TRUE(BootView());
    OpenFloors(1);
    const int other = View()->FactoryIndex() + 1;
    EventManager::Broadcast(LGEventFloorUnlock(other, 2));
    EventManager::Broadcast(LGEventEarnCoin(other, FloorModel(1)->mRefFloorID(), 5.0));
    EXPECT_EQ(View()->mFloorViews.size(), 1u);
    EXPECT_TRUE(View()->mEarnProxyList.empty());
    EventManager::Broadcast(LGEventEarnCoin(View()->FactoryIndex(), FloorModel(1)->mRefFloorID(), 5.0));
    EXPECT_EQ(View()->mEarnProxyList.size(), 1u);
    // A floor without a view shows nothing.
    EventManager::Broadcast(LGEventEarnCoin(View()->FactoryIndex(), FloorModel(3)->mRefFloorID(), 5.0));
    EXPECT_EQ(View()->mEarnProxyList.size(), 1u);
}

TEST_F(ProductionTest, PrestigeReloadRestartsTheFloorViewEmpty) {
    ASSERT_TRUE(BootView());
    OpenFloors(1);
    Floor* view = FloorView(1);
    view->GenProduct();
    view->GenProduct();
    platform::LogCapture log;
    EventManager::Broadcast(LGEventPrestigeUpgrade(View()->FactoryIndex(), FloorModel(1)->mRefFloorID()));
    EXPECT_TRUE(log.Has(fmt::format("LGEventPrestigeUpgrade fac:{0},floorID:{1}", View()->FactoryIndex(),
                                    FloorModel(1)->mRefFloorID())));
    EXPECT_TRUE(log.Has("ClearData Floor 1"));
    Floor* again = FloorView(1);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->mProductNum, 0);
    EXPECT_TRUE(again->mProducts.empty());
    EXPECT_EQ(View()->mFloorViews.size(), 1u);
}

}  // namespace
