/*
 * Shared run control for both runners: limits, stop signals, exit status and the controlled wall
 * clock. Late tickers do the per-frame work; the signal is read there to start the quit and again
 * at the end for the status.
 */
#include "app/RunControl.h"

#include <fmt/format.h>

#include "app/StopSignal.h"
#include "platform/App.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace {
constexpr int64_t kLastUnixSecond = 253402300799LL;  // 9999-12-31 23:59:59 UTC
}

bool RunLimit::Reached(int64_t framesDone, double gameSeconds) const {
    if (frames && framesDone >= *frames) return true;
    // The 1e-9 absorbs rounding in summed frame times: ten steps of 0.1 give 0.9999999999999999,
    // which would otherwise cost an extra frame.
    return seconds && gameSeconds >= *seconds - 1e-9;
}

void QuitOnStopSignal(platform::App& app) {
    app.AddLateTicker([&app] {
        const int signal = StopSignal();
        if (signal == 0 || app.QuitRequested()) return;
        platform::Log::Info(fmt::format("Stopped by {0}: quitting and saving", StopSignalName(signal)));
        app.Quit();
    });
}

int RunExitStatus(int status) {
    const int signal = StopSignal();
    // A signal outranks any other status: SIGINT is 2, so the result is 130.
    return signal ? 128 + signal : status;
}

std::shared_ptr<platform::FixedClock> MakeRunClock(std::optional<int64_t> startUnix) {
    const platform::SystemClock system;
    const int64_t unixNow = system.UnixSeconds();
    // At UTC+2 this is 7200, so `--clock 0` starts at 02:00 local time, still Unix 0.
    const int64_t zoneOffset = system.LocalMillis() / 1000 - unixNow;
    const int64_t localMillis = (startUnix.value_or(unixNow) + zoneOffset) * 1000;
    return std::make_shared<platform::FixedClock>(platform::CivilFromLocalMillis(localMillis),
                                                  static_cast<int>(zoneOffset));
}

void AdvanceWithFrames(platform::App& app, const std::shared_ptr<platform::FixedClock>& clock) {
    app.AddLateTicker([clock] { clock->Advance(platform::Time::UnscaledDeltaTime()); });
}

void MoveRunClock(platform::FixedClock& clock, double seconds) {
    clock.Advance(seconds);
    const int64_t unix = clock.UnixSeconds();
    if (unix >= 0 && unix <= kLastUnixSecond) return;
    // At UTC+2 and Unix -10: 7190000 + 10000 = 7200000, which added to edge 0 lands exactly on
    // Unix 0.
    const int64_t zoneMillis = clock.LocalMillis() - unix * 1000;  // the zone offset (and the millisecond)
    const int64_t edge = unix < 0 ? 0 : kLastUnixSecond;
    clock.SetLocalMillis(edge * 1000 + zoneMillis);
    platform::Log::Warning(fmt::format("script: clock {0:+.0f} would leave the years 1970 to 9999; the wall clock stops at {1}",
                                       seconds, unix < 0 ? "1970-01-01 00:00:00 UTC" : "9999-12-31 23:59:59 UTC"));
}
