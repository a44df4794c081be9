// The simulated ad network and the scripted ad service: readiness, showing, notifications.
#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "backends/services/SimulatedAdNetwork.h"
#include "platform/Clock.h"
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
    // The listeners keep a pointer to this journal, so it must not be moved, and the service must
    // not raise anything after the journal is gone. The tests declare it after the service and use
    // both until the end of the same scope.
    explicit Journal(AdService& ads) {
        ads.OnRVLoadSucceedEvent.Add([this] { mEntries.push_back("loaded"); });
        ads.OnRVRewardUserEvent.Add([this] { mEntries.push_back("rewarded"); });
        ads.OnInterShownEvent.Add([this] { mEntries.push_back("inter shown"); });
    }
    // The callbacks write into the same list as the notifications, which is how a test can tell
    // that "rewarded" comes before "done".
    std::function<void()> Done() {
        return [this] { mEntries.push_back("done"); };
    }
    std::function<void()> Failed() {
        return [this] { mEntries.push_back("failed"); };
    }
    // The entries since the last call.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        // The swap leaves the journal empty, so each check sees just what happened since the one
        // before it.
        out.swap(mEntries);
        return out;
    }

private:
    std::vector<std::string> mEntries;
};

// The times differ from one another, so a timer that used the wrong setting would show up. Tests
// step slightly past a limit (3.1 s for a load of 3 s), because adding 0.1 repeatedly in floating
// point does not land exactly on it.
SimulatedAdSettings Timings() {
    SimulatedAdSettings s;
    s.loadSeconds = 3.0f;
    s.rewardedSeconds = 5.0f;
    s.interstitialSeconds = 2.0f;
    s.skipAfterSeconds = 1.0f;
    // Loading and showing only: no interstitial is held back by the caps.
    s.caps.interstitialAfterSeconds = 0.0;
    s.caps.interstitialGapSeconds = 0.0;
    return s;
}

// Steps the network through `seconds` in frames of 0.1 s.
void Advance(SimulatedAdNetwork& ads, float seconds) {
    // Adding 0.5 before the cast rounds to the nearest frame count. Without it, a product that
    // came out as 27.99 would lose a frame.
    for (int i = 0; i < static_cast<int>(seconds * 10.0f + 0.5f); ++i) ads.Update(0.1f);
}

using Entries = std::vector<std::string>;

}  // namespace

// --- Simulated network ----------------------------------------------------------------------

TEST(SimulatedAdNetwork, RewardedAdLoadsAfterTheLoadTimeAndSaysSoOnce) {
    SimulatedAdNetwork ads(Timings());
    Journal journal(ads);
    // 28 frames make 2.8 s, short of the 3 s load; the next 0.4 s carries both ads past it.
    Advance(ads, 2.8f);
    EXPECT_FALSE(ads.IsRewardADReady());
    EXPECT_FALSE(ads.IsInterstitialADReady());
    Advance(ads, 0.4f);
    EXPECT_TRUE(ads.IsRewardADReady());
    EXPECT_TRUE(ads.IsInterstitialADReady());
    Advance(ads, 10.0f);
    // A single "loaded" shows two things: a waiting ad is not announced again, and the
    // interstitial that loaded alongside it is not announced at all.
    EXPECT_EQ(journal.Take(), Entries{"loaded"});
}

TEST(SimulatedAdNetwork, RewardedShowCoversTheScreenThenPaysOutAndReloads) {
    SimulatedAdNetwork ads(Timings());
    Journal journal(ads);
    Advance(ads, 3.1f);
    // Discards the "loaded" entry so that the checks below start from an empty journal.
    journal.Take();

    ads.ShowRewardAD("CommonAD_Spin", journal.Done(), journal.Failed());
    EXPECT_TRUE(journal.Take().empty()) << "nothing runs inside the Show call";
    EXPECT_FALSE(ads.IsRewardADReady());
    EXPECT_FALSE(ads.IsInterstitialADReady()) << "one ad at a time";

    // This update opens the ad, and its own 0.1 s is not charged to it: the full 5 seconds are
    // still left afterwards.
    ads.Update(0.1f);
    SimulatedAdNetwork::Overlay overlay = ads.CurrentOverlay();
    EXPECT_TRUE(overlay.showing);
    EXPECT_EQ(overlay.kind, AdKind::Rewarded);
    EXPECT_EQ(overlay.placement, "CommonAD_Spin");
    EXPECT_FLOAT_EQ(overlay.secondsLeft, 5.0f);
    EXPECT_FALSE(overlay.skippable);

    // 5 - 2 = 3 seconds are left, and the 1 second before closing is allowed has passed. The
    // overlay is a copy, so it has to be fetched again to see this.
    Advance(ads, 2.0f);
    overlay = ads.CurrentOverlay();
    EXPECT_NEAR(overlay.secondsLeft, 3.0f, 1e-3);
    EXPECT_TRUE(overlay.skippable);
    EXPECT_TRUE(journal.Take().empty());

    // 2.0 + 3.1 = 5.1 s, just past the 5 s length, so the ad ends within these frames.
    Advance(ads, 3.1f);
    EXPECT_FALSE(ads.CurrentOverlay().showing);
    EXPECT_EQ(journal.Take(), (Entries{"rewarded", "done"}));
    EXPECT_FALSE(ads.IsRewardADReady());
    // The next load starts when the show ends, not when it begins, so a full load time is needed
    // again.
    Advance(ads, 3.1f);
    EXPECT_TRUE(ads.IsRewardADReady());
    EXPECT_EQ(journal.Take(), Entries{"loaded"});
}

TEST(SimulatedAdNetwork, ClosingEarlyPaysOnlyWhenTheSettingSaysSo) {
    struct Case {
        bool skipGrantsReward;
        Entries expected;
    };
    // Each case runs on a fresh network, so the outcome depends on the setting alone. A close that
    // does not pay must report "failed" and never "rewarded".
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
        // 0.5 s is under the 1 s limit, so the close is refused. Another 0.6 s makes 1.1 s and it
        // is accepted.
        Advance(ads, 0.5f);
        EXPECT_FALSE(ads.Skip()) << "the close button is not there yet";
        Advance(ads, 0.6f);
        EXPECT_TRUE(ads.Skip());
        EXPECT_TRUE(journal.Take().empty()) << "the close takes effect on the next Update";
        ads.Update(0.1f);
        EXPECT_EQ(journal.Take(), c.expected);
        EXPECT_FALSE(ads.IsShowing());
        // With no ad on screen there is nothing to close, so a late press has no effect.
        EXPECT_FALSE(ads.Skip());
    }
}

TEST(SimulatedAdNetwork, ShowWithoutAReadyAdFailsOnTheNextUpdateAndNeverGrants) {
    SimulatedAdNetwork ads(Timings());
    Journal journal(ads);
    // Must exist before the call, since the warning is logged inside Show while the callback waits
    // for the next update.
    platform::LogCapture log;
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
    ads.ShowRewardAD("B", journal.Done(), journal.Failed());
    // One update both opens A and delivers the refusal of B. The single "failed" therefore belongs
    // to B, and the overlay still names A.
    ads.Update(0.1f);
    EXPECT_EQ(journal.Take(), Entries{"failed"});
    EXPECT_EQ(ads.CurrentOverlay().placement, "A");
    // A pays out as usual, so the refused request did not disturb its timer or its callbacks.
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
    // The notification is tied to the ad appearing, not to the request, so it arrives with this
    // update.
    ads.Update(0.1f);
    EXPECT_EQ(journal.Take(), Entries{"inter shown"});
    EXPECT_EQ(ads.CurrentOverlay().kind, AdKind::Interstitial);
    // ShowInterstitialAD takes no placement, so the overlay must not show a name left from an
    // earlier rewarded ad.
    EXPECT_EQ(ads.CurrentOverlay().placement, "");
    EXPECT_TRUE(ads.IsShowing());
    // 2.1 s is just past the 2 s length of an interstitial. The two kinds load separately: this
    // show uses up the interstitial and leaves the rewarded ad ready.
    Advance(ads, 2.1f);
    EXPECT_FALSE(ads.IsShowing());
    EXPECT_TRUE(ads.IsRewardADReady()) << "the rewarded ad stayed loaded";
    EXPECT_FALSE(ads.IsInterstitialADReady());
    Advance(ads, 3.1f);
    EXPECT_TRUE(ads.IsInterstitialADReady());
    EXPECT_TRUE(journal.Take().empty()) << "interstitial loads are not announced";

    // A second call while one is showing is ignored.
    ads.ShowInterstitialAD();
    ads.ShowInterstitialAD();
    // The requests are both made before this update, so the second has to be ignored while the
    // first is still waiting to open.
    Advance(ads, 0.2f);
    EXPECT_EQ(journal.Take(), Entries{"inter shown"});
}

TEST(SimulatedAdNetwork, ImmediateModeCompletesOnTheNextUpdate) {
    SimulatedAdSettings settings = Timings();
    // The timings above stay set but no longer matter: a load or a show is finished by the next
    // update, even one of zero length.
    settings.immediate = true;
    SimulatedAdNetwork ads(settings);
    Journal journal(ads);
    EXPECT_FALSE(ads.IsRewardADReady()) << "loads are announced from Update";
    ads.Update(0.0f);
    EXPECT_TRUE(ads.IsRewardADReady());
    EXPECT_TRUE(ads.IsInterstitialADReady());
    EXPECT_EQ(journal.Take(), Entries{"loaded"});
    // Within one update the show ends, pays and loads its successor, so "loaded" comes last. Going
    // round three times proves that each reload is really usable.
    for (int round = 0; round < 3; ++round) {
        ads.ShowRewardAD("CommonAD_Spin", journal.Done(), journal.Failed());
        ads.Update(0.0f);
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
    // 60 s leaves room for many 3 s loads, so a retry that ignored the fill rate would show up
    // here.
    Advance(empty, 60.0f);
    EXPECT_FALSE(empty.IsRewardADReady());
    EXPECT_FALSE(empty.IsInterstitialADReady());

    // Half the loads fail: over many seeds some are late, and every one is ready in the end.
    int late = 0;
    // Fixed seeds make the result the same on every run, although it depends on random loads.
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        SimulatedAdSettings half = Timings();
        half.fillRate = 0.5f;
        half.seed = seed;
        SimulatedAdNetwork ads(half);
        // Just past the first load time, so an ad that is not ready here is one whose first load
        // failed.
        Advance(ads, 3.05f);
        if (!ads.IsRewardADReady()) ++late;
        // Leaves time for many retries; with half of them failing, each seed should still get its
        // ad.
        Advance(ads, 120.0f);
        EXPECT_TRUE(ads.IsRewardADReady()) << "seed " << seed;
    }
    // Neither 0 nor 20 is acceptable: those would mean that the loads always succeed or always
    // fail in spite of the rate of one half.
    EXPECT_GT(late, 0);
    EXPECT_LT(late, 20);
}

TEST(SimulatedAdNetwork, BadFrameTimesDoNotAdvanceAnything) {
    SimulatedAdNetwork ads(Timings());
    // A counted -5 would lengthen the load, and NaN would spoil the timer for good, since
    // comparisons with it are false. The ad being ready after an ordinary 3.1 s proves that
    // neither got in.
    for (float dt : {-5.0f, std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity()})
        ads.Update(dt);
    EXPECT_FALSE(ads.IsRewardADReady());
    Advance(ads, 3.1f);
    EXPECT_TRUE(ads.IsRewardADReady());
}

TEST(SimulatedAdNetwork, BannerShowsAndHides) {
    SimulatedAdNetwork ads(Timings());
    // Banners need no load and no update here: the state follows the calls at once.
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
    // The second entry sets every key of this list, with a space after a comma on purpose. It must
    // stay at index 1, because the checks after the loop parse it again by that position.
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
        // Also compared on success, where the error must stay empty.
        EXPECT_EQ(error, c.error);
        if (!c.ok) {
            EXPECT_EQ(settings.loadSeconds, SimulatedAdSettings{}.loadSeconds) << "unchanged on error";
        }
    }
    SimulatedAdSettings settings;
    std::string error;
    // Parsed once more to check the values themselves, since the loop looks just at success and
    // the error text.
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
        Entries atShow;
    };
    const std::vector<Case> cases = {
        {ScriptedAdService::Outcome::Complete, {"rewarded", "done"}},
        {ScriptedAdService::Outcome::Fail, {"failed"}},
        {ScriptedAdService::Outcome::Hold, {}},
    };
    // Complete and Fail call back inside the Show call here, unlike the simulated network, which
    // waits for its next update. Hold keeps the callbacks until the test asks for them.
    for (const Case& c : cases) {
        ScriptedAdService ads;
        Journal journal(ads);
        // Makes the ad ready and raises the loaded notification, so the Show below is accepted.
        ads.LoadReward();
        EXPECT_EQ(journal.Take(), Entries{"loaded"});
        ads.SetRewardOutcome(c.outcome);
        ads.ShowRewardAD("CommonAD_Boost", journal.Done(), journal.Failed());
        EXPECT_EQ(journal.Take(), c.atShow);
        EXPECT_EQ(ads.HasPending(), c.outcome == ScriptedAdService::Outcome::Hold);
        // An accepted request is recorded whatever its outcome, including one that fails or is
        // held.
        EXPECT_EQ(ads.RewardRequests(), std::vector<std::string>{"CommonAD_Boost"});
    }
}

TEST(ScriptedAdService, HeldShowFinishesOnCommandOnce) {
    ScriptedAdService ads;
    Journal journal(ads);
    // Sets readiness without a notification: the first Take below finds "failed" and no "loaded".
    ads.SetRewardReady(true);
    ads.SetRewardOutcome(ScriptedAdService::Outcome::Hold);
    ads.ShowRewardAD("A", journal.Done(), journal.Failed());
    ads.ShowRewardAD("B", journal.Done(), journal.Failed());  // refused while one is held
    EXPECT_EQ(journal.Take(), Entries{"failed"});
    // The refusal of B counts as a not-ready call, though the service was set ready.
    EXPECT_EQ(ads.RewardNotReadyCalls(), 1);
    EXPECT_TRUE(ads.CompletePending());
    EXPECT_EQ(journal.Take(), (Entries{"rewarded", "done"}));
    // Completing the show forgets its callbacks, so neither a second completion nor a late failure
    // can pay or report twice.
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
    // A refused request appears in the not-ready count and not in the list of requests.
    EXPECT_TRUE(ads.RewardRequests().empty());

    // With this set, one show uses up the readiness, as a real ad would be used up.
    ads.SetConsumeOnShow(true);
    ads.SetRewardReady(true);
    ads.SetInterstitialReady(true);
    ads.ShowRewardAD("B", journal.Done(), journal.Failed());
    EXPECT_FALSE(ads.IsRewardADReady());
    ads.ShowInterstitialAD();
    // The first call consumed the interstitial, so this one is refused and the count of shows
    // stays at 1.
    ads.ShowInterstitialAD();
    EXPECT_EQ(journal.Take(), (Entries{"rewarded", "done", "inter shown"}));
    EXPECT_EQ(ads.InterstitialShows(), 1);
}

TEST(AdSignal, ListenersMayRemoveThemselvesOrOthersWhileRaised) {
    platform::AdSignal signal;
    std::vector<int> calls;
    int first = 0, second = 0;
    // The listener reads both ids by reference, because Add returns an id only after the listener
    // has been built.
    first = signal.Add([&] {
        calls.push_back(1);
        signal.Remove(first);
        // The second listener is removed before its turn, so it must not run even in the round
        // already under way.
        signal.Remove(second);
    });
    second = signal.Add([&] { calls.push_back(2); });
    signal.Add([&] { calls.push_back(3); });
    signal.Invoke();
    signal.Invoke();
    // The first round gives 1 and 3, the second just 3. Removing listeners must not make the round
    // skip the third one.
    EXPECT_EQ(calls, (std::vector<int>{1, 3, 3}));
}

TEST(AdService, TheGlobalServiceIsReplaceableAndNeverMissing) {
    auto scripted = std::make_shared<ScriptedAdService>();
    platform::SetAds(scripted);
    EXPECT_EQ(&platform::Ads(), scripted.get());
    platform::SetAds(nullptr);
    // Setting null installs some other service instead of leaving a gap. The local pointer still
    // owns the old one, so the addresses can be compared.
    EXPECT_NE(&platform::Ads(), scripted.get());
    EXPECT_FALSE(platform::Ads().IsRewardADReady());
}

// --- Caps -----------------------------------------------------------------------------------

namespace {

// An immediate network (ads ready at once, shows end on the next update) on a fixed clock.
class CappedNetwork : public ::testing::Test {
protected:
    void SetUp() override {
        mClock = std::make_shared<platform::FixedClock>(platform::CivilTime{2026, 1, 1, 12, 0, 0, 0, 4}, 0);
        platform::SetClock(mClock);
    }
    // The clock is global to the process, so the system clock is put back for the tests that
    // follow.
    void TearDown() override { platform::SetClock(std::make_shared<platform::SystemClock>()); }

    // Called without caps, this uses the default limits, among them 300 s before the first
    // interstitial, 180 s between two, and 5 spins a day.
    static SimulatedAdSettings Immediate(platform::AdCapSettings caps = {}) {
        SimulatedAdSettings s;
        s.immediate = true;
        s.caps = caps;
        return s;
    }
    // Plays `seconds` in frames of a second.
    static void Play(SimulatedAdNetwork& ads, double seconds) {
        // Play time comes from these updates alone. The fixed clock does not move with them, so
        // playing for hours here never starts a new day. A fraction of a second is dropped.
        for (int i = 0; i < static_cast<int>(seconds); ++i) ads.Update(1.0f);
    }
    // Watches one rewarded ad of `placement` to its end; false when none was ready.
    static bool Watch(SimulatedAdNetwork& ads, const std::string& placement) {
        // Readiness is asked for the placement, because the daily limits differ from one placement
        // to another.
        if (!ads.IsRewardADReady(placement)) return false;
        bool paid = false;
        // The callback writes to a local variable, so it has to run before this method returns;
        // the zero-length update below sees to that in immediate mode.
        ads.ShowRewardAD(placement, [&] { paid = true; });
        ads.Update(0.0f);
        return paid;
    }
    static bool ShowInterstitial(SimulatedAdNetwork& ads) {
        // The result rests on this check: true means the ad was ready and its show was requested
        // and run through one update.
        if (!ads.IsInterstitialADReady()) return false;
        ads.ShowInterstitialAD();
        ads.Update(0.0f);
        return true;
    }

    std::shared_ptr<platform::FixedClock> mClock;
};

}  // namespace

TEST_F(CappedNetwork, InterstitialsWaitForTheNewPlayersFirstMinutesThenComeAtMostEvery180Seconds) {
    SimulatedAdNetwork ads(Immediate());
    // A zero-length update loads the ads without adding play time, so the seconds counted below
    // are exact.
    ads.Update(0.0f);
    // 299 s is one second short of the 300 s wait; the single second played afterwards reaches it.
    Play(ads, 299);
    EXPECT_FALSE(ads.IsInterstitialADReady()) << "none in the first 5 minutes of a new game";
    EXPECT_TRUE(ads.IsRewardADReady("CommonAD_Gift")) << "rewarded ads are the player's choice";
    Play(ads, 1);
    ASSERT_TRUE(ShowInterstitial(ads));
    // The gap runs from the show just made: at 179 s it still holds, at 180 s it is over.
    Play(ads, 179);
    EXPECT_FALSE(ads.IsInterstitialADReady()) << "the 2nd interstitial within 180 s is refused";
    ads.ShowInterstitialAD();  // asked anyway: nothing shows
    EXPECT_FALSE(ads.IsShowing());
    Play(ads, 1);
    EXPECT_TRUE(ShowInterstitial(ads));
}

TEST_F(CappedNetwork, HourlyCapsCountTheLastHourOfPlay) {
    platform::AdCapSettings caps;
    // With the starting wait and the gap at zero, the limits per hour are the ones left to stop an
    // interstitial.
    caps.interstitialAfterSeconds = 0.0;
    caps.interstitialGapSeconds = 0.0;
    SimulatedAdNetwork ads(Immediate(caps));
    ads.Update(0.0f);
    int inters = 0, rewarded = 0;
    // 40 rounds of 10 s cover 400 s of play, well within one hour. Each helper returns true or
    // false and adds 1 or 0, so the sums stop at the hourly limits of 12 and 25.
    for (int i = 0; i < 40; ++i) {
        inters += ShowInterstitial(ads);
        rewarded += Watch(ads, "CommonAD_Gift");
        Play(ads, 10);
    }
    EXPECT_EQ(inters, 12);
    EXPECT_EQ(rewarded, 25);
    // This placement was not shown once, so its refusal can come just from the total over all
    // placements.
    EXPECT_FALSE(ads.IsRewardADReady("CommonAD_Offline")) << "every placement counts towards the hour";
    // 3201 s more make 3601 s of play. The shows made at 0 s are now older than an hour, while
    // those at 10 s are not, so one place is free for each kind.
    Play(ads, 3600 - 400 + 1);  // the first shows of the hour drop out of it
    EXPECT_TRUE(ShowInterstitial(ads));
    EXPECT_TRUE(Watch(ads, "CommonAD_Gift"));
}

TEST_F(CappedNetwork, DailyCapsHoldPerPlacementUntilTheNextDay) {
    struct Case {
        const char* placement;
        int perDay;
        const char* sharesWith;  // another placement counted with it ("" for none)
    };
    // Each row gives the number of ads allowed in a day. The two flying placements draw on one
    // count: 20 coin ads leave none for the boost.
    const std::vector<Case> cases = {
        {"CommonAD_Spin", 5, ""},
        {"CommonAD_Fly_Coin", 20, "CommonAD_Fly_Boost"},
        {"CommonAD_SkipWait", 5, ""},
        {"CommonAD_MissionSkip", 5, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.placement);
        // The previous case ends on 2 January, so the clock has to return to the first day before
        // the next network is built.
        mClock->Set({2026, 1, 1, 12, 0, 0, 0, 4});
        platform::AdCapSettings caps;
        // 3600 an hour is far above what a case shows, so the hourly limit cannot be the one that
        // refuses.
        caps.rewardedPerHour = 3600;  // the daily caps alone
        SimulatedAdNetwork ads(Immediate(caps));
        ads.Update(0.0f);
        for (int i = 0; i < c.perDay; ++i) {
            ASSERT_TRUE(Watch(ads, c.placement)) << "ad " << i + 1;
            Play(ads, 30);
        }
        EXPECT_FALSE(ads.IsRewardADReady(c.placement)) << "the next one of the day is refused";
        EXPECT_FALSE(Watch(ads, c.placement));
        // True when the name is not empty, as its first character is then not the terminating
        // zero.
        if (*c.sharesWith) {
            EXPECT_FALSE(ads.IsRewardADReady(c.sharesWith));
        }
        EXPECT_TRUE(ads.IsRewardADReady("CommonAD_Gift")) << "other placements stay ready";
        // Moves the clock to 31 December. A different date is not enough for a fresh count; it has
        // to be a later day.
        mClock->Advance(-86400.0);
        EXPECT_FALSE(ads.IsRewardADReady(c.placement)) << "a clock set back keeps the day's count";
        // One second past midnight is enough: the count goes by calendar day, not by 24 hours
        // since the first ad.
        mClock->Set({2026, 1, 2, 0, 0, 1, 0, 5});
        EXPECT_TRUE(ads.IsRewardADReady(c.placement)) << "a new day, a new count";
    }
}

TEST_F(CappedNetwork, TheCountsOutliveARestartAndABadLineIsNamedAndSkipped) {
    const std::string path = testing::TempDir() + "ad-network-test.txt";
    // A file left by an earlier run that broke off would bring its counts into this one.
    std::remove(path.c_str());
    SimulatedAdSettings settings = Immediate();
    settings.statePath = path;
    {
        // The inner blocks stand for sessions: each network is destroyed before the next one reads
        // the same file.
        SimulatedAdNetwork ads(settings);
        ads.Update(0.0f);
        Play(ads, 200);
        // Five is the whole daily allowance of spins, so the next session must refuse the sixth.
        for (int i = 0; i < 5; ++i) ASSERT_TRUE(Watch(ads, "CommonAD_Spin"));
    }
    {
        SimulatedAdNetwork ads(settings);
        ads.Update(0.0f);
        EXPECT_FALSE(ads.IsRewardADReady("CommonAD_Spin")) << "a restart does not give back the day's spins";
        EXPECT_NEAR(ads.Caps().PlaySeconds(), 200.0, 1.0);
        // 200 s from the first session and 100 s from this one make the 300 s needed before an
        // interstitial.
        Play(ads, 100);
        EXPECT_TRUE(ads.IsInterstitialADReady()) << "the first minutes were played before the restart";
    }
    {
        // Opened for appending, so the good lines stay in front of the damaged one.
        std::FILE* f = std::fopen(path.c_str(), "a");
        ASSERT_NE(f, nullptr);
        std::fputs("today CommonAD_Spin lots\n", f);
        std::fclose(f);
    }
    // Has to be set up before the network, which reads the file while it is being built: the
    // warning is expected before the first update.
    platform::LogCapture log;
    SimulatedAdNetwork ads(settings);
    const std::vector<std::string> warnings = log.Texts(platform::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].rfind("SimulatedAdNetwork: " + path + " line ", 0), 0u) << warnings[0];
    EXPECT_NE(warnings[0].find("cannot read \"today CommonAD_Spin lots\"; skipped"), std::string::npos) << warnings[0];
    ads.Update(0.0f);
    // The bad line also names the spin placement, so this proves that it neither reset the count
    // nor stopped the reading.
    EXPECT_FALSE(ads.IsRewardADReady("CommonAD_Spin")) << "the good lines were read";
    std::remove(path.c_str());
}

TEST(SimulatedAdSettings, CapKeysOutOfRangeAreRefusedAndKeepTheirDefaults) {
    struct Case {
        const char* text;
        const char* refused;  // "" when accepted
    };
    // The first entry sets all seven cap keys and is parsed again after the loop by its index, so
    // it must stay first. The others are refused for different reasons: out of range, not a
    // number, not whole, or not numeric text.
    const std::vector<Case> cases = {
        {"inter-per-hour=6,inter-gap=300,inter-after=0,rewarded-per-hour=10,spins-per-day=2,flying-per-day=9,"
         "skips-per-day=1",
         ""},
        {"inter-gap=-5", "--ads: inter-gap=-5 refused (0 to 86400 seconds); using the default 180"},
        {"inter-after=nan", "--ads: inter-after=nan refused (0 to 86400 seconds); using the default 300"},
        {"spins-per-day=1e9", "--ads: spins-per-day=1e9 refused (a whole number from 0 to 100000); using the default 5"},
        {"rewarded-per-hour=2.5",
         "--ads: rewarded-per-hour=2.5 refused (a whole number from 0 to 3600); using the default 25"},
        {"flying-per-day=many",
         "--ads: flying-per-day=many refused (a whole number from 0 to 100000); using the default 20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SimulatedAdSettings settings;
        std::string error;
        std::vector<std::string> refused;
        // Parse still returns true for a bad cap. Unlike a bad load or fill value, it is reported
        // through the refused list and does not fail the whole text.
        ASSERT_TRUE(SimulatedAdSettings::Parse(c.text, settings, error, &refused)) << error;
        if (*c.refused) {
            // One message for one bad key, naming the value, the allowed range and the default
            // that stays in force.
            EXPECT_EQ(refused, std::vector<std::string>{c.refused});
        } else {
            EXPECT_TRUE(refused.empty());
        }
    }
    SimulatedAdSettings settings;
    std::string error;
    std::vector<std::string> refused;
    ASSERT_TRUE(SimulatedAdSettings::Parse(cases[0].text, settings, error, &refused));
    EXPECT_EQ(settings.caps.interstitialsPerHour, 6);
    EXPECT_EQ(settings.caps.interstitialGapSeconds, 300.0);
    EXPECT_EQ(settings.caps.interstitialAfterSeconds, 0.0);
    EXPECT_EQ(settings.caps.rewardedPerHour, 10);
    EXPECT_EQ(settings.caps.spinsPerDay, 2);
    EXPECT_EQ(settings.caps.flyingPerDay, 9);
    EXPECT_EQ(settings.caps.skipsPerDay, 1);
    SimulatedAdSettings bad;
    // One bad and one good key in the same list: the refusal of the first must not stop the second
    // from being read.
    ASSERT_TRUE(SimulatedAdSettings::Parse("inter-gap=-5,spins-per-day=3", bad, error, &refused));
    EXPECT_EQ(bad.caps.interstitialGapSeconds, 180.0) << "the refused value keeps the default";
    EXPECT_EQ(bad.caps.spinsPerDay, 3) << "the good key next to it is taken";
}
