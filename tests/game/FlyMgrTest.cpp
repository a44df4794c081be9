// Flying-reward timing, fly buttons, floating numbers and coin-burst icons.
#include "tests/game/UiDriver.h"

#include <optional>

#include "framework/ObjectPool.h"
#include "framework/Send.h"
#include "framework/Util.h"
#include "platform/ui/Text.h"
#include "tests/framework/SeamFakes.h"
#include "world/FlyRewardView.h"
#include "world/FxCoinProxy.h"
#include "world/FxEarnProxy.h"
#include "world/WorldEvents.h"

namespace {

// Drives FlyMgr through simulated time with a counting view in place of the real window, and
// checks when a reward is sent, how fly buttons open, run down and close, and how pooled numbers
// and coin icons play out. Button events become signed names such as "+Coin" in btnEvents, so one
// vector comparison checks both which events came and their order. FxTest reuses the fixture and
// adds itself as the parent that floating numbers report to. Time moves through the Advance calls,
// so the checks sit just before and just after each limit.
class FlyMgrTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        ASSERT_TRUE(BootUi());
        fly = FlyMgr::Instance();
        // The optional lets the swap begin here, after boot, and end in TearDown, instead of
        // following the fixture's construction and destruction.
        viewGuard.emplace(&view);
        EventManager::AddListener<LGEventShowFlyBtn>(this, [this](const LGEventShowFlyBtn& e) {
            btnEvents.push_back((e.mIsOpen ? '+' : '-') + std::string(FlyMgr::TypeName(FlyRewardType(e.mFlyRewardType))));
        });
    }
    void TearDown() override {
        // The listener captures this and the seam points at a member, so both are undone while the
        // game is still up and before the fixture is destroyed.
        EventManager::RemoveAllListeners(this);
        viewGuard.reset();
        UiFixture::TearDown();
    }

    // Stands in for the flying-reward window, counting the rewards it is shown.
    struct CountedView : FlyRewardView {
        void ShowFlyReward() override { ++shown; }
        int shown = 0;
    };

    FlyMgr* fly = nullptr;
    std::vector<std::string> btnEvents;
    CountedView view;
    std::optional<ScopedSeam<FlyRewardView>> viewGuard;
    // An alias, so tests read the live count. It binds to view, which therefore has to be declared
    // above it.
    int& rewardsSent = view.shown;
};

TEST_F(FlyMgrTest, TheFlyingRewardTimerRunsOnlyWhileARewardedAdIsReady) {
    Ads().SetRewardReady(false);
    // Boot may already have counted a little, so the ad-less stretch is compared with this value
    // and not with zero.
    const float counted = fly->curShowFlyTime;
    AdvanceSeconds(90.0);
    EXPECT_EQ(rewardsSent, 0);
    EXPECT_EQ(fly->curShowFlyTime, counted);
    Ads().SetRewardReady(true);
    // 59.0 + 1.1 = 60.1 s, so the reward is due after a minute. What boot counted has to stay
    // under a second for the first check to hold.
    AdvanceSeconds(59.0);
    EXPECT_EQ(rewardsSent, 0);
    AdvanceSeconds(1.1);
    EXPECT_EQ(rewardsSent, 1);
    EXPECT_TRUE(fly->IsShowFly);
    AdvanceSeconds(20.0);
    EXPECT_EQ(fly->curShowFlyTime, 0.0f) << "no counting while one is up";
}

TEST_F(FlyMgrTest, OpeningAnOpenFlyButtonKeepsItsCountdownAndSaysNothing) {
    fly->OpenFlyBtn(FlyRewardType::Boost);
    AdvanceSeconds(5.0);
    fly->OpenFlyBtn(FlyRewardType::Boost);
    EXPECT_EQ(btnEvents, std::vector<std::string>{"+Boost"});
    // 15 s less the 5 s that passed. A second open that restarted the countdown would read 15.
    EXPECT_NEAR(fly->LogicOf(FlyRewardType::Boost).mFlyBtnLeftTime(), 10.0f, 0.05f);
}

TEST_F(FlyMgrTest, AFlyButtonLastsFifteenSecondsAndReportsNothingLeftOnceClosed) {
    fly->OpenFlyBtn(FlyRewardType::Coin);
    const FlyBtnLogic& coin = fly->LogicOf(FlyRewardType::Coin);
    AdvanceSeconds(14.9);
    EXPECT_TRUE(coin.IsShowFlyBtn);
    EXPECT_GT(coin.mFlyBtnLeftTime(), 0.0f);
    AdvanceSeconds(0.2);
    EXPECT_FALSE(coin.IsShowFlyBtn);
    // Compared exactly: at 15.1 s the time left is zero, not slightly negative.
    EXPECT_EQ(coin.mFlyBtnLeftTime(), 0.0f);
    fly->CloseFlyBtn(FlyRewardType::Coin);  // closing a closed one still says so
    // The first "-Coin" comes from the timeout and the second from the explicit close. Closing
    // does not check whether the button is open, while opening does.
    EXPECT_EQ(btnEvents, (std::vector<std::string>{"+Coin", "-Coin", "-Coin"}));
}

TEST_F(FlyMgrTest, TheHeroKindIsNeverOfferedAndAWorldSwitchClosesItsButton) {
    platform::LogCapture log;
    fly->OpenFlyBtn(FlyRewardType::AddHero);
    EXPECT_FALSE(fly->LogicOf(FlyRewardType::AddHero).IsShowFlyBtn);
    EXPECT_TRUE(log.Has("FlyMgr IsFlyTypeEnable false AddHero"));
    Send::SendMsg(SendType::FactoryChange);
    // The single entry also proves that the refused open sent no "+AddHero".
    EXPECT_EQ(btnEvents, std::vector<std::string>{"-AddHero"});
}

class FxTest : public FlyMgrTest, public IFlyTxtParent {
protected:
    void HideEarn(IFlyTxtChild* child) override { hidden.push_back(child); }
    std::vector<IFlyTxtChild*> hidden;
};

TEST_F(FxTest, FloatingNumbersShowTheirKindAndReturnToThePoolAfterTwoSeconds) {
    struct Case {
        FxEarnType type;
        double gain;
        bool decimals;
        std::string text;
    };
    // The sign follows the kind: minus for Damage, plus for the others. HP passes decimals as true
    // and still expects the short form without them, while Gold honours the flag.
    const Case cases[] = {
        {FxEarnType::Default, 1234.0, false, '+' + Util::ShortStr(1234.0, false)},
        {FxEarnType::Damage, 1234.0, false, '-' + Util::ShortStr(1234.0, false)},
        {FxEarnType::HP, 12.75, true, '+' + Util::ShortStr(12.75, false)},
        {FxEarnType::Gold, 5.5, true, '+' + Util::ShortStr(5.5, true)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        hidden.clear();
        platform::Node* n = ObjectPool::Instance().Get("Stackworks/Particle", "FxEarn", nullptr, true);
        ASSERT_NE(n, nullptr);
        FxEarnProxy* fx = FxEarnProxy::GetOrAdd(*n);
        fx->SetData(c.gain, this, c.type, c.decimals);
        EXPECT_EQ(fx->txtEarn->String(), c.text);
        AdvanceSeconds(1.9);
        EXPECT_TRUE(n->ActiveSelf());
        AdvanceSeconds(0.2);
        EXPECT_FALSE(n->ActiveSelf());
        EXPECT_EQ(hidden, std::vector<IFlyTxtChild*>{fx});
        // The idle count stays at 1 over the four rounds because each round takes the returned
        // node out again. The pool counts it under its clone name, not the name passed to Get.
        EXPECT_EQ(ObjectPool::Instance().IdleCount("FxEarn(Clone)"), 1u);
    }
}

TEST_F(FxTest, ACoinIconIgnoresTouchesWhileScatteringThenHeadsForTheBar) {
    platform::Node* n = ObjectPool::Instance().Get("Stackworks/Particle", "FxFly", UIRootTwoD::Instance()->flyLayer, true);
    ASSERT_NE(n, nullptr);
    FxCoinProxy* coin = FxCoinProxy::GetOrAdd(*n);
    coin->SetData("");
    const glm::vec3 start(375, 700, 0), target(60, 60, 0);
    coin->Spawn(start, target, 0.75f, 1.0f);
    EXPECT_NEAR(glm::distance(coin->flyPos, start), 75.0f, 0.01f);
    // Three frames are 0.05 s, well inside the 0.375 s scatter, so the touch has to be ignored.
    AdvanceFrames(3);
    coin->PointerEnter();
    EXPECT_FALSE(coin->canCollect);
    const glm::vec3 scatterTo = coin->flyPos;
    AdvanceSeconds(0.4);  // the scatter takes 0.75 x 0.5 s
    // 0.05 + 0.4 = 0.45 s puts the icon past its scatter and on the way to the bar. flyPos still
    // holds the scatter point, which gives the distance check below its reference.
    EXPECT_EQ(coin->flyPos, scatterTo);
    const float left = glm::distance(n->LocalPosition(), target);
    EXPECT_LT(left, glm::distance(scatterTo, target));
    AdvanceSeconds(2.0);
    EXPECT_FALSE(n->ActiveSelf());
    EXPECT_EQ(ObjectPool::Instance().IdleCount("FxFly(Clone)"), 1u);
}

}  // namespace
