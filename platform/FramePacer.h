#pragma once
// Holds a window run to its target frame rate without spinning a core.
//
// When the display's buffer swap can wait for the vertical blank and the target divides its
// refresh rate, the swap paces the frames (swap interval = refresh / target) and the pacer
// only checks that the swap really waits: if a second's worth of frames comes back much
// faster than the interval allows (drivers and compositors that ignore it), the pacer logs
// it and sleeps from then on. Otherwise it sleeps until each frame's deadline, one period
// after the previous deadline, so the rate does not drift; a frame that overran its deadline
// lets the next one start at once, without catching up.
//
//   FramePacer pacer;
//   pacer.SetVsyncRefresh(window.RefreshRate());
//   every frame: pacer.BeginFrame(); window.SetSwapInterval(pacer.SwapInterval(fps));
//                draw; swap; pacer.EndFrame(fps);

#include <cstdint>

namespace platform {

class FramePacer {
public:
    class Clock {
    public:
        virtual ~Clock() = default;
        virtual double Now() = 0;  // seconds, monotonic
        virtual void SleepUntil(double seconds) = 0;
    };
    // The steady clock with an absolute sleep (clock_nanosleep: a tenth of a millisecond late
    // at most on Linux, no spinning).
    static Clock& SystemClock();

    explicit FramePacer(Clock& clock = SystemClock()) : mClock(clock) {}

    // Refresh rate (Hz) of a display whose swap can wait for the vertical blank; 0 if it cannot.
    void SetVsyncRefresh(double hz);
    double VsyncRefresh() const { return mRefresh; }
    // The swap interval for `fps`: n >= 1 when the swap paces, 0 when the pacer sleeps.
    int SwapInterval(int fps) const;
    bool PacedBySwap(int fps) const { return SwapInterval(fps) > 0; }

    // Around one frame: BeginFrame before its work, EndFrame after its swap.
    void BeginFrame();
    void EndFrame(int fps);

    struct Stats {
        int64_t frames = 0;
        double workSeconds = 0.0;   // from BeginFrame to EndFrame (the swap included)
        double sleptSeconds = 0.0;
    };
    const Stats& GetStats() const { return mStats; }

private:
    void CheckSwapWaits(double now, int interval);

    Clock& mClock;
    double mRefresh = 0.0;
    double mFrameStart = -1.0;
    double mDeadline = -1.0;      // of the current frame, sleep mode
    int mDeadlineFps = 0;
    double mLastEnd = -1.0;       // swap mode: when the previous frame ended
    double mCheckStart = -1.0;
    int mCheckFrames = 0;
    Stats mStats;
};

}  // namespace platform
