#pragma once
// The real game booted headless in-process, for tests and benchmarks: an in-memory store, a
// fixed random seed, a fixed wall clock that advances with the frames, a scripted ad service
// (rewarded and interstitial ready, shows complete at once), a headless backend at 1/60 s
// per frame.
//
// Lifetime: one harness at a time. Construction resets every game singleton and installs
// the services; Boot() steps frames until the status is Ready; destruction tears the scene
// down and resets everything again, so the next harness starts like a fresh process.
// The store may be pre-filled (Store()) and the clock set (Clock()) before Boot().

#include <cstdint>
#include <memory>

#include "launch/GameHost.h"
#include "launch/GameLaunch.h"
#include "platform/Clock.h"
#include "platform/PrefsStore.h"
#include "platform/services/ScriptedAdService.h"

namespace platform {
class HeadlessBackend;
}  // namespace platform
class DataMgr;

class GameHarness {
public:
    GameHarness();
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // Creates the launcher (once) and steps until DataMgr reports Ready or maxFrames pass.
    bool Boot(int maxFrames = 600);
    // Creates the launcher without stepping (tests of the first frames). CreateLauncherAs
    // uses a class derived from GameLaunch instead; call one of them at most once.
    GameLaunch* CreateLauncher();
    template <class T>
    T* CreateLauncherAs() {
        GameHost::BeforeScene(*mApp);
        T* launcher = GameHost::AddLauncher<T>(*mApp);
        mLauncher = launcher;
        return launcher;
    }
    bool IsReady() const;

    int AdvanceFrames(int frames);
    int AdvanceSeconds(double seconds);
    // The grown tower of the benchmarks: every floor of the current factory open at
    // `level`, the new-floor dialogs closed, then `warmSeconds` of play so products,
    // numbers and pools are in steady use.
    void GrowTower(int level, double warmSeconds = 30.0);

    platform::App& App() { return *mApp; }
    platform::HeadlessBackend& Backend() { return *mBackend; }
    GameLaunch* Launcher() { return mLauncher; }
    DataMgr* Data() const;
    platform::MemoryPrefsStore& Store() { return *mStore; }
    platform::FixedClock& Clock() { return *mClock; }
    platform::ScriptedAdService& Ads() { return *mAds; }

    // Wall clock start of every harness: 2026-01-01 12:00:00 local, UTC.
    static platform::CivilTime StartTime() { return {2026, 1, 1, 12, 0, 0, 0, 4}; }

private:
    platform::MemoryPrefsStore* mStore = nullptr;  // owned by the platform store slot
    std::shared_ptr<platform::FixedClock> mClock;
    std::shared_ptr<platform::ScriptedAdService> mAds;
    std::unique_ptr<platform::App> mApp;
    std::unique_ptr<platform::HeadlessBackend> mBackend;
    GameLaunch* mLauncher = nullptr;
};
