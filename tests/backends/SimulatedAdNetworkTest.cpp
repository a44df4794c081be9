// The simulated ad network and the scripted ad service: readiness, showing, notifications.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "backends/services/SimulatedAdNetwork.h"
#include "platform/Log.h"
#include "platform/services/AdService.h"
#include "platform/services/ScriptedAdService.h"

using platform::AdKind;
using platform::AdService;
using platform::ScriptedAdService;
using platform::SimulatedAdNetwork;
using platform::SimulatedAdSettings;

namespace {

// Writes every notification and callback into one ordered journal.
class Journal {
public:
    // The listeners hold a pointer to this journal, so it must live as long as the service can
    // raise events. The tests create it after the service and stop updating before it goes out of
    // scope.
    explicit Journal(AdService& ads) {
        ads.OnRVLoadSucceedEvent.Add([this] { mEntries.push_back("loaded"); });
        ads.OnRVRewardUserEvent.Add([this] { mEntries.push_back("rewarded"); });
        ads.OnInterShownEvent.Add([this] { mEntries.push_back("inter shown"); });
    }
    // The callbacks write into the same list as the events, which makes their order visible: a
    // reward must read rewarded, then done.
    std::function<void()> Done() {
        return [this] { mEntries.push_back("done"); };
    }
    std::function<void()> Failed() {
        return [this] { mEntries.push_back("failed"); };
    }
    // The entries since the last call.
    std::vector<std::string> Take() {
        // The swap leaves the journal empty, so each check sees only what happened since the one
        // before.
        std::vector<std::string> out;
        out.swap(mEntries);
        return out;
    }

private:
    std::vector<std::string> mEntries;
};

// The four times all differ, so a timer that used the wrong setting would miss the expected
// moment.
SimulatedAdSettings Timings() {
    SimulatedAdSettings s;
    s.loadSeconds = 3.0f;
    s.rewardedSeconds = 5.0f;
    s.interstitialSeconds = 2.0f;
    s.skipAfterSeconds = 1.0f;
    return s;
}

// Steps the network through `seconds` in frames of 0.1 s.
void Advance(SimulatedAdNetwork& ads, float seconds) {
    // Adding a half before the cut rounds to the nearest frame count: 2.8 s gives 28 frames even
    // if the product falls just below 28. Thirty steps of 0.1f need not add up to exactly 3, which
    // is why the tests advance 3.1 s to get past a 3 s load.
    for (int i = 0; i < static_cast<int>(seconds * 10.0f + 0.5f); ++i) ads.Update(0.1f);
}

using Entries = std::vector<std::string>;

}  // namespace

// --- Simulated network ----------------------------------------------------------------------

TEST(SimulatedAdNetwork, RewardedAdLoadsAfterTheLoadTimeAndSaysSoOnce) {
    SimulatedAdNetwork ads(Timings());
    Journal journal(ads);
    Advance(ads, 2.8f);
    EXPECT_FALSE(ads.IsRewardADReady());
    EXPECT_FALSE(ads.IsInterstitialADReady());
    // This brings the total to 3.2 s, past the load time of 3 s.
    Advance(ads, 0.4f);
    EXPECT_TRUE(ads.IsRewardADReady());
    EXPECT_TRUE(ads.IsInterstitialADReady());
    // A loaded ad stays loaded: ten more seconds bring no second notice. The interstitial loaded
    // too but left no entry.
    Advance(ads, 10.0f);
    EXPECT_EQ(journal.Take(), Entries{"loaded"});
}

TEST(SimulatedAdNetwork, RewardedShowCoversTheScreenThenPaysOutAndReloads) {
    SimulatedAdNetwork ads(Timings());
    Journal journal(ads);
    Advance(ads, 3.1f);
    journal.Take();

    // The call only takes the request. Both kinds stop being ready at once, while the overlay
    // waits for the next Update.
    ads.ShowRewardAD("CommonAD_Spin", journal.Done(), journal.Failed());
    EXPECT_TRUE(journal.Take().empty()) << "nothing runs inside the Show call";
    EXPECT_FALSE(ads.IsRewardADReady());
    EXPECT_FALSE(ads.IsInterstitialADReady()) << "one ad at a time";

    // This update opens the ad, and its 0.1 s isn't taken off the running time, so the full 5 s
    // are left.
    ads.Update(0.1f);
    SimulatedAdNetwork::Overlay overlay = ads.CurrentOverlay();
    EXPECT_TRUE(overlay.showing);
    EXPECT_EQ(overlay.kind, AdKind::Rewarded);
    EXPECT_EQ(overlay.placement, "CommonAD_Spin");
    EXPECT_FLOAT_EQ(overlay.secondsLeft, 5.0f);
    EXPECT_FALSE(overlay.skippable);

    // After 2 s, 5 - 2 = 3 s are left, and the close button, due after 1 s, is available.
    Advance(ads, 2.0f);
    overlay = ads.CurrentOverlay();
    EXPECT_NEAR(overlay.secondsLeft, 3.0f, 1e-3);
    EXPECT_TRUE(overlay.skippable);
    EXPECT_TRUE(journal.Take().empty());

    // The last 3 s and one spare frame end the ad. The general reward event comes before the
    // caller's own callback, and then a new 3 s load begins.
    Advance(ads, 3.1f);
    EXPECT_FALSE(ads.CurrentOverlay().showing);
    EXPECT_EQ(journal.Take(), (Entries{"rewarded", "done"}));
    EXPECT_FALSE(ads.IsRewardADReady());
    Advance(ads, 3.1f);
    EXPECT_TRUE(ads.IsRewardADReady());
    EXPECT_EQ(journal.Take(), Entries{"loaded"});
}

TEST(SimulatedAdNetwork, ClosingEarlyPaysOnlyWhenTheSettingSaysSo) {
    struct Case {
        bool skipGrantsReward;
        Entries expected;
    };
    for (const Case& c : {Case{true, {"rewarded", "done"}}, Case{false, {"failed"}}}) {
        SCOPED_TRACE(c.skipGrantsReward);
        SimulatedAdSettings settings = Timings();
        settings.skipGrantsReward = c.skipGrantsReward;
        SimulatedAdNetwork ads(settings);
        Journal journal(ads);
        Advance(ads, 3.1f);
        journal.Take();
        ads.ShowRewardAD("CommonAD_Offline", journal.Done(), journal.Failed());
        ads.Update(0.1f);
        // Half a second is short of the 1 s after which closing is allowed; the next 0.6 s make it
        // 1.1 s.
        Advance(ads, 0.5f);
        EXPECT_FALSE(ads.Skip()) << "the close button is not there yet";
        Advance(ads, 0.6f);
        EXPECT_TRUE(ads.Skip());
        EXPECT_TRUE(journal.Take().empty()) << "the close takes effect on the next Update";
        // The result is delivered from Update, so neither callback runs inside Skip. With the ad
        // gone, a further Skip has nothing to close and returns false.
        ads.Update(0.1f);
        EXPECT_EQ(journal.Take(), c.expected);
        EXPECT_FALSE(ads.IsShowing());
        EXPECT_FALSE(ads.Skip());
    }
}

TEST(SimulatedAdNetwork, ShowWithoutAReadyAdFailsOnTheNextUpdateAndNeverGrants) {
    SimulatedAdNetwork ads(Timings());
    Journal journal(ads);
    platform::LogCapture log;
    // Nothing has loaded yet. The warning is logged during the call, but the failure callback
    // waits for the next Update, like any other result.
    ads.ShowRewardAD("CommonAD_Spin", journal.Done(), journal.Failed());
    EXPECT_TRUE(journal.Take().empty());
    EXPECT_TRUE(log.Has(platform::LogLevel::Warning, "SimulatedAdNetwork: no rewarded ad ready for CommonAD_Spin; the request fails, no reward"));
    ads.Update(0.1f);
    EXPECT_EQ(journal.Take(), Entries{"failed"});
    EXPECT_FALSE(ads.IsShowing());

    // A second show while one is running is refused the same way; the first one goes on.
    Advance(ads, 3.1f);
    journal.Take();
    ads.ShowRewardAD("A", journal.Done(), journal.Failed());
    // B is refused because A has been accepted, even though A isn't on screen yet. The next update
    // reports B's failure and opens A, which later pays out as usual.
    ads.ShowRewardAD("B", journal.Done(), journal.Failed());
    ads.Update(0.1f);
    EXPECT_EQ(journal.Take(), Entries{"failed"});
    EXPECT_EQ(ads.CurrentOverlay().placement, "A");
    Advance(ads, 5.1f);
    EXPECT_EQ(journal.Take(), (Entries{"rewarded", "done"}));
}

TEST(SimulatedAdNetwork, InterstitialIsAnnouncedWhenItAppearsAndReloadsAfterwards) {
    SimulatedAdNetwork ads(Timings());
    Journal journal(ads);
    Advance(ads, 3.1f);
    journal.Take();
    ads.ShowInterstitialAD();
    EXPECT_TRUE(journal.Take().empty());
    // The shown event is raised when the ad appears, not when it is requested.
    ads.Update(0.1f);
    EXPECT_EQ(journal.Take(), Entries{"inter shown"});
    EXPECT_EQ(ads.CurrentOverlay().kind, AdKind::Interstitial);
    EXPECT_EQ(ads.CurrentOverlay().placement, "");
    EXPECT_TRUE(ads.IsShowing());
    Advance(ads, 2.1f);
    EXPECT_FALSE(ads.IsShowing());
    EXPECT_TRUE(ads.IsRewardADReady()) << "the rewarded ad stayed loaded";
    // The two kinds load separately: the interstitial was used up and needs another 3 s, while the
    // rewarded ad is still there.
    EXPECT_FALSE(ads.IsInterstitialADReady());
    Advance(ads, 3.1f);
    EXPECT_TRUE(ads.IsInterstitialADReady());
    EXPECT_TRUE(journal.Take().empty()) << "interstitial loads are not announced";

    // A second call while one is showing is ignored.
    ads.ShowInterstitialAD();
    ads.ShowInterstitialAD();
    // Two updates leave a single entry, so the second request was neither queued nor answered.
    Advance(ads, 0.2f);
    EXPECT_EQ(journal.Take(), Entries{"inter shown"});
}

TEST(SimulatedAdNetwork, ImmediateModeCompletesOnTheNextUpdate) {
    SimulatedAdSettings settings = Timings();
    settings.immediate = true;
    SimulatedAdNetwork ads(settings);
    Journal journal(ads);
    EXPECT_FALSE(ads.IsRewardADReady()) << "loads are announced from Update";
    // A step of zero is enough, since nothing waits for time in this mode. An Update is still
    // needed, because results and notices come from there.
    ads.Update(0.0f);
    EXPECT_TRUE(ads.IsRewardADReady());
    EXPECT_TRUE(ads.IsInterstitialADReady());
    EXPECT_EQ(journal.Take(), Entries{"loaded"});
    for (int round = 0; round < 3; ++round) {
        ads.ShowRewardAD("CommonAD_Spin", journal.Done(), journal.Failed());
        ads.Update(0.0f);
        // One update finishes the show and loads the next ad, so all three entries arrive together
        // and the next round can start at once.
        EXPECT_EQ(journal.Take(), (Entries{"rewarded", "done", "loaded"}));
        EXPECT_TRUE(ads.IsRewardADReady());
    }
    ads.ShowInterstitialAD();
    ads.Update(0.0f);
    EXPECT_EQ(journal.Take(), Entries{"inter shown"});
    EXPECT_TRUE(ads.IsInterstitialADReady());
}

TEST(SimulatedAdNetwork, FillRateDecidesWhetherLoadsSucceed) {
    SimulatedAdSettings none = Timings();
    none.fillRate = 0.0f;
    SimulatedAdNetwork empty(none);
    // Sixty seconds leave room for many 3 s loads, so a fill rate of zero must refuse the retries
    // too.
    Advance(empty, 60.0f);
    EXPECT_FALSE(empty.IsRewardADReady());
    EXPECT_FALSE(empty.IsInterstitialADReady());

    // Half the loads fail: over many seeds some are late, and every one is ready in the end.
    int late = 0;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        SimulatedAdSettings half = Timings();
        half.fillRate = 0.5f;
        half.seed = seed;
        SimulatedAdNetwork ads(half);
        // Just past the first load time, an ad that isn't ready means that this seed's first load
        // failed.
        Advance(ads, 3.05f);
        if (!ads.IsRewardADReady()) ++late;
        // Two more minutes give failed loads time to be tried again until one succeeds.
        Advance(ads, 120.0f);
        EXPECT_TRUE(ads.IsRewardADReady()) << "seed " << seed;
    }
    // Some seeds must fail at first and some must succeed. If all 20 went the same way, the rate
    // would not be deciding anything.
    EXPECT_GT(late, 0);
    EXPECT_LT(late, 20);
}

TEST(SimulatedAdNetwork, BadFrameTimesDoNotAdvanceAnything) {
    SimulatedAdNetwork ads(Timings());
    // If added to a timer, a negative step would push the load further away, and NaN would stay in
    // the sum and make every later comparison false. The normal 3.1 s below prove that no trace is
    // left.
    for (float dt : {-5.0f, std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity()})
        ads.Update(dt);
    EXPECT_FALSE(ads.IsRewardADReady());
    Advance(ads, 3.1f);
    EXPECT_TRUE(ads.IsRewardADReady());
}

TEST(SimulatedAdNetwork, BannerShowsAndHides) {
    SimulatedAdNetwork ads(Timings());
    EXPECT_FALSE(ads.IsBannerShown());
    ads.ShowBannerAD();
    EXPECT_TRUE(ads.IsBannerShown());
    ads.HideBannerAD();
    EXPECT_FALSE(ads.IsBannerShown());
}

TEST(SimulatedAdSettings, ParsesKeyValueListsAndRefusesBadEntries) {
    struct Case {
        const char* text;
        bool ok;
        const char* error;
    };
    // Covers range errors as well as spelling: a fill rate above 1 and a negative time are refused
    // though both are numbers. The second entry also shows that a space after a comma is accepted.
    const std::vector<Case> cases = {
        {"", true, ""},
        {"load=1.5, rewarded=4,interstitial=2.5,skip=0,fill=0.25,skipreward=false,immediate=1,seed=9", true, ""},
        {"fill=1.5", false, "bad value for ad setting fill: \"1.5\""},
        {"load=-1", false, "bad value for ad setting load: \"-1\""},
        {"load=abc", false, "bad value for ad setting load: \"abc\""},
        {"immediate=yes", false, "bad value for ad setting immediate: \"yes\""},
        {"speed=3", false, "unknown ad setting \"speed\""},
        {"load", false, "ad setting \"load\" needs key=value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SimulatedAdSettings settings;
        std::string error;
        EXPECT_EQ(SimulatedAdSettings::Parse(c.text, settings, error), c.ok);
        EXPECT_EQ(error, c.error);
        if (!c.ok) {
            // The settings start at their defaults, so the load time must still be the default
            // after a refused list.
            EXPECT_EQ(settings.loadSeconds, SimulatedAdSettings{}.loadSeconds) << "unchanged on error";
        }
    }
    SimulatedAdSettings settings;
    std::string error;
    // Uses the second entry of the table above, so that entry has to keep its place when cases are
    // added.
    ASSERT_TRUE(SimulatedAdSettings::Parse(cases[1].text, settings, error));
    EXPECT_FLOAT_EQ(settings.loadSeconds, 1.5f);
    EXPECT_FLOAT_EQ(settings.rewardedSeconds, 4.0f);
    EXPECT_FLOAT_EQ(settings.interstitialSeconds, 2.5f);
    EXPECT_FLOAT_EQ(settings.skipAfterSeconds, 0.0f);
    EXPECT_FLOAT_EQ(settings.fillRate, 0.25f);
    EXPECT_FALSE(settings.skipGrantsReward);
    EXPECT_TRUE(settings.immediate);
    EXPECT_EQ(settings.seed, 9u);
}

// --- Scripted service -----------------------------------------------------------------------

TEST(ScriptedAdService, OutcomesRunAsScripted) {
    struct Case {
        ScriptedAdService::Outcome outcome;
        // What the journal holds right after the show call. This service answers inside the call,
        // where the simulated network waits for an Update.
        Entries atShow;
    };
    const std::vector<Case> cases = {
        {ScriptedAdService::Outcome::Complete, {"rewarded", "done"}},
        {ScriptedAdService::Outcome::Fail, {"failed"}},
        {ScriptedAdService::Outcome::Hold, {}},
    };
    for (const Case& c : cases) {
        ScriptedAdService ads;
        Journal journal(ads);
        ads.LoadReward();
        EXPECT_EQ(journal.Take(), Entries{"loaded"});
        ads.SetRewardOutcome(c.outcome);
        ads.ShowRewardAD("CommonAD_Boost", journal.Done(), journal.Failed());
        EXPECT_EQ(journal.Take(), c.atShow);
        // Only a held show stays open; the other two outcomes are settled by the time the call
        // returns.
        EXPECT_EQ(ads.HasPending(), c.outcome == ScriptedAdService::Outcome::Hold);
        EXPECT_EQ(ads.RewardRequests(), std::vector<std::string>{"CommonAD_Boost"});
    }
}

TEST(ScriptedAdService, HeldShowFinishesOnCommandOnce) {
    ScriptedAdService ads;
    Journal journal(ads);
    ads.SetRewardReady(true);
    ads.SetRewardOutcome(ScriptedAdService::Outcome::Hold);
    ads.ShowRewardAD("A", journal.Done(), journal.Failed());
    ads.ShowRewardAD("B", journal.Done(), journal.Failed());  // refused while one is held
    EXPECT_EQ(journal.Take(), Entries{"failed"});
    EXPECT_EQ(ads.RewardNotReadyCalls(), 1);
    // The held show is A's, so this pays A. It can be finished once: afterwards both completing
    // and failing return false and add no entries.
    EXPECT_TRUE(ads.CompletePending());
    EXPECT_EQ(journal.Take(), (Entries{"rewarded", "done"}));
    EXPECT_FALSE(ads.CompletePending());
    EXPECT_FALSE(ads.FailPending());
    EXPECT_TRUE(journal.Take().empty());
}

TEST(ScriptedAdService, NotReadyAndConsumedAdsAreRefused) {
    ScriptedAdService ads;
    Journal journal(ads);
    ads.ShowRewardAD("A", journal.Done(), {});  // no failure callback given: nothing to call
    EXPECT_TRUE(journal.Take().empty());
    EXPECT_EQ(ads.RewardNotReadyCalls(), 1);
    // A refused show is counted as not ready and doesn't appear among the requests.
    EXPECT_TRUE(ads.RewardRequests().empty());

    // With this on, showing an ad uses up its readiness. The rewarded ad is no longer ready after
    // B, and the second interstitial call shows nothing, which leaves the count at 1.
    ads.SetConsumeOnShow(true);
    ads.SetRewardReady(true);
    ads.SetInterstitialReady(true);
    ads.ShowRewardAD("B", journal.Done(), journal.Failed());
    EXPECT_FALSE(ads.IsRewardADReady());
    ads.ShowInterstitialAD();
    ads.ShowInterstitialAD();
    EXPECT_EQ(journal.Take(), (Entries{"rewarded", "done", "inter shown"}));
    EXPECT_EQ(ads.InterstitialShows(), 1);
}

TEST(AdSignal, ListenersMayRemoveThemselvesOrOthersWhileRaised) {
    platform::AdSignal signal;
    std::vector<int> calls;
    int first = 0, second = 0;
    // The ids are captured by reference because Add returns them only after the listener has been
    // built; by the time the signal is raised both are filled in.
    first = signal.Add([&] {
        calls.push_back(1);
        signal.Remove(first);
        signal.Remove(second);
    });
    second = signal.Add([&] { calls.push_back(2); });
    signal.Add([&] { calls.push_back(3); });
    // The first raise calls listener 1, which removes itself and listener 2, so 2 is passed over
    // and 3 still runs. The second raise finds only 3, which gives 1, 3, 3.
    signal.Invoke();
    signal.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 3, 3}));
}

TEST(AdService, TheGlobalServiceIsReplaceableAndNeverMissing) {
    auto scripted = std::make_shared<ScriptedAdService>();
    platform::SetAds(scripted);
    EXPECT_EQ(&platform::Ads(), scripted.get());
    // Null doesn't leave the game without a service: Ads() then returns a different object that
    // has no rewarded ad ready.
    platform::SetAds(nullptr);
    EXPECT_NE(&platform::Ads(), scripted.get());
    EXPECT_FALSE(platform::Ads().IsRewardADReady());
}
