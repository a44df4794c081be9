#pragma once
// The simulator counts time in frames of the headless game (1/60 s, a float, as the harness
// steps it), because the game's clocks do: a timer adds the frame's delta and compares after
// adding, so an interval lasts a whole number of frames (2.5 s of boss attack is 150 or 151
// frames, a 1 s countdown 61). These helpers find those counts the way the game's float
// arithmetic does, so the simulator and the game agree to the frame.

#include <cstdint>

namespace sim {

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kFramesPerSec = 60.0;

inline double Secs(int64_t frames) { return static_cast<double>(frames) / kFramesPerSec; }
inline int64_t FramesOf(double secs) { return static_cast<int64_t>(secs * kFramesPerSec + 0.5); }

// Frames until a clock at `value` that adds `step` every frame reaches `target` (at least
// one: the game adds first). A stopped clock never does: a very large count.
int FramesToReach(float value, float step, float target);
// The value of such a clock after `frames` frames.
float ValueAfter(float value, float step, int64_t frames);

// A clock of the game that runs `step` a frame from a known value at a known frame; the
// value in between is worked out only when asked (a speed change, a pause).
struct FrameClock {
    int64_t since = 0;   // the frame at whose end the clock held `value`
    float value = 0.0f;
    float step = kFrame;

    void Restart(int64_t frame, float start, float newStep) {
        since = frame;
        value = start;
        step = newStep;
    }
    // First frame at which the clock has reached `target`.
    int64_t DueAt(float target) const { return since + FramesToReach(value, step, target); }
    float ValueAt(int64_t frame) const { return ValueAfter(value, step, frame - since); }
    // The step changes after `frame` (a boost starts or ends): the value so far is kept.
    void ChangeStep(int64_t frame, float newStep) {
        if (newStep == step) return;
        value = ValueAt(frame);
        since = frame;
        step = newStep;
    }
};

}  // namespace sim
