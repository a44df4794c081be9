#pragma once
// Resumable routines: C++20 coroutines advanced once a frame by a RoutineRunner.
//
//   platform::Routine Blink(Node* node) {
//       for (int i = 0; i < 3; ++i) {
//           node->SetActive(false);
//           co_await platform::Seconds(0.2f);        // scaled game time
//           node->SetActive(true);
//           co_await platform::NextFrame();
//       }
//       co_await platform::Until([&] { return ready; });
//       co_await OtherRoutine();                      // runs nested, then we continue
//   }
//   auto handle = platform::Routines().Start(Blink(node), "Blink");
//   platform::Routines().Stop(handle);
//
// A Routine does nothing until a runner starts it; Start runs it at once up to its first
// wait. Stopping destroys the coroutine frame, so locals (and nested routines) are destroyed
// at the point where the routine waited. Routines must not capture references that die
// before the routine does: its arguments are copied into the frame, references stay
// references.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class RoutineRunner;

namespace routine_detail {

enum class WaitKind { None, NextFrame, EndOfFrame, ScaledUntil, RealUntil, Predicate };

struct Wait {
    WaitKind kind = WaitKind::None;
    double target = 0.0;
    int64_t frame = 0;  // Time::FrameCount() when the wait began
    std::function<bool()> predicate;
};

// Shared by every frame of one started routine (the top one and the ones it awaits).
struct Chain {
    std::coroutine_handle<> leaf;  // the innermost frame, the one to resume
    Wait* leafWait = nullptr;      // that frame's wait
    bool done = false;
    std::exception_ptr error;      // an exception that escaped the top routine
};

}  // namespace routine_detail

// The return type of a routine. Move-only; owns its coroutine frame.
class Routine {
public:
    struct promise_type {
        routine_detail::Wait wait;
        routine_detail::Chain* chain = nullptr;
        std::coroutine_handle<promise_type> continuation;  // the routine awaiting this one
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : mHandle(other.mHandle) { other.mHandle = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(mHandle); }

    // Awaiting a routine runs it nested in the same chain; the awaiter continues when it
    // ends. An exception escaping the nested routine comes out of the co_await.
    struct Awaiter {
        std::coroutine_handle<promise_type> child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept;
        void await_resume() const;
    };
    Awaiter operator co_await() && noexcept { return Awaiter{mHandle}; }

private:
    friend class RoutineRunner;
    explicit Routine(std::coroutine_handle<promise_type> handle) : mHandle(handle) {}
    std::coroutine_handle<promise_type> mHandle;
};

// --- Waits. Each lasts at least until the next frame (Time::FrameCount() has moved on),
// except Until, which goes on at once when the predicate already holds. The frame clock
// (platform/Time.h) must advance between steps, as the app's frame loop does.

struct WaitAwaiter {
    routine_detail::Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> self) noexcept;
    void await_resume() const noexcept {}
};

// Resume on the next frame.
WaitAwaiter NextFrame();
// Resume on the first frame whose scaled game time has advanced by `seconds` (Time::TimeSinceStart).
WaitAwaiter Seconds(float seconds);
// The same with unscaled time (Time::UnscaledTime): runs on when the game is paused.
WaitAwaiter RealSeconds(float seconds);
// Resume in the runner's end-of-frame pass (StepEndOfFrame, after drawing) of this frame.
WaitAwaiter EndOfFrame();

struct UntilAwaiter {
    std::function<bool()> predicate;
    bool await_ready() const { return !predicate || predicate(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> self) noexcept;
    void await_resume() const noexcept {}
};
// Resume on the first frame on which `predicate` returns true (checked once per Step).
UntilAwaiter Until(std::function<bool()> predicate);

// Identifies a started routine. 0 is never used, so a default handle means "none".
using RoutineHandle = uint64_t;

// Owns started routines and advances them. Step() once a frame resumes every routine whose
// wait is over, in start order. From inside a routine it is safe to Start (the new one runs
// to its first wait at once and is stepped from the next frame) and to Stop any routine,
// itself included (it then ends at its next wait; code up to there still runs).
// An exception escaping a routine is logged as an error and ends that routine only.
class RoutineRunner {
public:
    RoutineRunner() = default;
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;
    ~RoutineRunner();

    // Returns 0 when the routine ends (or fails) before its first wait, or is empty.
    RoutineHandle Start(Routine routine, std::string name = {});
    // Stopping an unknown or finished handle does nothing. Returns whether one was stopped.
    bool Stop(RoutineHandle handle);
    // Stops every running routine of that name; returns how many.
    int StopByName(const std::string& name);
    void StopAll();

    // Step() once a frame after the components' updates; StepEndOfFrame() after drawing,
    // for routines waiting on EndOfFrame(). Neither may be called from inside a routine.
    void Step();
    void StepEndOfFrame();

    bool IsRunning(RoutineHandle handle) const;
    int Count() const;  // routines still running

private:
    struct Slot {
        RoutineHandle id = 0;
        std::string name;
        Routine routine;
        std::unique_ptr<routine_detail::Chain> chain;
        bool running = false;   // inside a resume right now
        bool stopped = false;
    };
    // Resumes the slot's innermost frame; returns false when the slot is over.
    bool Resume(Slot& slot);
    void Finish(Slot& slot);  // marks stopped, logs an escaped error, destroys the frame
    void Advance(bool endOfFrame);
    void Compact();           // drops stopped slots once nothing refers to them

    std::vector<std::unique_ptr<Slot>> mSlots;  // start order; unique_ptr keeps Slot& stable
    RoutineHandle mNextId = 1;
    int mBusy = 0;  // > 0 while a resume or frame destruction is on the stack
    bool mStepping = false;
};

// The runner the app steps once a frame after the components' updates.
RoutineRunner& Routines();

}  // namespace platform
