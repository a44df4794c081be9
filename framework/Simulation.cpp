/*
 * Scheduling pushes events onto one static heap ordered by due time. Tick pops those due, runs
 * each whose precondition holds, then, unless it was rescheduled, cleans it up and pools it if
 * cacheable. New draws from these pools before allocating.
 */
#include "framework/Simulation.h"

#include "platform/GlobalReset.h"

#include "platform/Time.h"

int Simulation::Event::CompareTo(const Event& other) const {
    if (tick < other.tick) return -1;
    if (tick > other.tick) return 1;
    return 0;
}

void Simulation::Event::ExecuteEvent() {
    if (Precondition()) Execute();
}

void Simulation::Call::Execute() {
    if (Action) {
        auto action = Action;  // the action may reschedule or clear this call
        action();
    }
    IsTriggered = true;
}

void Simulation::Call::Cleanup() {
    Action = nullptr;
    IsCanceled = false;
}

double Simulation::Now() { return platform::Time::TimeSinceStart(); }

HeapQueue<std::shared_ptr<Simulation::Event>, Simulation::EarlierFirst>& Simulation::eventQueue() {
    static HeapQueue<std::shared_ptr<Event>, EarlierFirst> queue;
    platform::GlobalReset::Register(platform::ResetPhase::Services, &queue, [] { Clear(); });
    return queue;
}

std::unordered_map<std::type_index, std::vector<std::shared_ptr<Simulation::Event>>>& Simulation::eventPools() {
    static std::unordered_map<std::type_index, std::vector<std::shared_ptr<Event>>> pools;
    return pools;
}

std::shared_ptr<Simulation::Call> Simulation::ScheduleCall(float tick) {
    auto call = New<Call>();
    call->tick = Now() + static_cast<double>(tick);
    // A pooled call still carries true from its last run, as Cleanup leaves this flag alone.
    call->IsTriggered = false;
    eventQueue().Push(call);
    return call;
}

void Simulation::Reschedule(const std::shared_ptr<Event>& ev, double tick) {
    if (!ev) return;
    // Taken out before tick changes, because the heap's order depends on it.
    eventQueue().Remove(ev);
    ev->tick = tick;
    eventQueue().Push(ev);
}

int Simulation::Tick() {
    const double now = Now();
    auto& queue = eventQueue();
    while (!queue.IsEmpty() && queue.Peek()->tick <= now) {
        std::shared_ptr<Event> ev = queue.Pop();
        const double tick = ev->tick;
        ev->ExecuteEvent();
        // A changed tick marks an event rescheduled while running: due at 5 and moved to 8, it is
        // queued again and must keep its Action.
        if (ev->tick == tick) {
            ev->Cleanup();
            if (ev->ShouldCache) {
                // typeid on a reference yields the dynamic type, so a Call lands in the pool that
                // New<Call> reads.
                const Event& done = *ev;
                auto& pool = eventPools()[std::type_index(typeid(done))];
                if (pool.capacity() == 0) pool.reserve(4);
                pool.push_back(ev);
            }
        }
    }
    return queue.Count();
}

void Simulation::Clear() {
    eventQueue().Clear();
    eventPools().clear();
}

int Simulation::Count() { return eventQueue().Count(); }
