#pragma once
// A simulated player: a daily rhythm of sessions and the habits of a kind of player, playing
// a SimGame. While the game is open the player looks at it every `lookEvery` seconds:
// collects, claims what is claimable, takes the rewards on offer that its habits take, and
// buys the cheapest affordable thing (floor, floor level, upgrade, next world) until nothing
// is affordable. Between sessions the game is away (offline earnings).
//
// What it records: a sample of the game every `sampleEvery` seconds of wall time (at least
// at each session's end), the play and wall time of each floor and world opened, and the
// longest stretch of play without a purchase in each world. Play time is the session's
// time, the ads the player watches included (30 s a rewarded ad, 15 s an interstitial), and
// the player's hands are not free: every tap costs `tapSecs` of the session while the game
// plays on (opening a window, a purchase, a claim), and the wheel's turn is watched.

#include <map>
#include <string>
#include <vector>

#include "bench/support/sim/SimGame.h"

namespace sim {

struct Session {
    double startHour;  // hours after the day's start (the first session starts the game)
    double minutes;
};

struct Profile {
    std::string name;
    std::vector<Session> day;
    double lookEvery = 5.0;      // seconds between two looks at the game while it is open
    float touch = 1.0f;          // the touch speed held while playing (1: no tapping)
    bool freeRewards = false;    // tips, gifts, the shop's free items, the free spin, the chest tap
    bool ads = false;            // watches every rewarded ad on offer (flying rewards, doubling...)
    double adSpinEvery = 0.0;    // with ads: one ad spin per this many seconds of play (0: none)
    bool skipWaitsByAd = false;  // floor waits skipped by an ad
    double tapSecs = 1.0;        // seconds a tap takes a person: find the button, reach, tap
};

// The three profiles of the report: idle, casual, active.
std::vector<Profile> StandardProfiles();
const Profile* FindProfile(const std::vector<Profile>& list, const std::string& name);

struct Sample {
    double play = 0.0;
    double wall = 0.0;
    double coins = 0.0;
    double diamonds = 0.0;
    double income = 0.0;  // production per second of the shown world
    double baseIncome = 0.0;  // the game's nominal income (rewards are sized by it)
    int world = 1;
    int floors = 0;       // floors open in the shown world
    int64_t rewardedAds = 0;
    int64_t interstitials = 0;
    std::array<double, kSourceCount> by{};
};

// Ad counts as the player saw them, in session (play) seconds.
struct AdLog {
    std::vector<double> interstitialsAt;
    std::vector<double> rewardedAt;
    std::map<int, int> adSpinsByDay;  // wall day -> spins paid by an ad
};

struct Milestone {
    int world = 0;
    int floor = 0;  // 0: the world itself
    double play = 0.0;
    double wall = 0.0;
};

class SimPlayer {
public:
    SimPlayer(SimGame& game, Profile profile) : mGame(game), mProfile(std::move(profile)) {}

    // Plays `days` days of the rhythm, or until the last world is complete.
    void Run(double days, double sampleEvery);

    const Profile& profile() const { return mProfile; }
    std::vector<Sample> samples;
    std::vector<Milestone> milestones;
    std::map<int, double> longestDry;  // by world: the longest play without a purchase, seconds
    double wall = 0.0;
    double play = 0.0;     // session time, the ads watched included
    double adTime = 0.0;   // of which watching ads
    double busyTime = 0.0; // of which tapping
    AdLog ads;
    // The game's one-off moments in play time (ads and taps included); -1 until reached.
    double firstPurchase = -1.0, guideDone = -1.0, firstKill = -1.0;
    static constexpr double kRewardedAdSecs = 30.0;
    static constexpr double kInterstitialSecs = 15.0;

private:
    void PlaySession(double secs, double sampleEvery);
    void Look();
    bool BuyOne();
    void TakeRewards();
    void Record();
    void Note();
    void SitOutAds();
    void Tap(int n = 1) { mTaps += n; }

    SimGame& mGame;
    Profile mProfile;
    double mLastPurchase = 0.0;  // play seconds
    double mNextSample = 0.0;
    double mNextAdSpin = 0.0;
    size_t mFloorsSeen = 0;
    size_t mWorldsSeen = 0;
    int64_t mRewardedSeen = 0;
    int64_t mInterstitialsSeen = 0;
    int mTaps = 0;
    double mLeft = 0.0;  // of the session
    double mTurnSecs = 0.0;  // the wheel turning, watched
};

}  // namespace sim
