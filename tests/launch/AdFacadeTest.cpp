// The advertisement facade: rewarded ads with no-ads, not ready and ready; interstitials;
// banner; daily limit lookup; the first-play grace period.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdEvents.h"
#include "ads/NoAdMgr.h"
#include "economy/PlayTimeMgr.h"
#include "framework/CfgKeys.h"
#include "framework/DebugMgr.h"
#include "framework/EventManager.h"
#include "platform/Input.h"
#include "platform/services/Analytics.h"
#include "tests/framework/SeamFakes.h"
#include "tests/game/GameFixture.h"

namespace {

// The fixture boots a game for each test and keeps two records: mAnalytics holds the reported
// counters, and mOrder holds tips, ad events and the reward callback in one sequence. One
// comparison of mOrder therefore checks what happened, in which order, and that nothing else was
// recorded.
class AdFacadeTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The recording analytics goes in before Boot() so that reports made during the start
        // reach it and can be cleared in one place.
        mAnalytics = std::make_shared<platform::MemoryAnalytics>();
        platform::SetAnalytics(mAnalytics);
        ASSERT_TRUE(Boot());
        mAnalytics->Clear();  // the first factory's unlock was reported during the boot
        mTips = std::make_unique<RecordedTips>();  // after the boot, which installs the real window
        mTips->onTip = [this](const std::string& text) { mOrder.push_back("tip " + text); };
        // The reward type is written as its enum number, which is why the tests expect 97 for
        // CommonAD_Offline and 108 for CommonAD_Spin. Renumbering the enum breaks those strings.
        EventManager::AddListener<LGRVRewardUser>(
            this, [this](const LGRVRewardUser& e) { mOrder.push_back("LGRVRewardUser " + std::to_string(static_cast<int>(e.mRewardType))); });
        EventManager::AddListener<LGInterShown>(this, [this](const LGInterShown&) { mOrder.push_back("LGInterShown"); });
        EventManager::AddListener<LGRVLoadSucceed>(this,
                                                   [this](const LGRVLoadSucceed&) { mOrder.push_back("LGRVLoadSucceed"); });
    }
    void TearDown() override {
        // The listeners capture this fixture, so they must go before it is destroyed; a later
        // event would otherwise write to a dead mOrder.
        EventManager::RemoveAllListeners(this);
        mTips.reset();
        GameFixture::TearDown();
    }
    // Builds the reward callback passed to ShowRewardAD. A "done" entry in mOrder means that the
    // reward was granted.
    std::function<void()> Done() {
        return [this] { mOrder.push_back("done"); };
    }

    std::shared_ptr<platform::MemoryAnalytics> mAnalytics;
    std::vector<std::string> mOrder;
    std::unique_ptr<RecordedTips> mTips;
};

TEST_F(AdFacadeTest, ReadyRewardedAdPaysThroughTheServiceInOrder) {
    platform::LogCapture log;
    Data()->ShowRewardAD(CommonAdType::CommonAD_Offline, Done());
    EXPECT_EQ(Ads().RewardRequests(), std::vector<std::string>{"CommonAD_Offline"});
    // No frame is advanced after the request, so the ad completes inside the call here, and the
    // event comes before the callback.
    EXPECT_EQ(mOrder, (std::vector<std::string>{"LGRVRewardUser 97", "done"}));
    EXPECT_TRUE(log.Has("commonAdType:CommonAD_Offline"));
    EXPECT_TRUE(log.Has("DataMgr LGRVRewardUser"));
    EXPECT_EQ(Data()->mLastRewardADType(), CommonAdType::CommonAD_Offline);
    EXPECT_EQ(Store().GetInt("Global_AdRewardCount"), 1);
    // One watched ad reports two counters, its own kind and the total, each padded to four digits:
    // 1 becomes 0001.
    EXPECT_EQ(mAnalytics->Events(), (std::vector<std::string>{"AdRewardCount:0001", "AdTotalCount:0001"}));
}

TEST_F(AdFacadeTest, HeldRewardedAdPaysOnlyWhenTheServiceCompletes) {
    Ads().SetRewardOutcome(platform::ScriptedAdService::Outcome::Hold);
    Data()->ShowRewardAD(CommonAdType::CommonAD_Spin, Done());
    // Hold leaves the request pending; the frames show that passing time alone does not pay, only
    // CompletePending() does.
    AdvanceFrames(3);
    EXPECT_TRUE(mOrder.empty());
    Ads().CompletePending();
    EXPECT_EQ(mOrder, (std::vector<std::string>{"LGRVRewardUser 108", "done"}));
}

TEST_F(AdFacadeTest, FailedRewardedAdPaysNothing) {
    Ads().SetRewardOutcome(platform::ScriptedAdService::Outcome::Fail);
    Data()->ShowRewardAD(CommonAdType::CommonAD_Spin, Done());
    // A failed ad triggers neither the event nor the callback, and the watched counter stays at 0.
    EXPECT_TRUE(mOrder.empty());
    EXPECT_EQ(Store().GetInt("Global_AdRewardCount"), 0);
}

TEST_F(AdFacadeTest, NotReadyShowsTheTipAndDropsTheReward) {
    Ads().SetRewardReady(false);
    EXPECT_FALSE(Data()->IsRewardADReady(CommonAdType::CommonAD_Gift));
    Data()->ShowRewardAD(CommonAdType::CommonAD_Gift, Done());
    // The exact comparison also proves that the callback did not run after the tip.
    EXPECT_EQ(mOrder, std::vector<std::string>{"tip Please wait, AD not ready"});
    EXPECT_TRUE(Ads().RewardRequests().empty());
    EXPECT_EQ(Ads().RewardNotReadyCalls(), 0) << "the facade never asks a service that is not ready";
    EXPECT_EQ(Data()->mLastRewardADType(), CommonAdType::CommonAD_Gift) << "the kind is recorded anyway";
}

TEST_F(AdFacadeTest, NoAdsGrantsAtOnceWithoutTheService) {
    NoAdMgr::Instance()->NoAd();
    Ads().SetRewardReady(false);  // readiness does not matter
    mOrder.clear();
    Data()->ShowRewardAD(CommonAdType::CommonAD_FloorReset, Done());
    // Only the callback runs on this path. No LGRVRewardUser is sent, so listeners to that event
    // do not hear about a grant made under no-ads.
    EXPECT_EQ(mOrder, std::vector<std::string>{"done"});
    EXPECT_TRUE(Ads().RewardRequests().empty());
    EXPECT_EQ(Data()->mLastRewardADType(), CommonAdType::CommonAD_FloorReset);
    EXPECT_EQ(Store().GetInt("Global_AdRewardCount"), 0) << "no advertisement was watched";
}

TEST_F(AdFacadeTest, LoadNotificationBecomesAnEvent) {
    platform::LogCapture log;
    // Loads straight through the service, so the event can only come from the facade passing on
    // the service's notification.
    Ads().LoadReward();
    EXPECT_EQ(mOrder, std::vector<std::string>{"LGRVLoadSucceed"});
    EXPECT_TRUE(log.Has("DataMgr OnRVLoadSucceedEvent"));
}

TEST_F(AdFacadeTest, InterstitialCountsAndReportsUnlessNoAds) {
    platform::LogCapture log;
    Data()->ShowRewardAD(CommonAdType::CommonAD_Spin, Done());
    Data()->ShowIntertitialAd();
    EXPECT_TRUE(log.Has("DataMgr  ShowInterstitialAD "));
    EXPECT_EQ(Ads().InterstitialShows(), 1);
    EXPECT_EQ(mOrder, (std::vector<std::string>{"LGRVRewardUser 108", "done", "LGInterShown"}));
    EXPECT_TRUE(log.Has("DataMgr OnInterShownEvent"));
    EXPECT_EQ(Store().GetInt("Global_AdInterCount"), 1);
    // The total spans both kinds: the rewarded ad makes it 1, the interstitial makes it 2 while
    // its own counter starts at 1.
    EXPECT_EQ(mAnalytics->Events(), (std::vector<std::string>{"AdRewardCount:0001", "AdTotalCount:0001",
                                                               "AdInterCount:0001", "AdTotalCount:0002"}));

    NoAdMgr::Instance()->NoAd();
    Data()->ShowIntertitialAd();
    EXPECT_EQ(Ads().InterstitialShows(), 1) << "no-ads skips interstitials";
}

TEST_F(AdFacadeTest, DebugModeAnnouncesInterstitials) {
    DebugMgr::SetDebug(true);
    Data()->ShowIntertitialAd();
    EXPECT_EQ(mOrder, (std::vector<std::string>{"tip Show Intertitial AD", "LGInterShown"}));
    // Cleared before NoAd(), so the next comparison also shows that NoAd() adds no entry of its
    // own.
    mOrder.clear();
    NoAdMgr::Instance()->NoAd();
    Data()->ShowIntertitialMsg();
    EXPECT_EQ(mOrder, std::vector<std::string>{"tip No Intertitial AD"});
    DebugMgr::SetDebug(false);
}

TEST_F(AdFacadeTest, BannerHeightAndHideOnlyAfterAShow) {
    EXPECT_EQ(Data()->mBannerHeight(), 0.0f) << "the banner switch is off by default";
    Data()->HideBannerAD();
    EXPECT_EQ(Ads().BannerHideCalls(), 0) << "nothing to hide before a banner was requested";

    // Setting the switch alone is not what the test relies on; ProcessBanner() applies it and
    // makes the service call.
    Data()->mIsShowBanner = true;
    NoAdMgr::Instance()->ProcessBanner();
    EXPECT_EQ(Ads().BannerShowCalls(), 1);
    EXPECT_TRUE(Data()->mShowBannerCalled());
    // The height shrinks as the screen grows: on a screen 1920 high it would be 224112 / 1920 =
    // 116.725.
    EXPECT_FLOAT_EQ(Data()->mBannerHeight(), 224112.0f / static_cast<float>(platform::Screen::Height()));

    NoAdMgr::Instance()->NoAd();  // refreshes the banner: hidden now
    EXPECT_EQ(Ads().BannerHideCalls(), 1);
    EXPECT_EQ(Data()->mBannerHeight(), 0.0f);
}

TEST_F(AdFacadeTest, LimitCountComesFromTheDictionaryOrTheDefault) {
    Data()->mCommonAd2CountDict[CommonAdType::CommonAD_Spin] = 3;
    EXPECT_EQ(Data()->CommonAD2LimitCount(CommonAdType::CommonAD_Spin), 3);
    // CommonAD_Gift has no entry of its own here, so it gets the default of 10.
    EXPECT_EQ(Data()->CommonAD2LimitCount(CommonAdType::CommonAD_Gift), 10);
}

TEST_F(AdFacadeTest, FirstPlayIgnoresRewardedAdsForThreeMinutes) {
    ASSERT_TRUE(PlayTimeMgr::Instance()->IsFirstPlay());
    EXPECT_TRUE(Data()->IsIgnoreRewardAD());
    // 181 seconds is just past the limit of 3 * 60 = 180.
    AdvanceSeconds(181.0);
    EXPECT_FALSE(Data()->IsIgnoreRewardAD());
}

// Derives from GameFixture directly because the store must be prepared before Boot(), which
// AdFacadeTest already runs in SetUp().
class AdFacadeLaterPlayTest : public GameFixture {};

TEST_F(AdFacadeLaterPlayTest, LaterPlaysNeverIgnoreRewardedAds) {
    {
        LongCfgKey started("Global_PlayStartTime", 0);  // a play began before
        started.SetVal(1000);
        // Takes the temporary key out of the registry before the block destroys it, so the stored
        // 1000 is what remains for Boot().
        CfgPublicData::Unregister(started.Key());
    }
    ASSERT_TRUE(Boot());
    ASSERT_FALSE(PlayTimeMgr::Instance()->IsFirstPlay());
    EXPECT_FALSE(Data()->IsIgnoreRewardAD());
}

}  // namespace
