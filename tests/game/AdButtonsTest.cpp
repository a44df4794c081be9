// The advertisement buttons in the running game: when each offers an advertisement, what a
// click does, how the result is reported, and the daily limits of the no-ads state.
#include "tests/game/UiDriver.h"

#include "ads/AdButtonViews.h"
#include "ads/AdTicketBtn.h"
#include "ads/ConditionBtn.h"
#include "ads/FreeBtn.h"
#include "ads/NoAdMgr.h"
#include "framework/Util.h"
#include "platform/assets/Template.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "ui/KxButton.h"
#include "ui/UiStyle.h"

namespace {

// Builds single advertisement buttons from their template parts, outside any real window, and
// feeds them a status, a price and a placement through RefreshAD. The tests then look at the
// widgets and click, either through the view's button or directly on the model. The outcome
// arrives through mCommonEvent, which the tests record in the fixture's list, while the scripted
// ad service keeps the placements that were requested. The buttons share the trigger and the
// no-ads state, so some tests reset or preset these first.
class AdButtonsTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        ASSERT_TRUE(BootUi());
    }
    // A button view from its shared template part, on the modal layer.
    template <class View> View* MakeView(UiTpl::Json part) {
        platform::Template tpl("UI/TestButton", std::move(part));
        platform::Node* n = tpl.Instantiate(UIRootTwoD::Instance()->modalCanvas);
        return n->GetComponent<View>();
    }
    // Past the grace period of a first play.
    void AfterGrace() { AdvanceSeconds(181.0); }
    // Keeps the success flag and the status in agreement: the flag is true for Success alone.
    static CheckResult Status(CheckStatus s) { return CheckResult(s == CheckStatus::Success, s); }

    // False stands for the normal path (paid, claimed or by ticket) and true for a finished
    // rewarded ad. A click that reports nothing leaves the list as it was.
    std::vector<bool> done;  // mCommonEvent arguments, in order
};

TEST_F(AdButtonsTest, FreeBtnShortOfCoinsOffersTheAdOneSecondLater) {
    AfterGrace();
    auto* view = MakeView<FreeBtnArtView>(FreeBtnViewNode("Upgrade", {0.5f, 0.5f}, {0, 0}, "Up"));
    FreeBtn btn(view);
    btn.RefreshAD(Status(CheckStatus::Fail_CoinNotEnough), 1500.0, CommonAdType::CommonAD_UpgradeAttr);
    EXPECT_FALSE(view->btnMain->Interactable());
    EXPECT_FALSE(view->goADInfo->ActiveSelf());
    // The two waits bracket the one-second delay: at 0.9 s the offer is still hidden, at 1.1 s it
    // is there.
    AdvanceSeconds(0.9);
    EXPECT_FALSE(view->goADInfo->ActiveSelf());
    AdvanceSeconds(0.2);
    EXPECT_FALSE(view->btnMain->Interactable()) << "the buy button never turns into the ad button";
    EXPECT_TRUE(view->goADInfo->ActiveSelf());
    EXPECT_TRUE(view->btnAD->Interactable());
    EXPECT_EQ(view->txtAdDesc->String(), Util::ShortStr(1500.0));
    EXPECT_EQ(view->txtCost->String(), Util::ShortStr(1500.0));

    // The same status again changes nothing, even what someone else did to the widgets.
    view->goADInfo->SetActive(false);
    btn.RefreshAD(Status(CheckStatus::Fail_CoinNotEnough), 1500.0, CommonAdType::CommonAD_UpgradeAttr);
    // Longer than the delay, so an offer started again by the repeated status would have shown up
    // by now.
    AdvanceSeconds(1.5);
    EXPECT_FALSE(view->goADInfo->ActiveSelf());
}

TEST_F(AdButtonsTest, FreeBtnAffordableAgainBeforeTheDelayNeverShowsAStaleAdOffer) {
    AfterGrace();
    auto* view = MakeView<FreeBtnArtView>(FreeBtnViewNode("Upgrade", {0.5f, 0.5f}, {0, 0}, "Up"));
    FreeBtn btn(view);
    btn.RefreshAD(Status(CheckStatus::Fail_CoinNotEnough), 10.0, CommonAdType::CommonAD_UpgradeAttr);
    // Half the delay has passed when the status turns to Success. The check comes 1.5 s after the
    // first refresh, when an offer that had not been dropped would be visible.
    AdvanceSeconds(0.5);
    btn.RefreshAD(Status(CheckStatus::Success), 10.0, CommonAdType::CommonAD_UpgradeAttr);
    AdvanceSeconds(1.0);
    EXPECT_FALSE(view->goADInfo->ActiveSelf());
    EXPECT_TRUE(view->btnMain->Interactable());
    EXPECT_EQ(btn.mCheckResult.mCheckStatus, CheckStatus::Success);
}

TEST_F(AdButtonsTest, FreeBtnNeverOffersAnAdInTheFirst180SecondsOfTheFirstPlay) {
    auto* view = MakeView<FreeBtnArtView>(FreeBtnViewNode("Upgrade", {0.5f, 0.5f}, {0, 0}, "Up"));
    FreeBtn btn(view);
    btn.RefreshAD(Status(CheckStatus::Fail_CoinNotEnough), 10.0, CommonAdType::CommonAD_UpgradeAttr);
    // No AfterGrace here: five seconds are well past the one-second delay but far inside the 180,
    // so only the grace period can be holding the offer back.
    AdvanceSeconds(5.0);
    EXPECT_FALSE(view->goADInfo->ActiveSelf());
    EXPECT_FALSE(view->btnMain->Interactable());
}

TEST_F(AdButtonsTest, FreeBtnShowsEachStatus) {
    struct Case {
        CheckStatus status;
        bool shown, clickable;
        const char* cost;
    };
    for (Case c : {Case{CheckStatus::Success, true, true, "250"}, Case{CheckStatus::Fail_MAX, true, false, "Max"},
                   Case{CheckStatus::Fail_Locked, false, false, nullptr}, Case{CheckStatus::Fail_Wait, true, false, "250"}}) {
        SCOPED_TRACE(CheckStatusName(c.status));
        auto* view = MakeView<FreeBtnArtView>(FreeBtnViewNode("Upgrade", {0.5f, 0.5f}, {0, 0}, "Up"));
        FreeBtn btn(view);
        // FreeBtn skips a status it already has, so a plain Fail goes first to make the status of
        // each case a real change.
        btn.RefreshAD(Status(CheckStatus::Fail), 250.0, CommonAdType::CommonAD_UpgradeAttr);
        btn.RefreshAD(Status(c.status), 250.0, CommonAdType::CommonAD_UpgradeAttr);
        EXPECT_EQ(view->node()->ActiveSelf(), c.shown);
        // A locked button hides its whole node. Its case has a null cost, which must not reach the
        // text comparison below.
        if (!c.shown) continue;
        EXPECT_EQ(view->btnMain->Interactable(), c.clickable);
        EXPECT_FALSE(view->goADInfo->ActiveSelf());
        EXPECT_EQ(view->txtCost->String(), c.cost);
    }
}

TEST_F(AdButtonsTest, FreeBtnClicksPayNormallyOrThroughARewardedAdAndCountForTheTrigger) {
    AfterGrace();
    auto* view = MakeView<FreeBtnArtView>(FreeBtnViewNode("Upgrade", {0.5f, 0.5f}, {0, 0}, "Up"));
    FreeBtn btn(view);
    btn.mCommonEvent.Add([this](bool isAd) { done.push_back(isAd); });
    // Starts the shared click count from a known value, so the 1 expected below is this test's own
    // click.
    AdTriggerMgr::Instance()->ResetTrigger();

    btn.RefreshAD(Status(CheckStatus::Success), 10.0, CommonAdType::CommonAD_UpgradeAttr);
    view->btnMain->onClick().Invoke();  // the view's own button runs the model
    EXPECT_EQ(done, std::vector<bool>{false});
    EXPECT_EQ(AdTriggerMgr::Instance()->mClickCount, 1);
    EXPECT_TRUE(Ads().RewardRequests().empty());

    platform::LogCapture log;
    btn.RefreshAD(Status(CheckStatus::Fail_CoinNotEnough), 10.0, CommonAdType::CommonAD_UpgradeAttr);
    AdvanceSeconds(1.1);
    // Short of coins, the main path does nothing at all: no event and no ad request. Only btnAD
    // leads to the rewarded ad.
    btn.OnNormal();
    EXPECT_EQ(done, std::vector<bool>{false}) << "the buy button short of coins starts no ad";
    EXPECT_TRUE(Ads().RewardRequests().empty());
    view->btnAD->onClick().Invoke();  // the offer beside it
    // The scripted ad ends within the click, so the event has already fired with true and no
    // frames need to pass.
    EXPECT_EQ(done, (std::vector<bool>{false, true}));
    EXPECT_EQ(Ads().RewardRequests().back(), "CommonAD_UpgradeAttr");
    EXPECT_TRUE(log.Has("SuccessAD adType CommonAD_UpgradeAttr"));
}

TEST_F(AdButtonsTest, AClickWhileTheTimedTriggerIsDueBecomesAnInterstitialOnly) {
    auto* view = MakeView<FreeBtnArtView>(FreeBtnViewNode("Upgrade", {0.5f, 0.5f}, {0, 0}, "Up"));
    FreeBtn btn(view);
    btn.mCommonEvent.Add([this](bool isAd) { done.push_back(isAd); });
    btn.RefreshAD(Status(CheckStatus::Fail), 10.0, CommonAdType::CommonAD_UpgradeAttr);
    btn.RefreshAD(Status(CheckStatus::Success), 10.0, CommonAdType::CommonAD_UpgradeAttr);
    // Past the 120 s limit and set by hand. No frame runs before the click, so it is the click
    // that finds the trigger due. It then spends the click on an interstitial, sets the timer back
    // to zero and sends no event.
    AdTriggerMgr::Instance()->mCurShowAdTime = 130.0f;
    const int shows = Ads().InterstitialShows();
    btn.OnNormal();
    EXPECT_EQ(Ads().InterstitialShows(), shows + 1);
    EXPECT_TRUE(done.empty());
    EXPECT_EQ(AdTriggerMgr::Instance()->mCurShowAdTime, 0.0f);
}

TEST_F(AdButtonsTest, DailyLimitsCountAndBlockOnlyInTheNoAdsState) {
    AfterGrace();
    // A limit of one use makes the second use the first that can be blocked.
    Data()->mCommonAd2CountDict[CommonAdType::CommonAD_UpgradeAttr] = 1;
    auto* view = MakeView<FreeBtnArtView>(FreeBtnViewNode("Upgrade", {0.5f, 0.5f}, {0, 0}, "Up"));
    FreeBtn btn(view);
    btn.RefreshAD(Status(CheckStatus::Fail_CoinNotEnough), 10.0, CommonAdType::CommonAD_UpgradeAttr);
    AdvanceSeconds(1.1);
    // Two uses against a limit of one: in the ordinary state neither is counted, so the used count
    // stays 0 and the offer stays up.
    btn.OnAD();
    btn.OnAD();
    EXPECT_EQ(NoAdMgr::Instance()->QueryUsedCount(CommonAdType::CommonAD_UpgradeAttr), 0);
    EXPECT_TRUE(view->goADInfo->ActiveSelf()) << "without no-ads the limit never blocks";

    NoAdMgr::Instance()->NoAd();
    btn.OnAD();  // granted at once, counted
    EXPECT_EQ(NoAdMgr::Instance()->QueryUsedCount(CommonAdType::CommonAD_UpgradeAttr), 1);
    // Going through Success and back makes FreeBtn look at the limit again, because the same
    // failing status a second time would be skipped.
    btn.RefreshAD(Status(CheckStatus::Success), 10.0, CommonAdType::CommonAD_UpgradeAttr);
    btn.RefreshAD(Status(CheckStatus::Fail_CoinNotEnough), 10.0, CommonAdType::CommonAD_UpgradeAttr);
    // The wait has to exceed the one-second delay, otherwise the offer would be hidden anyway and
    // the check would prove nothing.
    AdvanceSeconds(1.5);
    EXPECT_FALSE(view->goADInfo->ActiveSelf()) << "the day's one use is gone";
    EXPECT_FALSE(view->btnMain->Interactable());
}

TEST_F(AdButtonsTest, ConditionBtnClaimsWhenDoneAndOffersTheAdOtherwise) {
    auto* view = MakeView<ConditionBtnArtView>(ConditionBtnViewNode("Claim", {0.5f, 0.5f}, {0, 0}, "Claim"));
    ConditionBtn btn(view);
    btn.mCommonEvent.Add([this](bool isAd) { done.push_back(isAd); });
    auto* face = view->btnMain->node()->GetComponent<platform::Image>();
    // Taken before the first refresh, so it is the template's own colour, which the last step
    // expects back.
    const glm::vec4 claimColor = face->Color();

    btn.RefreshAD(Status(CheckStatus::Success), 25.0, CommonAdType::CommonAD_MissionSkip);
    EXPECT_TRUE(view->btnMain->Interactable());
    EXPECT_FALSE(view->goADInfo->ActiveSelf());
    EXPECT_EQ(view->txtReward->String(), "25");
    EXPECT_EQ(view->imgRewardType->Color(), UiStyle::kDiamond);
    btn.OnNormal();

    // Unlike FreeBtn, this button uses btnMain for both paths: with the condition unmet it stays
    // clickable and OnNormal starts the ad. The offer appears at once, without the one-second
    // delay. This overload also names the reward type, which turns the icon from diamond to coin.
    btn.RefreshAD(Status(CheckStatus::Fail_InvalidCondition), RewardType::Coin, 25.0, CommonAdType::CommonAD_MissionSkip);
    EXPECT_TRUE(view->btnMain->Interactable());
    EXPECT_TRUE(view->goADInfo->ActiveSelf()) << "no grace period for condition buttons";
    EXPECT_EQ(view->imgRewardType->Color(), UiStyle::kCoin);
    EXPECT_EQ(face->Color(), UiStyle::kAd) << "an ad button wears the ad colour";
    btn.OnNormal();
    EXPECT_EQ(done, (std::vector<bool>{false, true}));
    EXPECT_EQ(Ads().RewardRequests().back(), "CommonAD_MissionSkip");

    Ads().SetRewardReady(false);
    // The status is the same as at the last refresh, yet the button reacts: with no rewarded ad
    // ready it loses both the offer and the click.
    btn.RefreshAD(Status(CheckStatus::Fail_InvalidCondition), 25.0, CommonAdType::CommonAD_MissionSkip);
    EXPECT_FALSE(view->btnMain->Interactable());
    EXPECT_FALSE(view->goADInfo->ActiveSelf());
    btn.RefreshAD(Status(CheckStatus::Success), 25.0, CommonAdType::CommonAD_MissionSkip);
    EXPECT_EQ(face->Color(), claimColor) << "back to the claim colour";
}

TEST_F(AdButtonsTest, AdTicketBtnUsesTicketsFirstAndLeavesTheTriggerAlone) {
    auto* view = MakeView<AdTicketBtnArtView>(AdTicketBtnViewNode("Spin", {0.5f, 0.5f}, {0, 0}, "Spin"));
    AdTicketBtn btn(view);
    btn.mCommonEvent.Add([this](bool isAd) { done.push_back(isAd); });
    AdTriggerMgr::Instance()->ResetTrigger();

    // The ticket count takes the place of a status: with one or more the click spends a ticket and
    // reports false, with none it goes through the ad and reports true.
    btn.RefreshAD(1, CommonAdType::CommonAD_Spin);
    EXPECT_TRUE(view->mGoTicketInfo->ActiveSelf());
    EXPECT_FALSE(view->mGoADInfo->ActiveSelf());
    EXPECT_EQ(view->mTxtTicket->String(), "1/1");
    btn.OnNormal();
    btn.RefreshAD(0, CommonAdType::CommonAD_Spin);
    EXPECT_FALSE(view->mGoTicketInfo->ActiveSelf());
    EXPECT_TRUE(view->mGoADInfo->ActiveSelf());
    btn.OnNormal();
    EXPECT_EQ(done, (std::vector<bool>{false, true}));
    EXPECT_EQ(Ads().RewardRequests(), std::vector<std::string>{"CommonAD_Spin"});
    // Neither the ticket click nor the ad click may add to the 20-click trigger, so the count is
    // still 0 after both.
    EXPECT_EQ(AdTriggerMgr::Instance()->mClickCount, 0);
}

TEST_F(AdButtonsTest, AnAdThatCompletesAfterTheButtonIsGoneIsIgnored) {
    AfterGrace();
    Ads().SetRewardOutcome(platform::ScriptedAdService::Outcome::Hold);
    auto* view = MakeView<FreeBtnArtView>(FreeBtnViewNode("Upgrade", {0.5f, 0.5f}, {0, 0}, "Up"));
    {
        // The model lives only in this block while its view stays in the scene. The held ad
        // therefore outlives the button that asked for it.
        FreeBtn btn(view);
        btn.mCommonEvent.Add([this](bool isAd) { done.push_back(isAd); });
        btn.RefreshAD(Status(CheckStatus::Fail_CoinNotEnough), 10.0, CommonAdType::CommonAD_UpgradeAttr);
        AdvanceSeconds(1.1);
        btn.OnAD();
    }
    // The result shows that an ad really was pending. Without it, the empty list could also mean
    // that OnAD had requested nothing.
    EXPECT_TRUE(Ads().CompletePending());
    EXPECT_TRUE(done.empty());
}

}  // namespace
