/*
 * Queues calls and runs them in batches from routines on the shared runner. The first call queued
 * starts one routine for its queue; later calls join it until RunAll takes the batch. A handle of
 * 0 means that no routine is waiting for that queue.
 */
#include "framework/CoDelegator.h"

#include "platform/GlobalReset.h"

platform::RoutineHandle CoDelegator::StartRoutine(platform::Routine routine, std::string name) {
    return platform::Routines().Start(std::move(routine), std::move(name));
}

bool CoDelegator::StopRoutine(platform::RoutineHandle handle) { return platform::Routines().Stop(handle); }

int CoDelegator::StopRoutine(const std::string& name) { return platform::Routines().StopByName(name); }

void CoDelegator::RunAll(std::vector<std::function<void()>>& calls, platform::RoutineHandle& handle) {
    // Take the batch first: calls queued while it runs start a new routine for the next frame.
    std::vector<std::function<void()>> batch;
    batch.swap(calls);
    // Must be cleared before the calls run: a call that queues another would otherwise see a busy
    // handle, start no routine, and leave the new entry waiting.
    handle = 0;
    for (auto& call : batch) {
        if (call) call();
    }
}

platform::Routine CoDelegator::RunNextTick() {
    co_await platform::NextFrame();
    RunAll(mNextTickCalls, mNextTickRoutine);
}

platform::Routine CoDelegator::RunWaitForEnd() {
    co_await platform::EndOfFrame();
    RunAll(mWaitForEndCalls, mWaitForEndRoutine);
}

void CoDelegator::NextTickCall(std::function<void()> action) {
    platform::GlobalReset::Register(platform::ResetPhase::Services, &mNextTickCalls, [] { Clear(); });
    mNextTickCalls.push_back(std::move(action));
    if (mNextTickRoutine == 0) mNextTickRoutine = StartRoutine(RunNextTick(), "CoDelegator.NextTickCall");
}

void CoDelegator::WaitForEndCall(std::function<void()> action) {
    // Registers under the same address as NextTickCall, since the one Clear() empties both queues.
    platform::GlobalReset::Register(platform::ResetPhase::Services, &mNextTickCalls, [] { Clear(); });
    mWaitForEndCalls.push_back(std::move(action));
    if (mWaitForEndRoutine == 0) mWaitForEndRoutine = StartRoutine(RunWaitForEnd(), "CoDelegator.WaitForEndCall");
}

void CoDelegator::Clear() {
    StopRoutine(mNextTickRoutine);
    StopRoutine(mWaitForEndRoutine);
    // A handle left non-zero here would keep later calls from starting a routine.
    mNextTickRoutine = 0;
    mWaitForEndRoutine = 0;
    mNextTickCalls.clear();
    mWaitForEndCalls.clear();
}
