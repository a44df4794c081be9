/*
 * Runs coroutines step by step. Start gives a routine a slot and a chain, then resumes it until it
 * parks; parking records the wait and makes that frame the chain's leaf. Advance goes through the
 * slots, tests the leaf's wait and resumes the leaf when it is over. Nested routines share the
 * chain and pass control back to their parent on ending, and the end of the top routine marks the
 * chain done. Slots are only marked as stopped at first, and Compact erases them when no resume or
 * frame destruction is under way.
 */
#include "platform/Routine.h"

#include "platform/GlobalReset.h"

#include <algorithm>
#include <cassert>

#include "fmt/format.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace platform {

using routine_detail::Chain;
using routine_detail::Wait;
using routine_detail::WaitKind;

// --- Routine ---

Routine& Routine::operator=(Routine&& other) noexcept {
    // Without this test, moving a routine onto itself would destroy its frame.
    if (this != &other) {
        if (mHandle) mHandle.destroy();
        mHandle = other.mHandle;
        other.mHandle = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (mHandle) mHandle.destroy();
}

// A nested routine returns its parent's handle, so the parent goes on within the same step,
// without waiting a frame. Its error stays in its own promise, where the parent's await_resume
// picks it up. The top routine has no parent, so it leaves its error in the chain and returns
// control to whoever resumed the chain. Its frame stays suspended until its owner destroys it.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> self) noexcept {
    promise_type& p = self.promise();
    Chain* chain = p.chain;
    if (p.continuation) {
        // Hand control back to the routine that awaited this one.
        if (chain) {
            chain->leaf = p.continuation;
            chain->leafWait = &p.continuation.promise().wait;
        }
        return p.continuation;
    }
    if (chain) {
        chain->done = true;
        chain->error = p.error;
    }
    return std::noop_coroutine();
}

// Returning the child's handle starts it at once. It becomes the leaf first, so that the runner
// resumes the child and not the waiting parent.
std::coroutine_handle<> Routine::Awaiter::await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
    promise_type& c = child.promise();
    c.continuation = parent;
    c.chain = parent.promise().chain;
    if (c.chain) {
        c.chain->leaf = child;
        c.chain->leafWait = &c.wait;
    }
    return child;
}

void Routine::Awaiter::await_resume() const {
    // Rethrown inside the parent, which may catch it; if it does not, the error moves up one level
    // in the same way.
    if (child && child.promise().error) std::rethrow_exception(child.promise().error);
}

// --- Waits ---

namespace {

// Waits never end in the frame they began in, so a routine started during a component's
// update and waiting one frame really waits one frame.
Wait MakeWait(WaitKind kind, double target) {
    Wait w;
    w.kind = kind;
    w.target = target;
    return w;
}

void Park(std::coroutine_handle<Routine::promise_type> self, Wait wait) {
    Routine::promise_type& p = self.promise();
    p.wait = std::move(wait);
    // The frame is stamped when the routine parks, which WaitOver compares with the current one.
    p.wait.frame = Time::FrameCount();
    if (p.chain) {
        p.chain->leaf = self;
        p.chain->leafWait = &p.wait;
    }
}

// The order of the tests matters. An end-of-frame wait answers to its own pass alone and may end
// in the frame it began in, so it comes before the frame check. The other waits must see a later
// frame: Seconds(0) begun in frame 10 is over in frame 11 at the earliest.
bool WaitOver(const Wait& w, bool endOfFrame) {
    if (w.kind == WaitKind::EndOfFrame) return endOfFrame;
    if (endOfFrame) return false;
    if (w.kind == WaitKind::None) return true;
    if (Time::FrameCount() <= w.frame) return false;
    switch (w.kind) {
        case WaitKind::NextFrame: return true;
        case WaitKind::ScaledUntil: return Time::TimeSinceStart() >= w.target;
        case WaitKind::RealUntil: return Time::UnscaledTime() >= w.target;
        case WaitKind::Predicate: return !w.predicate || w.predicate();
        default: return true;
    }
}

}  // namespace

void WaitAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> self) noexcept { Park(self, wait); }

void UntilAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> self) noexcept {
    Wait w = MakeWait(WaitKind::Predicate, 0.0);
    w.predicate = predicate;
    Park(self, std::move(w));
}

WaitAwaiter NextFrame() { return WaitAwaiter{MakeWait(WaitKind::NextFrame, 0.0)}; }
WaitAwaiter EndOfFrame() { return WaitAwaiter{MakeWait(WaitKind::EndOfFrame, 0.0)}; }
WaitAwaiter Seconds(float seconds) {
    // The target is an absolute time, set when Seconds is called: at 12.0, Seconds(0.5) waits for
    // 12.5.
    return WaitAwaiter{MakeWait(WaitKind::ScaledUntil, Time::TimeSinceStart() + static_cast<double>(seconds))};
}
WaitAwaiter RealSeconds(float seconds) {
    return WaitAwaiter{MakeWait(WaitKind::RealUntil, Time::UnscaledTime() + static_cast<double>(seconds))};
}
UntilAwaiter Until(std::function<bool()> predicate) { return UntilAwaiter{std::move(predicate)}; }

// --- RoutineRunner ---

RoutineRunner::~RoutineRunner() {
    mBusy = 1;  // no compaction while frames are destroyed
    // The size is read again on each round, since a local destroyed here may start another routine
    // and lengthen the list.
    for (size_t i = 0; i < mSlots.size(); ++i) {
        Slot& slot = *mSlots[i];
        slot.stopped = true;
        slot.routine = Routine();
    }
}

RoutineHandle RoutineRunner::Start(Routine routine, std::string name) {
    GlobalReset::Register(ResetPhase::Services, this, [this] { StopAll(); });
    if (!routine.Valid()) return 0;
    auto slot = std::make_unique<Slot>();
    slot->id = mNextId++;
    slot->name = std::move(name);
    slot->chain = std::make_unique<Chain>();
    slot->chain->leaf = routine.mHandle;
    slot->chain->leafWait = &routine.mHandle.promise().wait;
    routine.mHandle.promise().chain = slot->chain.get();
    slot->routine = std::move(routine);
    // This reference outlives a reallocation of mSlots, which happens if the routine starts others
    // while it runs.
    Slot& ref = *slot;
    mSlots.push_back(std::move(slot));

    ++mBusy;
    const bool alive = Resume(ref);
    if (!alive) Finish(ref);
    // The id is read while mBusy is still raised, because Compact may free the slot afterwards.
    const RoutineHandle id = alive ? ref.id : 0;
    --mBusy;
    Compact();
    return id;
}

bool RoutineRunner::Resume(Slot& slot) {
    slot.running = true;
    slot.chain->leaf.resume();
    slot.running = false;
    // The stopped flag counts too, since Stop on a running routine sets it and leaves the frame
    // for the caller to finish.
    return !slot.chain->done && !slot.stopped;
}

void RoutineRunner::Finish(Slot& slot) {
    slot.stopped = true;
    if (slot.chain->error) {
        std::string what = "unknown error";
        try {
            std::rethrow_exception(slot.chain->error);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        slot.chain->error = nullptr;
        Log::Error(fmt::format("Routine '{0}' ended by an error: {1}", slot.name, what));
    }
    // Destroying the frame runs the destructors of its locals; they may use the runner.
    ++mBusy;
    // The frame is moved out before it is destroyed, so the slot is already empty when the locals'
    // destructors run. The raised count keeps Compact from freeing the slot under them.
    Routine dying = std::move(slot.routine);
    dying = Routine();
    --mBusy;
}

bool RoutineRunner::Stop(RoutineHandle handle) {
    if (handle == 0) return false;
    for (size_t i = 0; i < mSlots.size(); ++i) {
        Slot& slot = *mSlots[i];
        if (slot.id != handle || slot.stopped) continue;
        // Set before Finish, so a destructor that stops the same handle again finds nothing to do.
        slot.stopped = true;
        if (!slot.running) Finish(slot);  // a running one is finished when it next waits
        Compact();
        return true;
    }
    return false;
}

int RoutineRunner::StopByName(const std::string& name) {
    // Ids are gathered first, because Stop may erase slots or run destructors that change the
    // list. A match that ended in the meantime makes Stop return false and is not counted.
    std::vector<RoutineHandle> matches;
    for (const auto& slot : mSlots) {
        if (!slot->stopped && slot->name == name) matches.push_back(slot->id);
    }
    int stopped = 0;
    for (RoutineHandle id : matches) stopped += Stop(id) ? 1 : 0;
    return stopped;
}

void RoutineRunner::StopAll() {
    std::vector<RoutineHandle> ids;
    for (const auto& slot : mSlots) {
        if (!slot->stopped) ids.push_back(slot->id);
    }
    // Routines started by destructors during this loop are not among the ids and keep running.
    for (RoutineHandle id : ids) Stop(id);
}

void RoutineRunner::Step() { Advance(false); }
void RoutineRunner::StepEndOfFrame() { Advance(true); }

void RoutineRunner::Advance(bool endOfFrame) {
    assert(!mStepping && "RoutineRunner stepped from inside one of its routines");
    mStepping = true;
    ++mBusy;
    // Routines started during this pass already ran to their first wait; they are not in range.
    const size_t count = mSlots.size();
    for (size_t i = 0; i < count; ++i) {
        Slot& slot = *mSlots[i];
        if (slot.stopped || slot.running) continue;
        Wait& wait = *slot.chain->leafWait;
        if (!WaitOver(wait, endOfFrame)) continue;
        // Cleared before the resume, as the nested frame that holds this wait may be gone
        // afterwards.
        wait = Wait();
        if (!Resume(slot)) Finish(slot);
    }
    --mBusy;
    mStepping = false;
    Compact();
}

void RoutineRunner::Compact() {
    // An outer call that still holds a slot reference or an index into the list does the erasing
    // once its count is back to zero.
    if (mBusy > 0) return;
    std::erase_if(mSlots, [](const std::unique_ptr<Slot>& s) { return s->stopped; });
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
    if (handle == 0) return false;
    return std::any_of(mSlots.begin(), mSlots.end(),
                       [&](const std::unique_ptr<Slot>& s) { return s->id == handle && !s->stopped; });
}

int RoutineRunner::Count() const {
    // Stopped slots can linger until the next compaction, so the size of the list would be too
    // high.
    return static_cast<int>(
        std::count_if(mSlots.begin(), mSlots.end(), [](const std::unique_ptr<Slot>& s) { return !s->stopped; }));
}

RoutineRunner& Routines() {
    static RoutineRunner runner;
    return runner;
}

}  // namespace platform
