#pragma once
// Times the GL work of each frame with timer queries and reports it through
// platform::FrameTimings. Results are read a frame or two late, when the driver says they are
// ready; the timer never waits for one. When every query is still in flight (a driver far
// behind) the frame goes untimed. A context without timer queries makes Init fail, and the
// platform then reports no timings at all.
//
//   timer.Init(); FrameTimings::SetSource(&timer);
//   each frame: timer.Begin(); ...draw...; timer.End();

#include <array>
#include <cstdint>

#include "platform/render/RenderSettings.h"

namespace sdl {

class GlFrameTimer : public platform::FrameTimingSource {
public:
    ~GlFrameTimer() override;
    bool Init();
    bool Available() const { return mReady; }

    void Begin();
    void End();

    void Capture() override;
    uint32_t LatestTimings(uint32_t count, platform::FrameTiming* out) const override;

    // Every result read so far (for the end-of-run figures).
    int64_t TimedFrames() const { return mTimedFrames; }
    double TotalMs() const { return mTotalMs; }

private:
    void Collect();

    static constexpr int kQueries = 4;
    static constexpr int kKept = 3;
    std::array<unsigned, kQueries> mQueries{};
    std::array<uint64_t, kQueries> mIssued{};  // issue number, 0 = free
    uint64_t mNextIssue = 1;
    int mNext = 0;
    bool mReady = false;
    bool mRunning = false;
    std::array<double, kKept> mLatest{};  // latest first
    uint32_t mLatestCount = 0;
    std::array<double, kKept> mCaptured{};
    uint32_t mCapturedCount = 0;
    int64_t mTimedFrames = 0;
    double mTotalMs = 0.0;
};

}  // namespace sdl
