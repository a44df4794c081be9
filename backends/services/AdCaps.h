#pragma once
// The caps a publisher sets in a mediation service, kept by the simulated ad network: how
// many interstitials an hour of play, how far apart, none in a new player's first minutes,
// how many rewarded ads an hour, and a daily cap per placement. The game only asks whether
// an ad is ready; a capped ad is simply not ready.
//
// Time is the network's own play clock (the seconds it has been updated, over every run);
// days are local calendar days of the wall clock, passed in as "yyyy_MM_dd". A day earlier
// than the last one seen (a clock set back) keeps that day's counts. The ledger is saved to a
// small text file beside the save, as a real network keeps its counts on its servers.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct AdCapSettings {
    // 12 an hour, 180 s apart and none in the first 5 minutes: an interstitial at most every
    // five minutes of play, and a newcomer meets the game before an ad.
    int interstitialsPerHour = 12;
    double interstitialGapSeconds = 180.0;
    double interstitialAfterSeconds = 300.0;
    // 25 rewarded ads an hour: at most a third of an hour of play spent watching.
    int rewardedPerHour = 25;
    // Daily caps of the rewarded placements that pay most for least play: each ad spin can
    // pay diamonds, the flying rewards (every placement "CommonAD_Fly_...", counted together)
    // come every minute, each skip kind jumps a wait.
    int spinsPerDay = 5;
    int flyingPerDay = 20;
    int skipsPerDay = 5;

    // Reads one "--ads" key of the caps. False when the key is not a cap key. A value that is
    // not a number in its range leaves the setting as it is and says so in `refused`.
    bool ParseKey(std::string_view key, std::string_view value, std::string& refused);
    // The keys with their ranges and defaults, for --help and the README.
    static const char* Help();
};

class AdCapLedger {
public:
    explicit AdCapLedger(AdCapSettings caps = {}) : mCaps(caps) {}

    const AdCapSettings& Caps() const { return mCaps; }
    double PlaySeconds() const { return mPlaySeconds; }
    void AddPlaySeconds(double seconds);

    // Why an ad cannot be shown now ("" when it can). `today` is "yyyy_MM_dd".
    std::string InterstitialRefusal() const;
    std::string RewardedRefusal(std::string_view placement, const std::string& today) const;
    // A show started: counts it. Returns a line when this show reached a cap ("" otherwise).
    std::string CountInterstitial();
    std::string CountRewarded(std::string_view placement, const std::string& today);

    // The daily cap of a placement (-1: none) and the counter it adds to.
    int DailyCap(std::string_view placement) const;
    static std::string DailyCounter(std::string_view placement);
    int CountToday(std::string_view placement, const std::string& today) const;

    // The saved form. Load names the file and line of anything it cannot read, skips it and
    // reads on; a missing file is a new player.
    std::string Text() const;
    void Read(std::string_view text, const std::string& fileName, std::vector<std::string>& problems);

private:
    int ShowsInLastHour(const std::vector<double>& shows) const;
    void Forget();
    void Roll(const std::string& today);

    AdCapSettings mCaps;
    double mPlaySeconds = 0.0;
    std::vector<double> mInterstitials;  // play seconds of the shows of the last hour
    std::vector<double> mRewarded;
    std::string mDay;                    // the latest day counted
    std::map<std::string, int> mToday;   // daily counter -> shows on mDay
};

}  // namespace platform
