/*
 * Plays the part of an ad network without showing real ads: it times loads and shows, applies the
 * caps and reports results through callbacks and events. Rewarded and interstitial ads each have a
 * load slot, but they share one current show, so one running ad makes both kinds unready. Show
 * calls only record state or queue a failure; callbacks and events run later, from Update, which
 * must be called regularly for anything to load, finish or be reported. The cap ledger is read
 * from the state file at construction and written back at each show, periodically and on
 * destruction.
 */
#include "backends/services/SimulatedAdNetwork.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "platform/Clock.h"
#include "platform/Log.h"

namespace platform {

namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Writes `out` only on success. It also reads the fill rate, which is why the caller adds its own
// upper limit of 1.
bool ParseSeconds(std::string_view text, float& out) {
    float value = 0.0f;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < 0.0f) return false;
    out = value;
    return true;
}

bool ParseFlag(std::string_view text, bool& out) {
    if (text == "1" || text == "true") out = true;
    else if (text == "0" || text == "false") out = false;
    else return false;
    return true;
}

// A NaN step would stick in the countdowns and the show time, so bad or negative steps become 0.
float SafeDelta(float dt) { return std::isfinite(dt) && dt > 0.0f ? dt : 0.0f; }

}  // namespace

// Fills a copy and assigns it at the end, so an error in the last entry leaves `settings`
// untouched. A cap value out of range is milder: it adds a line to the refusals and parsing goes
// on. Those lines reach the caller only if the whole text parses.
bool SimulatedAdSettings::Parse(std::string_view text, SimulatedAdSettings& settings, std::string& error,
                                std::vector<std::string>* refused) {
    SimulatedAdSettings result = settings;
    std::vector<std::string> refusals;
    while (!text.empty()) {
        const size_t comma = text.find(',');
        const std::string_view entry = Trim(text.substr(0, comma));
        // Without a comma the rest becomes empty and ends the loop. Empty entries are skipped, so
        // "load=2,,seed=7," is accepted.
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        if (entry.empty()) continue;
        const size_t eq = entry.find('=');
        if (eq == std::string_view::npos) {
            error = "ad setting \"" + std::string(entry) + "\" needs key=value";
            return false;
        }
        const std::string_view key = Trim(entry.substr(0, eq));
        const std::string_view value = Trim(entry.substr(eq + 1));
        bool ok = true;
        if (key == "load") ok = ParseSeconds(value, result.loadSeconds);
        else if (key == "rewarded") ok = ParseSeconds(value, result.rewardedSeconds);
        else if (key == "interstitial") ok = ParseSeconds(value, result.interstitialSeconds);
        else if (key == "skip") ok = ParseSeconds(value, result.skipAfterSeconds);
        else if (key == "fill") ok = ParseSeconds(value, result.fillRate) && result.fillRate <= 1.0f;
        else if (key == "skipreward") ok = ParseFlag(value, result.skipGrantsReward);
        else if (key == "immediate") ok = ParseFlag(value, result.immediate);
        else if (key == "seed") {
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), result.seed);
            ok = ec == std::errc() && end == value.data() + value.size();
        } else if (std::string why; result.caps.ParseKey(key, value, why)) {
            if (!why.empty()) refusals.push_back(why);
        } else {
            error = "unknown ad setting \"" + std::string(key) + "\"";
            return false;
        }
        if (!ok) {
            error = "bad value for ad setting " + std::string(key) + ": \"" + std::string(value) + "\"";
            return false;
        }
    }
    settings = result;
    if (refused) refused->insert(refused->end(), refusals.begin(), refusals.end());
    return true;
}

// The caller's choice for `immediate` is set before parsing, so the variable can override it with
// "immediate=0" and a failed parse still keeps it.
SimulatedAdSettings SimulatedAdSettings::FromEnvironment(bool immediateByDefault) {
    SimulatedAdSettings settings;
    settings.immediate = immediateByDefault;
    if (const char* env = std::getenv("STACKWORKS_ADS"); env && *env) {
        std::string error;
        std::vector<std::string> refused;
        if (!Parse(env, settings, error, &refused)) Log::Error("STACKWORKS_ADS: " + error + "; using the defaults");
        for (const std::string& line : refused) Log::Warning("STACKWORKS_ADS: " + line);
    }
    return settings;
}

SimulatedAdNetwork::SimulatedAdNetwork(SimulatedAdSettings settings)
    : mSettings(settings), mDice(settings.seed), mCaps(settings.caps) {
    // Settings can be built without Parse, so the fill rate is brought into range here as well.
    mSettings.fillRate = std::clamp(mSettings.fillRate, 0.0f, 1.0f);
    StartLoad(mRewarded);
    StartLoad(mInterstitial);
    LoadState();
}

SimulatedAdNetwork::~SimulatedAdNetwork() { SaveState(); }

// The zero padding matters: the ledger compares these strings to tell which day is later.
std::string SimulatedAdNetwork::Today() {
    const CivilTime t = CivilFromLocalMillis(Clock().LocalMillis());
    return fmt::format("{0:04}_{1:02}_{2:02}", t.year, t.month, t.day);
}

void SimulatedAdNetwork::LoadState() {
    if (mSettings.statePath.empty()) return;
    std::ifstream in(mSettings.statePath, std::ios::binary);
    if (!in) return;  // a new player
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> problems;
    mCaps.Read(text.str(), mSettings.statePath, problems);
    for (const std::string& line : problems) Log::Warning("SimulatedAdNetwork: " + line);
}

// Writes a complete temporary file and renames it over the old one, so an interrupted write leaves
// the previous counts readable. The flush is checked so that a failed write never replaces them,
// and the inner scope closes the stream before the rename.
void SimulatedAdNetwork::SaveState() const {
    if (mSettings.statePath.empty()) return;
    const std::string temp = mSettings.statePath + ".new";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return;  // a read-only folder: the counts live on in memory
        out << mCaps.Text();
        if (!out.flush()) return;
    }
    std::error_code ec;
    std::filesystem::rename(temp, mSettings.statePath, ec);
}

// Even in immediate mode the slot is not ready yet: only AdvanceLoad sets that, so an ad needs at
// least one Update first.
void SimulatedAdNetwork::StartLoad(Slot& slot) {
    slot.ready = false;
    slot.loadLeft = mSettings.immediate ? 0.0f : mSettings.loadSeconds;
}

bool SimulatedAdNetwork::IsRewardADReady(const std::string& placement) const {
    return mRewarded.ready && !mShow.active && mCaps.RewardedRefusal(placement, Today()).empty();
}

bool SimulatedAdNetwork::IsInterstitialADReady() const {
    return mInterstitial.ready && !mShow.active && mCaps.InterstitialRefusal().empty();
}

void SimulatedAdNetwork::ShowRewardAD(const std::string& _adName, std::function<void()> doneCallBack,
                                      std::function<void()> failedCallBack) {
    if (!IsRewardADReady(_adName)) {
        const std::string capped = mCaps.RewardedRefusal(_adName, Today());
        Log::Warning("SimulatedAdNetwork: no rewarded ad ready for " + _adName +
                     (capped.empty() ? "" : " (" + capped + ")") + "; the request fails, no reward");
        // The callback waits for the next Update, so the caller never sees its failure handler run
        // inside its own call.
        if (failedCallBack) mQueued.push_back(std::move(failedCallBack));
        return;
    }
    Log::Info("SimulatedAdNetwork: showing rewarded ad " + _adName);
    // The show counts when it starts, so an ad closed early still uses up the caps. Saving right
    // after keeps the count if the game quits during the ad.
    if (const std::string capped = mCaps.CountRewarded(_adName, Today()); !capped.empty())
        Log::Info("SimulatedAdNetwork: " + capped);
    SaveState();
    mRewarded.ready = false;
    mShow = Show{};
    mShow.active = true;
    mShow.kind = AdKind::Rewarded;
    mShow.placement = _adName;
    mShow.duration = mSettings.immediate ? 0.0f : mSettings.rewardedSeconds;
    mShow.done = std::move(doneCallBack);
    mShow.failed = std::move(failedCallBack);
}

// There is no callback here, so a refused interstitial leaves only the log line.
void SimulatedAdNetwork::ShowInterstitialAD() {
    if (!IsInterstitialADReady()) {
        const std::string capped = mCaps.InterstitialRefusal();
        Log::Warning("SimulatedAdNetwork: no interstitial ready" + (capped.empty() ? "" : " (" + capped + ")") +
                     "; none shown");
        return;
    }
    Log::Info("SimulatedAdNetwork: showing interstitial");
    if (const std::string capped = mCaps.CountInterstitial(); !capped.empty()) Log::Info("SimulatedAdNetwork: " + capped);
    SaveState();
    mInterstitial.ready = false;
    mShow = Show{};
    mShow.active = true;
    mShow.kind = AdKind::Interstitial;
    mShow.duration = mSettings.immediate ? 0.0f : mSettings.interstitialSeconds;
}

// Only records the request; the next Update closes the ad and decides on the reward. False means
// nothing is showing or the skip time has not been reached.
bool SimulatedAdNetwork::Skip() {
    if (!mShow.active || mShow.elapsed < mSettings.skipAfterSeconds) return false;
    mShow.skipRequested = true;
    return true;
}

SimulatedAdNetwork::Overlay SimulatedAdNetwork::CurrentOverlay() const {
    Overlay overlay;
    if (!mShow.active) return overlay;
    overlay.showing = true;
    overlay.kind = mShow.kind;
    overlay.placement = mShow.placement;
    overlay.secondsLeft = std::max(0.0f, mShow.duration - mShow.elapsed);
    overlay.totalSeconds = mShow.duration;
    overlay.skippable = mShow.elapsed >= mSettings.skipAfterSeconds;
    return overlay;
}

void SimulatedAdNetwork::Update(float dt) {
    dt = SafeDelta(dt);
    mCaps.AddPlaySeconds(dt);
    mUnsaved += dt;
    if (mUnsaved >= 30.0) {  // the play clock survives a crash within half a minute
        mUnsaved = 0.0;
        SaveState();
    }
    // Failures queued by Show calls, reported now rather than inside the caller's call.
    std::vector<std::function<void()>> queued;
    // A callback may ask for another ad and queue a new failure. Swapping the list out first keeps
    // this loop valid and leaves the new entry for the next Update.
    queued.swap(mQueued);
    for (auto& call : queued) call();

    // The show goes first so that a slot it frees starts reloading with this same step. In
    // immediate mode with full fill, the slot is ready again by the end of this Update.
    if (mShow.active) AdvanceShow(dt);
    AdvanceLoad(mRewarded, AdKind::Rewarded, dt);
    AdvanceLoad(mInterstitial, AdKind::Interstitial, dt);
}

// The first Update only marks the start and adds no time, so a 5-second ad with 1-second steps
// ends on the sixth. A show of zero length ends on its first Update.
void SimulatedAdNetwork::AdvanceShow(float dt) {
    if (!mShow.started) {
        mShow.started = true;
        if (mShow.kind == AdKind::Interstitial) OnInterShownEvent.Invoke();
        if (!mShow.active) return;  // a listener cannot end the show, but stay safe
    } else {
        mShow.elapsed += dt;
    }
    if (mShow.skipRequested) {
        // A skipped rewarded ad pays if it had already run its full length or if the settings
        // grant rewards on a skip. For an interstitial the value has no effect.
        FinishShow(mShow.kind != AdKind::Rewarded || mShow.elapsed >= mShow.duration || mSettings.skipGrantsReward);
    } else if (mShow.elapsed >= mShow.duration) {
        FinishShow(true);
    }
}

// The show is moved out and mShow reset before any callback runs, so a callback finds no ad active
// and may start one of the other kind. The explicit reset is needed because a move leaves the
// `active` flag set. For a rewarded ad, either `done` or `failed` is called, not both.
void SimulatedAdNetwork::FinishShow(bool granted) {
    Show show = std::move(mShow);
    mShow = Show{};
    StartLoad(show.kind == AdKind::Rewarded ? mRewarded : mInterstitial);
    if (show.kind != AdKind::Rewarded) return;
    if (granted) {
        Log::Info("SimulatedAdNetwork: rewarded ad " + show.placement + " paid out");
        OnRVRewardUserEvent.Invoke();
        if (show.done) show.done();
    } else {
        Log::Info("SimulatedAdNetwork: rewarded ad " + show.placement + " closed early, no reward");
        if (show.failed) show.failed();
    }
}

void SimulatedAdNetwork::AdvanceLoad(Slot& slot, AdKind kind, float dt) {
    // The slot of the ad on screen waits, since FinishShow restarts its load; the other kind keeps
    // loading during the show.
    if (slot.ready || (mShow.active && mShow.kind == kind)) return;
    slot.loadLeft -= dt;
    if (slot.loadLeft > 0.0f) return;
    // A fill rate of 1 skips the random draw. Below that the draw decides: 0.25 fills about one
    // attempt in four, and 0 never fills.
    const bool filled =
        mSettings.fillRate >= 1.0f || std::uniform_real_distribution<float>(0.0f, 1.0f)(mDice) < mSettings.fillRate;
    if (!filled) {
        // A miss waits the full load time before the next try, even in immediate mode.
        slot.loadLeft = mSettings.loadSeconds;
        return;
    }
    slot.ready = true;
    // Only rewarded ads announce that they are loaded; for interstitials the game has to ask.
    if (kind == AdKind::Rewarded) OnRVLoadSucceedEvent.Invoke();
}

}  // namespace platform
