#pragma once
// A time-ordered queue of scheduled calls, advanced once a frame (Simulation::Tick) by the
// launcher's frame step. Times are scaled game time (platform::Time::TimeSinceStart()).
//
//   auto call = Simulation::ScheduleCall(3.0f);   // due 3 s of game time from now
//   call->Action = [] { ... };
//   call->Cancel();                                // it will not run
//
// Calls and events are shared: the queue keeps one reference until the event has run, the
// caller may keep another, so cancelling a call that already ran is harmless.
// Events due at the same time run in heap order, not in the order they were scheduled.

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "framework/HeapQueue.h"

class Simulation {
public:
    class Event {
    public:
        virtual ~Event() = default;

        double tick = 0.0;         // game time when due
        bool ShouldCache = false;  // return to the pool of its class after running

        // Ordering: by tick, ascending. Negative when this one is due first.
        virtual int CompareTo(const Event& other) const;
        virtual void Execute() {}
        virtual bool Precondition() { return true; }
        // Runs Execute() when Precondition() holds.
        virtual void ExecuteEvent();
        virtual void Cleanup() {}
    };

    class Call : public Event {
    public:
        std::function<void()> Action;
        bool IsCanceled = false;
        bool IsTriggered = false;

        void Cancel() { IsCanceled = true; }
        bool Precondition() override { return !IsCanceled; }
        void Execute() override;
        void Cleanup() override;
    };

    // A new Call due `tick` seconds from now; set its Action afterwards.
    static std::shared_ptr<Call> ScheduleCall(float tick);

    // Any event class: taken from its pool (or made), due `tick` seconds from now.
    template <class T>
    static std::shared_ptr<T> Schedule(float tick) {
        auto ev = New<T>();
        ev->tick = Now() + static_cast<double>(tick);
        eventQueue().Push(ev);
        return ev;
    }

    // Puts an event back in the queue at an absolute game time. Called from the event's own
    // Execute() to repeat it: an event whose tick moved later is then neither cleaned up nor
    // pooled.
    static void Reschedule(const std::shared_ptr<Event>& ev, double tick);

    // An event of class T from that class's pool, or a new one.
    template <class T>
    static std::shared_ptr<T> New() {
        auto& pool = eventPools()[std::type_index(typeid(T))];
        if (!pool.empty()) {
            auto ev = std::static_pointer_cast<T>(pool.back());
            pool.pop_back();
            return ev;
        }
        return std::make_shared<T>();
    }

    // Runs every event due by now (also those scheduled by running events when already due);
    // returns the number still queued.
    static int Tick();
    static void Clear();  // empties the queue and the pools
    static int Count();

private:
    struct EarlierFirst {
        bool operator()(const std::shared_ptr<Event>& a, const std::shared_ptr<Event>& b) const {
            return a->CompareTo(*b) < 0;
        }
    };
    static double Now();
    static HeapQueue<std::shared_ptr<Event>, EarlierFirst>& eventQueue();
    static std::unordered_map<std::type_index, std::vector<std::shared_ptr<Event>>>& eventPools();
};
