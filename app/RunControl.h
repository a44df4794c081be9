#pragma once
// What headless and window runs share: when a run stops (--frames / --seconds, a stop
// signal), the exit status it then gives, and the controlled wall clock of reproducible runs.

#include <cstdint>
#include <memory>
#include <optional>

#include "app/CommandLine.h"

namespace platform {
class App;
class FixedClock;
}  // namespace platform

// The --frames / --seconds limit, counted from the first frame (loading included).
struct RunLimit {
    std::optional<int64_t> frames;
    std::optional<double> seconds;

    static RunLimit From(const CommandLine& options) { return {options.frames, options.seconds}; }
    bool Any() const { return frames || seconds; }
    bool Reached(int64_t framesDone, double gameSeconds) const;
};

// Quits `app` through its normal path at the end of the frame in which a stop signal arrived,
// with one log line saying so.
void QuitOnStopSignal(platform::App& app);
// A run's exit status: `status`, or 128 + the signal when a stop signal ended it.
int RunExitStatus(int status);

// A wall clock that starts at `startUnix` (else now, in the local zone) and stands still until
// advanced. Runs advance it with every frame's unscaled time, so stored moments follow game
// time exactly.
std::shared_ptr<platform::FixedClock> MakeRunClock(std::optional<int64_t> startUnix);
// Advances it with every frame of `app`.
void AdvanceWithFrames(platform::App& app, const std::shared_ptr<platform::FixedClock>& clock);
// Moves it by `seconds` (a script's clock line), within the years 1970 to 9999 (the --clock
// range); a move past either end stops there with a warning.
void MoveRunClock(platform::FixedClock& clock, double seconds);
