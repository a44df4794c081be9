#pragma once
// The shipped ad service: a simulated network with no network at all.
//
// Each kind (rewarded, interstitial) loads for `loadSeconds` after start and after each
// show; a load succeeds with chance `fillRate`, else it retries after `loadSeconds`. A
// show covers the screen with a clearly labelled test advertisement for a few seconds; the
// player may close it once `skipAfterSeconds` have passed. A rewarded ad that runs to its
// end pays out (closing it early pays only with `skipGrantsReward`).
//
// In immediate mode (headless runs) ads are ready from the first Update and every show
// completes on the next Update, so scripted play never waits.
//
// The network caps its ads as a publisher configures a mediation service (AdCaps.h): a
// rewarded ad is ready for a placement, and an interstitial is ready, only while no cap is
// reached. The counts are kept in `statePath` when one is given (beside the save).
//
// Everything happens in Update(dt), called once a frame with the unscaled frame time: the
// Show calls only queue work, so completions never run inside the caller's own call.
// The renderer draws CurrentOverlay() over everything while it is showing.

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "backends/services/AdCaps.h"
#include "platform/services/AdService.h"

namespace platform {

struct SimulatedAdSettings {
    float loadSeconds = 3.0f;
    float rewardedSeconds = 5.0f;
    float interstitialSeconds = 3.0f;
    float skipAfterSeconds = 2.0f;
    float fillRate = 1.0f;  // 0..1
    bool skipGrantsReward = true;
    bool immediate = false;
    uint32_t seed = 1;  // the fill-rate dice, kept apart from the game's random source
    AdCapSettings caps;
    std::string statePath;  // where the caps' counts are kept ("" = in memory only)

    // Reads "key=value,key=value" with keys load, rewarded, interstitial, skip, fill,
    // skipreward, immediate, seed (seconds and fill as decimals, flags 0/1/true/false) and the
    // cap keys of AdCapSettings. On a bad entry returns false with `error` naming it;
    // `settings` is then unchanged. A cap value out of its range keeps the default and adds a
    // line to `refused`.
    static bool Parse(std::string_view text, SimulatedAdSettings& settings, std::string& error,
                      std::vector<std::string>* refused = nullptr);
    // Defaults overridden by $STACKWORKS_ADS (same format); a bad value is logged and ignored.
    static SimulatedAdSettings FromEnvironment(bool immediateByDefault);
};

class SimulatedAdNetwork : public AdService {
public:
    static constexpr const char* kLabel = "TEST ADVERTISEMENT";

    explicit SimulatedAdNetwork(SimulatedAdSettings settings = {});
    ~SimulatedAdNetwork() override;

    bool IsRewardADReady(const std::string& placement = {}) const override;
    void ShowRewardAD(const std::string& _adName, std::function<void()> doneCallBack,
                      std::function<void()> failedCallBack = {}) override;
    bool IsInterstitialADReady() const override;
    void ShowInterstitialAD() override;
    void ShowBannerAD() override { mBannerShown = true; }
    void HideBannerAD() override { mBannerShown = false; }
    bool IsBannerShown() const override { return mBannerShown; }
    void Update(float dt) override;

    // What covers the screen now.
    struct Overlay {
        bool showing = false;
        AdKind kind = AdKind::Rewarded;
        std::string placement;  // "" for interstitials; for the log, never shown to the player
        float secondsLeft = 0.0f;
        float totalSeconds = 0.0f;
        bool skippable = false;
    };
    Overlay CurrentOverlay() const;
    bool IsShowing() const { return mShow.active; }
    // The player closes the ad; takes effect on the next Update. False until skippable.
    bool Skip();

    const SimulatedAdSettings& Settings() const { return mSettings; }
    const AdCapLedger& Caps() const { return mCaps; }
    // Writes the caps' counts to statePath (nothing without one).
    void SaveState() const;

private:
    struct Slot {
        bool ready = false;
        float loadLeft = 0.0f;
    };
    struct Show {
        bool active = false;
        bool started = false;  // its first Update has run (interstitial shown event raised)
        bool skipRequested = false;
        AdKind kind = AdKind::Rewarded;
        std::string placement;
        float elapsed = 0.0f;
        float duration = 0.0f;
        std::function<void()> done;
        std::function<void()> failed;
    };

    void AdvanceShow(float dt);
    void FinishShow(bool granted);
    void AdvanceLoad(Slot& slot, AdKind kind, float dt);
    void StartLoad(Slot& slot);
    void LoadState();
    static std::string Today();


    SimulatedAdSettings mSettings;
    Slot mRewarded;
    Slot mInterstitial;
    Show mShow;
    bool mBannerShown = false;
    std::vector<std::function<void()>> mQueued;  // failures to report on the next Update
    std::mt19937 mDice;
    AdCapLedger mCaps;
    double mUnsaved = 0.0;  // play seconds since the counts were last written
};

}  // namespace platform
