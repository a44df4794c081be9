#pragma once
// An enumeration-driven state machine whose per-state handlers are found by name.
//
// The handler of state S and kind K is the one registered under S + "_" + K, with S the
// enumeration member name and K one of "EnterState", "ExitState", "SuperUpdate":
//
//   mMachine.SetHandler("Idle_EnterState", this, &Hero::Idle_EnterState);
//   mMachine.SetHandler("Battle_SuperUpdate", this, &Hero::Battle_SuperUpdate);
//   mMachine.SetCurrentState(HeroState::Idle);   // a transition
//   mMachine.StateUpdate();                       // once per frame
//
// A name with no handler means "do nothing". Bindings are looked up on a state's first use
// and cached; SetHandler drops the cached bindings of that state, so late registration works.
// KxPureStateMachine is the machine for an owner that is not a scene object; a scene owner
// (the hero) derives from KxStateMachine, which is also a platform::Component.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/Time.h"
#include "platform/scene/Component.h"

template <class E>
class KxPureStateMachine {
public:
    using Handler = std::function<void()>;
    using StateName = std::function<std::string(E)>;

    // `stateName` gives an enumeration member's name ("Idle").
    explicit KxPureStateMachine(StateName stateName) : mStateName(std::move(stateName)) {}
    virtual ~KxPureStateMachine() = default;

    // Registration, by full handler name ("Idle_EnterState"). Replaces an earlier one.
    void SetHandler(const std::string& name, Handler handler) {
        mHandlers[name] = std::move(handler);
        const auto cut = name.rfind('_');
        if (cut == std::string::npos) return;
        const std::string state = name.substr(0, cut);
        for (auto it = _cache.begin(); it != _cache.end();) {
            it = (mStateName(it->first) == state) ? _cache.erase(it) : std::next(it);
        }
    }
    template <class Owner>
    void SetHandler(const std::string& name, Owner* owner, void (Owner::*method)()) {
        SetHandler(name, [owner, method] { (owner->*method)(); });
    }

    // The current state; E{} before the first transition (HasState() tells them apart).
    E currentState() const { return state.currentState.value_or(E{}); }
    bool HasState() const { return state.currentState.has_value(); }
    // Every write is a transition, also to the current state: the state being left runs its
    // ExitState handler (after currentState already reads the new value), then the new
    // state's EnterState handler runs. Handlers may change state again.
    void SetCurrentState(E value) {
        ChangingState();
        state.currentState = value;
        ConfigureCurrentState();
    }

    // Once per frame: EarlyGlobalSuperUpdate, the state's SuperUpdate, LateGlobalSuperUpdate.
    void StateUpdate() {
        EarlyGlobalSuperUpdate();
        Handler update = state.DoSuperUpdate;  // a copy: it may change state
        if (update) update();
        LateGlobalSuperUpdate();
    }

    double timeEnteredState() const { return mTimeEnteredState; }  // scaled game time
    E lastState() const { return mLastState.value_or(E{}); }

protected:
    virtual void EarlyGlobalSuperUpdate() {}
    virtual void LateGlobalSuperUpdate() {}

private:
    struct State {
        Handler DoSuperUpdate;
        Handler enterState;
        Handler exitState;
        std::optional<E> currentState;
    };
    struct Bound {
        Handler superUpdate, enterState, exitState;
    };

    void ChangingState() {
        mLastState = state.currentState;
        mTimeEnteredState = platform::Time::TimeSinceStart();
    }
    void ConfigureCurrentState() {
        Handler exit = state.exitState;
        if (exit) exit();
        const E now = *state.currentState;
        const Bound& bound = Bind(now);
        state.DoSuperUpdate = bound.superUpdate;
        state.enterState = bound.enterState;
        state.exitState = bound.exitState;
        Handler enter = state.enterState;
        if (enter) enter();
    }
    const Bound& Bind(E value) {
        auto it = _cache.find(value);
        if (it != _cache.end()) return it->second;
        const std::string name = mStateName(value);
        Bound bound{Find(name + "_SuperUpdate"), Find(name + "_EnterState"), Find(name + "_ExitState")};
        return _cache.emplace(value, std::move(bound)).first->second;
    }
    Handler Find(const std::string& name) const {
        auto it = mHandlers.find(name);
        return it == mHandlers.end() ? Handler() : it->second;
    }

    StateName mStateName;
    double mTimeEnteredState = 0.0;
    State state;
    std::optional<E> mLastState;
    std::map<E, Bound> _cache;
    std::unordered_map<std::string, Handler> mHandlers;
};

// The same machine on a scene component; the owner calls StateUpdate() from its Update().
template <class E>
class KxStateMachine : public platform::Component, public KxPureStateMachine<E> {
public:
    explicit KxStateMachine(typename KxPureStateMachine<E>::StateName stateName)
        : KxPureStateMachine<E>(std::move(stateName)) {}
};
