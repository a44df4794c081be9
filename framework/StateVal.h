#pragma once
// Reactive values: cached numbers computed by a bound expression.
//
// StateVal<T> computes lazily on its first read, then only when something it observes
// announces a change; each recomputation notifies the values observing it, in order.
//
//   StateVal<double> price;
//   price.BindExpr([this] { return Formula(); })
//        .Observe(BufferMgr::Instance()->mProfitSubject)   // a Subject
//        .Observe(mKeyLevel.OnChange0);                     // a config key's change event
//   double p = price.Val();
//
// The value keeps pointers to what it observes: Dispose() (or destruction) before those go
// away. Cycles between observing values are not guarded.
// CachedVal<T> is computed once on first read and then kept.

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "fmt/format.h"
#include "framework/KxEvent.h"
#include "framework/Subject.h"
#include "platform/Log.h"

template <class T>
class StateVal : public Subject, public Observer {
public:
    using Expr = std::function<T()>;

    StateVal() = default;
    explicit StateVal(bool forceCompute) : mForceCompute(forceCompute) {}
    StateVal(const StateVal&) = delete;  // registrations point at this object
    StateVal& operator=(const StateVal&) = delete;
    ~StateVal() override { Unhook(); }

    // Binding, chainable. Bind before the first read.
    StateVal& BindExpr(Expr action) {
        mComputer = std::move(action);
        return *this;
    }
    // Called once, right after the first computation.
    StateVal& BindInted(std::function<void()> action) {
        OnInited = std::move(action);
        return *this;
    }
    StateVal& Observe(Subject& subject) {
        subject.Register(this);
        mObserveredSubjects.push_back(&subject);
        return *this;
    }
    StateVal& Observe(KxEvent<>& changeEvent) {
        const KxEventToken token = changeEvent.Add([this] { ReCompute(); });
        mObserveredEvents.push_back({&changeEvent, token});
        return *this;
    }

    // Reading: the first read computes (and calls OnInited); with forceCompute every read
    // computes again without notifying anyone; otherwise the cached value.
    const T& Val() {
        if (!inited) Init();
        if (mForceCompute) _val = ComputeVal();
        return _val;
    }
    // Writing stores the value and tells every observer of this value to recompute.
    void SetVal(T value) {
        _val = std::move(value);
        Notify();
    }

    // Recomputes and notifies, also when the number did not change.
    void ReCompute() override { SetVal(ComputeVal()); }
    T ComputeVal() const { return mComputer ? mComputer() : T{}; }
    // Marked inited before computing: an observer recomputing during this first Notify
    // reads the fresh value instead of starting Init again (endless recursion).
    void Init() {
        inited = true;
        ReCompute();
        if (OnInited) OnInited();
    }
    bool IsInited() const { return inited; }

    // Logs the number of registrations and drops them all.
    void Dispose() {
        platform::Log::Info(fmt::format("Dispose StateVal mObserveredSubjects:{0},mObserveredEvents:{1}",
                                        mObserveredSubjects.size(), mObserveredEvents.size()));
        Unhook();
    }

private:
    struct EventHook {
        KxEvent<>* event;
        KxEventToken token;
    };
    void Unhook() {
        for (Subject* s : mObserveredSubjects) s->UnRegister(this);
        for (const EventHook& h : mObserveredEvents) h.event->Remove(h.token);
        mObserveredSubjects.clear();
        mObserveredEvents.clear();
    }

    T _val{};
    Expr mComputer;
    std::function<void()> OnInited;
    bool inited = false;
    bool mForceCompute = false;
    std::vector<EventHook> mObserveredEvents;
    std::vector<Subject*> mObserveredSubjects;
};

// Computed once, on the first read.
template <class T>
class CachedVal {
public:
    using CachedExpr = std::function<T()>;

    explicit CachedVal(CachedExpr expr) : cachedExpr(std::move(expr)) {}

    // Before the first read or after Dispose() with no expression: T's empty value.
    const T& Val() {
        if (!val) val = cachedExpr ? cachedExpr() : T{};
        return *val;
    }
    void Dispose() {
        val.reset();
        cachedExpr = nullptr;
    }

private:
    std::optional<T> val;
    CachedExpr cachedExpr;
};
