#include "platform/FramePacer.h"

#include <chrono>
#include <cmath>
#include <thread>

#include <fmt/format.h>

#include "platform/Log.h"

namespace platform {
namespace {

class SteadyClock : public FramePacer::Clock {
public:
    double Now() override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
    void SleepUntil(double seconds) override {
        const auto at = std::chrono::steady_clock::time_point(
            std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds)));
        std::this_thread::sleep_until(at);
    }
};

constexpr int kMaxSwapInterval = 4;
constexpr int kCheckFrames = 60;          // frames a swap check looks at
constexpr double kTooFast = 0.75;         // of the interval's period: the swap did not wait

}  // namespace

FramePacer::Clock& FramePacer::SystemClock() {
    static SteadyClock clock;
    return clock;
}

void FramePacer::SetVsyncRefresh(double hz) {
    mRefresh = std::isfinite(hz) && hz > 0.0 ? hz : 0.0;
    mCheckFrames = 0;
    mLastEnd = -1.0;
}

int FramePacer::SwapInterval(int fps) const {
    if (mRefresh <= 0.0 || fps <= 0) return 0;
    const double ratio = mRefresh / fps;
    if (ratio < 1.05) return 1;  // at or above the refresh rate: the display is the limit
    const double n = std::round(ratio);
    // 60 fps on a 144 Hz display cannot come from the swap; sleeping keeps the rate right.
    if (n > kMaxSwapInterval || std::abs(ratio - n) > 0.05 * n) return 0;
    return static_cast<int>(n);
}

void FramePacer::BeginFrame() { mFrameStart = mClock.Now(); }

void FramePacer::EndFrame(int fps) {
    const double now = mClock.Now();
    const double frameStart = mFrameStart >= 0.0 ? mFrameStart : now;
    ++mStats.frames;
    mStats.workSeconds += now - frameStart;
    mFrameStart = -1.0;
    if (fps <= 0) return;

    if (const int interval = SwapInterval(fps); interval > 0) {
        CheckSwapWaits(now, interval);
        mDeadline = -1.0;
        return;
    }
    const double period = 1.0 / fps;
    if (mDeadline < 0.0 || fps != mDeadlineFps) {
        mDeadline = frameStart;  // a new rhythm starts with this frame
        mDeadlineFps = fps;
    }
    mDeadline += period;
    if (mDeadline <= now) {
        mDeadline = now;  // late: the next frame starts at once and gets a whole period
        return;
    }
    mClock.SleepUntil(mDeadline);
    const double after = mClock.Now();
    mStats.sleptSeconds += after - now;
}

void FramePacer::CheckSwapWaits(double now, int interval) {
    if (mLastEnd < 0.0 || mCheckFrames == 0) {
        mCheckStart = now;
        mCheckFrames = 0;
    }
    mLastEnd = now;
    if (++mCheckFrames <= kCheckFrames) return;
    const double mean = (now - mCheckStart) / (mCheckFrames - 1);
    const double period = interval / mRefresh;
    mCheckFrames = 0;
    if (mean >= kTooFast * period) return;
    Log::Info(fmt::format("Frame pacing: the swap does not wait for the display ({0:.2f} ms a frame for an interval "
                          "of {1:.2f} ms); sleeping instead",
                          mean * 1000.0, period * 1000.0));
    mRefresh = 0.0;
}

}  // namespace platform
