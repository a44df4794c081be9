#pragma once
// Host of deferred routines and of calls queued for the next frame or the end of this frame.
// Routines run on platform::Routines(), the runner the app steps once a frame (after the
// components' updates) and again after drawing (end-of-frame pass).
//
//   auto h = CoDelegator::StartRoutine(ShowLater(window), "ShowLater");
//   CoDelegator::StopRoutine(h);                  // or StopRoutine("ShowLater")
//   CoDelegator::NextTickCall([] { ... });        // at the start of the next frame's routine step
//
// All calls queued in one frame run together, in queue order, from one routine. A call
// queued while those calls run goes to the frame after (it is never lost).

#include <functional>
#include <string>
#include <vector>

#include "framework/KxSingletonComponent.h"
#include "platform/Routine.h"

class CoDelegator : public KxSingletonComponent<CoDelegator> {
public:
    static constexpr const char* kTypeName = "CoDelegator";

    static platform::RoutineHandle StartRoutine(platform::Routine routine, std::string name = {});
    // Unknown or finished handles / names do nothing.
    static bool StopRoutine(platform::RoutineHandle handle);
    static int StopRoutine(const std::string& name);

    static void NextTickCall(std::function<void()> action);
    static void WaitForEndCall(std::function<void()> action);

    // Drops queued calls and forgets their routines (tests, shutdown).
    static void Clear();
    static int PendingNextTickCalls() { return static_cast<int>(mNextTickCalls.size()); }
    static int PendingWaitForEndCalls() { return static_cast<int>(mWaitForEndCalls.size()); }

private:
    static platform::Routine RunNextTick();
    static platform::Routine RunWaitForEnd();
    static void RunAll(std::vector<std::function<void()>>& calls, platform::RoutineHandle& handle);

    static inline platform::RoutineHandle mNextTickRoutine = 0;
    static inline std::vector<std::function<void()>> mNextTickCalls;
    static inline platform::RoutineHandle mWaitForEndRoutine = 0;
    static inline std::vector<std::function<void()>> mWaitForEndCalls;
};
