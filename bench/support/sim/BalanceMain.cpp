// The progression simulator: plays the whole game (every income source, the battle, the
// tutorial) for each player profile and writes the tables the balance report draws:
//
//   stackworks_balance --out DIR [--profiles idle,casual,active] [--days N] [--sample SECS]
//                      [--assets PATH] [--seed N]
//
// DIR gets timeline.csv (a sample of each profile every SECS of wall time), milestones.csv
// (each floor and world opened), sources.csv (coins by source), pace.csv (each profile's
// milestones in play and wall time), ads.csv (ads per hour of play, the closest interstitials,
// ad spins a day), metrics.csv (the pace targets and how each profile meets them), errors.csv
// (bad table values met; such a profile is marked broken) and speed.txt (simulated hours per
// wall second). Play time is the session's: ads and the player's taps included.

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/support/sim/SimGame.h"
#include "bench/support/sim/SimPlayer.h"
#include "framework/GameTuning.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace {

struct Args {
    std::string out;
    std::vector<std::string> profiles{"idle", "casual", "active"};
    double days = 100.0;  // long enough for the idle player to finish
    double sample = 600.0;
    std::string assets;
    uint32_t seed = 1;
    // Applied in command-line order, so when a key is given twice the last value stands.
    std::vector<std::pair<std::string, double>> tune;  // --tune KEY=VALUE, tuning to try
};

// The tuning values a designer tries without a rebuild.
bool Tune(const std::string& key, double v) {
    // Writes straight into the process-wide defaults. Keys with integer fields drop the fraction,
    // so 12.9 becomes 12. An unknown key changes nothing and returns false, which makes main stop
    // with exit code 2.
    GameTuning& t = GameTuning::Defaults();
    if (key == "MaxShowFlyTime") t.MaxShowFlyTime = static_cast<int32_t>(v);
    else if (key == "TriggerAdAfterSecs") t.TriggerAdAfterSecs = static_cast<int32_t>(v);
    else if (key == "TriggerAdAfterClickCount") t.TriggerAdAfterClickCount = static_cast<int32_t>(v);
    else if (key == "FlyCashRewardMinSeconds") t.FlyCashRewardMinSeconds = static_cast<float>(v);
    else if (key == "FlyCashRewardMaxSeconds") t.FlyCashRewardMaxSeconds = static_cast<float>(v);
    else if (key == "GoldCashRewardMinSeconds") t.GoldCashRewardMinSeconds = static_cast<float>(v);
    else if (key == "GoldCashRewardMaxSeconds") t.GoldCashRewardMaxSeconds = static_cast<float>(v);
    else if (key == "OfflineRewardMaxSeconds") t.OfflineRewardMaxSeconds = static_cast<int64_t>(v);
    else if (key == "OfflineRewardDefaultMulti") t.OfflineRewardDefaultMulti = static_cast<float>(v);
    else return false;
    return true;
}

// Cuts at commas and drops empty parts, so "idle,,active" gives two names. An empty string gives
// an empty list; main then plays no profile and the tables hold only their headers.
std::vector<std::string> Split(const std::string& s) {
    std::vector<std::string> out;
    std::stringstream in(s);
    for (std::string part; std::getline(in, part, ',');)
        if (!part.empty()) out.push_back(part);
    return out;
}

// Quotes a field only when it holds a comma, a quote or a line break, and doubles the quotes
// inside it: a"b is written as "a""b". Other text passes through unchanged.
std::string Csv(const std::string& s) {
    if (s.find_first_of(",\"\n") == std::string::npos) return s;
    std::string q = "\"";
    for (char c : s) q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
}

// What main keeps of one profile after its game and player are gone; both live only for one pass
// of the profile loop, while the tables are written after the last pass. A time of -1 means the
// moment was not reached.
struct Result {
    std::string profile;
    std::vector<sim::Sample> samples;
    std::vector<sim::Milestone> milestones;
    // Keyed by world: main reads entry 1 for the longest_dry_play_w1 metric.
    std::map<int, double> dry;
    sim::AdLog ads;
    std::vector<std::string> errors;
    double firstPurchase = -1.0, guideDone = -1.0, firstKill = -1.0;
    double simulated = 0.0, seconds = 0.0;
    int64_t missions = 0, achievements = 0, spins = 0, heroes = 0, kills = 0;
    bool broken = false;
};

// Gives the time of the first milestone that matches, or -1 when there is none; callers test for a
// negative value. The opening of a world is asked for as floor 0, its completion as floor 10.
double At(const Result& r, int world, int floor, bool wallTime) {
    for (const sim::Milestone& m : r.milestones)
        if (m.world == world && m.floor == floor) return wallTime ? m.wall : m.play;
    return -1.0;
}

// The longest wait (wall time) for the next floor or world in worlds 1..3.
double LongestFloorWait(const Result& r) {
    // The leading 0 makes the wait from the start of the run to the first milestone count too.
    // With milestones at 100, 400 and 1000 the gaps are 100, 300 and 600, so the result is 600.
    std::vector<double> times{0.0};
    for (const sim::Milestone& m : r.milestones)
        if (m.world <= 3) times.push_back(m.wall);
    // The gaps below are taken between neighbours, so the times must be ascending.
    std::sort(times.begin(), times.end());
    double longest = 0.0;
    for (size_t i = 1; i < times.size(); ++i) longest = std::max(longest, times[i] - times[i - 1]);
    // Still waiting at the end of the run, before world 3 is complete.
    if (At(r, 3, 10, true) < 0.0 && !r.samples.empty()) longest = std::max(longest, r.samples.back().wall - times.back());
    return longest;
}

}  // namespace

// Reads the options, plays the profiles one after another in a fresh SimGame each, and writes the
// tables only after the last has finished, so an early return leaves no table behind. Returns 2
// for bad options, an unknown profile or an unknown tuning key, 1 when a game cannot be set up,
// and 0 otherwise.
int main(int argc, char** argv) {
    Args a;
    for (int i = 1; i < argc; ++i) {
        const std::string k = argv[i];
        // Takes the following argument and moves i past it, so the loop does not read a value as
        // an option. With no argument left it gives an empty string, which atof turns into 0; the
        // check after the loop then refuses it for --out, --days and --sample.
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (k == "--out") a.out = next();
        else if (k == "--profiles") a.profiles = Split(next());
        else if (k == "--days") a.days = std::atof(next().c_str());
        else if (k == "--sample") a.sample = std::atof(next().c_str());
        else if (k == "--assets") a.assets = next();
        else if (k == "--tune") {
            const std::string kv = next();
            // Only the first '=' splits the pair. In MaxShowFlyTime=30 it is at index 14, so the
            // key is the first 14 characters and the number is read from index 15.
            const size_t eq = kv.find('=');
            if (eq == std::string::npos) {
                std::fprintf(stderr, "--tune KEY=VALUE\n");
                return 2;
            }
            a.tune.emplace_back(kv.substr(0, eq), std::atof(kv.c_str() + eq + 1));
        } else if (k == "--seed") a.seed = static_cast<uint32_t>(std::atol(next().c_str()));
        else {
            std::printf("usage: %s --out DIR [--profiles idle,casual,active] [--days N] [--sample SECS]\n"
                        "          [--assets PATH] [--seed N] [--tune KEY=VALUE ...]\n",
                        argv[0]);
            // Asking for help is a success; any other unknown option prints the same usage text
            // but fails.
            return k == "--help" ? 0 : 2;
        }
    }
    // Written as !(x > 0) rather than x <= 0 so that a NaN, which atof returns for the text "nan",
    // is refused as well.
    if (a.out.empty() || !(a.days > 0.0) || !(a.sample > 0.0)) {
        std::fprintf(stderr, "--out DIR is needed; --days and --sample must be positive\n");
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(a.out, ec);
    platform::Log::SetConsole(false);

    const std::vector<sim::Profile> all = sim::StandardProfiles();
    std::vector<Result> results;
    for (const std::string& name : a.profiles) {
        // Looked up only when the profile's turn comes, so an unknown name ends the whole run, and
        // profiles already played before it write nothing either.
        const sim::Profile* p = sim::FindProfile(all, name);
        if (!p) {
            std::fprintf(stderr, "unknown profile %s (idle, casual, active)\n", name.c_str());
            return 2;
        }
        // Seeded again for each profile, so a profile starts from the same random state whichever
        // profiles were played before it.
        platform::Random::InitState(a.seed);
        sim::SimOptions o;
        o.assets = a.assets;
        o.adCaps = true;  // the network's shipped caps, as the game plays them
        sim::SimGame game(o);
        std::string error;
        if (!game.Setup(error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        // Repeated for each profile, after its Setup and before its player is created, so the
        // whole run is played with the tried values.
        for (const auto& [key, v] : a.tune)
            if (!Tune(key, v)) {
                std::fprintf(stderr, "unknown tuning key %s\n", key.c_str());
                return 2;
            }
        // Runs once, after the last key, so it sees the finished set of values and not half of a
        // minimum and maximum pair.
        GameTuning::Defaults().Sanitize();
        sim::SimPlayer player(game, *p);
        // The steady clock cannot jump when the system time is set. Only Run is timed; setting up
        // the game is left out of the speed figures.
        const auto t0 = std::chrono::steady_clock::now();
        player.Run(a.days, a.sample);
        Result r;
        r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        r.profile = name;
        r.samples = player.samples;
        r.milestones = player.milestones;
        r.dry = player.longestDry;
        r.errors = game.Errors();
        // One bad value is enough to mark the profile. Its rows are still written, with 1 in the
        // broken column of metrics.csv.
        r.broken = !r.errors.empty();
        r.firstPurchase = player.firstPurchase;
        r.guideDone = player.guideDone;
        r.firstKill = player.firstKill;
        r.ads = player.ads;
        r.simulated = player.wall;
        r.missions = game.mMissionsClaimed;
        r.achievements = game.mAchievementsClaimed;
        r.spins = game.mSpins;
        r.heroes = game.Battle().mHeroes;
        r.kills = game.Battle().mKills;
        // The error list and the game's and battle's counters are read above, while the game is
        // still up; keep new readings before this call.
        game.Teardown();
        results.push_back(std::move(r));
    }

    const std::string dir = a.out + "/";
    std::ofstream tl(dir + "timeline.csv");
    tl << "profile,play_s,wall_s,coins,diamonds,income_per_s,base_income_per_s,world,floors,rewarded_ads,interstitials";
    // The source columns follow the order of the enum, and each row writes its by values in index
    // order, so the header and the rows agree only while by is indexed by Source.
    for (int s = 0; s < sim::kSourceCount; ++s) tl << "," << sim::SourceName(static_cast<sim::Source>(s));
    tl << "\n";
    for (const Result& r : results)
        for (const sim::Sample& s : r.samples) {
            tl << r.profile << "," << s.play << "," << s.wall << "," << s.coins << "," << s.diamonds << "," << s.income
               << "," << s.baseIncome << "," << s.world << "," << s.floors << "," << s.rewardedAds << "," << s.interstitials;
            for (double v : s.by) tl << "," << v;
            tl << "\n";
        }

    std::ofstream ms(dir + "milestones.csv");
    ms << "profile,world,floor,play_s,wall_s\n";
    for (const Result& r : results)
        for (const sim::Milestone& m : r.milestones)
            ms << r.profile << "," << m.world << "," << m.floor << "," << m.play << "," << m.wall << "\n";

    std::ofstream src(dir + "sources.csv");
    src << "profile,source,coins,share\n";
    for (const Result& r : results) {
        if (r.samples.empty()) continue;
        // The last sample stands for the whole run, so by has to hold running totals and not
        // amounts per sample. Coins of 300 and 100 from two sources give shares of 0.75 and 0.25;
        // a total of 0 gives shares of 0 instead of a division by zero.
        const auto& by = r.samples.back().by;
        double total = 0.0;
        for (double v : by) total += v;
        for (int s = 0; s < sim::kSourceCount; ++s)
            src << r.profile << "," << sim::SourceName(static_cast<sim::Source>(s)) << "," << by[static_cast<size_t>(s)]
                << "," << (total > 0.0 ? by[static_cast<size_t>(s)] / total : 0.0) << "\n";
    }

    std::ofstream err(dir + "errors.csv");
    err << "profile,error\n";
    // Error texts are free text and may hold commas or quotes, so this field goes through Csv.
    for (const Result& r : results)
        for (const std::string& e : r.errors) err << r.profile << "," << Csv(e) << "\n";

    // The pace: seconds (play time for the active profile's targets, wall time for the idle
    // profile's waits); -1 when not reached in the run.
    std::ofstream pace(dir + "metrics.csv");
    // The stream called pace fills metrics.csv; pace.csv is written by mpace further down. The
    // seconds column also carries the counts and hourly rates of the later rows.
    pace << "profile,metric,seconds,target_s,met,broken\n";
    // wallSecs adds up the real time spent computing, unlike the wall_s columns, which are time
    // inside the simulation.
    double simulated = 0.0, wallSecs = 0.0;
    for (const Result& r : results) {
        simulated += r.simulated;
        wallSecs += r.seconds;
        auto row = [&](const std::string& metric, double secs, double target) {
            // A target of 0 means there is none, and the row counts as met. With a target of 300,
            // a value of 280 or exactly 300 is met, while 301 or the -1 of a moment not reached is
            // not.
            const bool met = target <= 0.0 || (secs >= 0.0 && secs <= target);
            pace << r.profile << "," << metric << "," << secs << "," << target << "," << (met ? 1 : 0) << ","
                 << (r.broken ? 1 : 0) << "\n";
        };
        // Targets hang on the profile's name: a profile not called "active" gets 0, so no target,
        // in the rows that test this flag.
        const bool active = r.profile == "active";
        row("first_purchase_play", r.firstPurchase, active ? 30.0 : 0.0);
        row("floor2_play", At(r, 1, 2, false), active ? 300.0 : 0.0);
        row("world1_complete_play", At(r, 1, 10, false), active ? 6 * 3600.0 : 0.0);
        row("world2_open_play", At(r, 2, 0, false), active ? 8 * 3600.0 : 0.0);
        row("world1_complete_wall", At(r, 1, 10, true), 0.0);
        row("world2_open_wall", At(r, 2, 0, true), 0.0);
        row("world3_open_wall", At(r, 3, 0, true), 0.0);
        row("first_boss_kill_play", r.firstKill, 0.0);
        row("tutorial_done_play", r.guideDone, 0.0);
        // Only the idle profile has a limit here: 86400 s, one day of simulated wall time between
        // two floors.
        row("longest_floor_wait_wall_w1_3", LongestFloorWait(r), r.profile == "idle" ? 86400.0 : 0.0);
        const auto dry = r.dry.find(1);
        // No entry for world 1 is reported as 0 s, which meets the target. The 1800 s limit holds
        // for every profile.
        row("longest_dry_play_w1", dry == r.dry.end() ? 0.0 : dry->second, 1800.0);
        const sim::Sample* last = r.samples.empty() ? nullptr : &r.samples.back();
        // The last sample's count is scaled to an hour of play: 12 ads in 7200 s of play give 6.
        // Without samples or play time the rate is 0.
        row("rewarded_ads_per_play_hour", last && last->play > 0.0 ? last->rewardedAds * 3600.0 / last->play : 0.0, 0.0);
        row("interstitials_per_play_hour", last && last->play > 0.0 ? last->interstitials * 3600.0 / last->play : 0.0,
            0.0);
        row("missions_claimed", static_cast<double>(r.missions), 0.0);
        row("achievements_claimed", static_cast<double>(r.achievements), 0.0);
        row("spins", static_cast<double>(r.spins), 0.0);
        row("boss_kills", static_cast<double>(r.kills), 0.0);
        row("play_s", last ? last->play : 0.0, 0.0);
        row("wall_s", last ? last->wall : 0.0, 0.0);
    }
    // The milestones, in play and wall seconds; empty when not reached in the run.
    std::ofstream mpace(dir + "pace.csv");
    mpace << "profile,milestone,play_s,wall_s\n";
    for (const Result& r : results) {
        auto row = [&](const char* name, double playAt, double wallAt) {
            mpace << r.profile << "," << name << ",";
            if (playAt >= 0.0) mpace << playAt;
            mpace << ",";
            if (wallAt >= 0.0) mpace << wallAt;
            mpace << "\n";
        };
        auto floorRow = [&](const char* name, int world, int floor) {
            row(name, At(r, world, floor, false), At(r, world, floor, true));
        };
        // The one-off moments are stamped in play time; their wall time is found through the
        // samples' play-to-wall steps (play only runs inside sessions).
        auto wallOf = [&](double playAt) {
            if (playAt < 0.0) return -1.0;
            // Takes the first sample at or after the moment and steps back by the play time
            // between them: for a moment at 550 and a sample at play 600, wall 5000, the result is
            // 4950. This holds when no pause between sessions lies in that stretch. A moment after
            // the last sample gives -1, which row writes as an empty cell.
            for (const sim::Sample& s2 : r.samples)
                if (s2.play >= playAt) return s2.wall - (s2.play - playAt);
            return -1.0;
        };
        row("first_purchase", r.firstPurchase, wallOf(r.firstPurchase));
        floorRow("floor_2", 1, 2);
        floorRow("floor_3", 1, 3);
        row("tutorial_end", r.guideDone, wallOf(r.guideDone));
        floorRow("world_1_done", 1, 10);
        floorRow("world_2_open", 2, 0);
        // The end of the game is floor 10 of world 5; change this row if the number of worlds or
        // floors changes.
        floorRow("all_worlds_done", 5, 10);
    }

    std::ofstream adcsv(dir + "ads.csv");
    adcsv << "profile,interstitials_per_play_hour,rewarded_per_play_hour,max_interstitials_in_180s,ad_spins_per_day\n";
    for (const Result& r : results) {
        const double played = r.samples.empty() ? 0.0 : r.samples.back().play;
        const double hours = played / 3600.0;
        const std::vector<double>& at = r.ads.interstitialsAt;
        size_t closest = 0;
        // A sliding window over ascending times: i is the newest ad and j the oldest one less than
        // 180 s before it. For ads at 0, 100, 179 and 180 the third gives a count of 3; at the
        // fourth the first drops out, since 180 s apart is already too far, and the count is 3
        // again. j cannot pass i, because an ad is 0 s from itself.
        for (size_t i = 0, j = 0; i < at.size(); ++i) {
            while (at[i] - at[j] >= 180.0) ++j;
            closest = std::max(closest, i - j + 1);
        }
        int spins = 0;
        // Keeps the busiest day, not the average: days with 3, 5 and 4 ad spins are reported as 5.
        for (const auto& [day, n] : r.ads.adSpinsByDay) spins = std::max(spins, n);
        adcsv << r.profile << "," << (hours > 0.0 ? static_cast<double>(at.size()) / hours : 0.0) << ","
              << (hours > 0.0 ? static_cast<double>(r.ads.rewardedAt.size()) / hours : 0.0) << "," << closest << ","
              << spins << "\n";
    }

    // Built in memory first so that speed.txt and the console get the same text.
    std::ostringstream speed;
    // Simulated seconds become hours before the division: 720 simulated hours computed in 4 s give
    // 180. A zero measured time gives 0.
    const double rate = wallSecs > 0.0 ? simulated / 3600.0 / wallSecs : 0.0;
    speed << "simulated " << simulated / 3600.0 << " h in " << wallSecs << " s: " << rate
          << " simulated hours per second\n";
    for (const Result& r : results) {
        const double played = r.samples.empty() ? 0.0 : r.samples.back().play;
        speed << "  " << r.profile << ": " << r.simulated / 3600.0 << " h (" << played / 3600.0 << " h of play) in "
              << r.seconds << " s: " << (r.seconds > 0.0 ? r.simulated / 3600.0 / r.seconds : 0.0) << " h/s, "
              << (r.seconds > 0.0 ? played / 3600.0 / r.seconds : 0.0) << " h of play/s\n";
    }
    // The temporary stream is flushed and closed at the end of this statement.
    std::ofstream(dir + "speed.txt") << speed.str();
    std::printf("%s", speed.str().c_str());
    for (const Result& r : results)
        if (r.broken) std::printf("profile %s is broken: %zu bad values (errors.csv)\n", r.profile.c_str(), r.errors.size());
    // A broken profile does not change the exit code; a script has to look at errors.csv or the
    // broken column.
    return 0;
}
