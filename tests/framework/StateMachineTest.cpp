// KxStateMachine: handlers of a state found by the names "<State>_EnterState",
// "<State>_ExitState" and "<State>_SuperUpdate".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/KxStateMachine.h"
#include "platform/Time.h"

namespace {

enum class Mood { Idle, Battle, Death };

std::string MoodName(Mood m) {
    switch (m) {
        case Mood::Idle: return "Idle";
        case Mood::Battle: return "Battle";
        case Mood::Death: return "Death";
    }
    return "?";
}

// An owner in the game's style: the machine plus its named handlers.
class Fighter : public KxPureStateMachine<Mood> {
public:
    Fighter() : KxPureStateMachine<Mood>(MoodName) {
        SetHandler("Idle_EnterState", this, &Fighter::Idle_EnterState);
        SetHandler("Idle_ExitState", this, &Fighter::Idle_ExitState);
        SetHandler("Idle_SuperUpdate", this, &Fighter::Idle_SuperUpdate);
        SetHandler("Battle_EnterState", this, &Fighter::Battle_EnterState);
        SetHandler("Battle_SuperUpdate", this, &Fighter::Battle_SuperUpdate);
        // Death has only an enter handler: no exit, no update.
        SetHandler("Death_EnterState", this, &Fighter::Death_EnterState);
    }
    std::vector<std::string> calls;
    bool dieOnNextUpdate = false;

protected:
    void EarlyGlobalSuperUpdate() override { calls.push_back("early"); }
    void LateGlobalSuperUpdate() override { calls.push_back("late"); }

private:
    void Idle_EnterState() { calls.push_back("Idle_EnterState"); }
    void Idle_ExitState() { calls.push_back("Idle_ExitState now=" + MoodName(currentState())); }
    void Idle_SuperUpdate() { calls.push_back("Idle_SuperUpdate"); }
    void Battle_EnterState() { calls.push_back("Battle_EnterState"); }
    void Battle_SuperUpdate() {
        calls.push_back("Battle_SuperUpdate");
        if (dieOnNextUpdate) SetCurrentState(Mood::Death);  // a transition from an update
    }
    void Death_EnterState() { calls.push_back("Death_EnterState"); }
};

}  // namespace

// Leaving runs the old state's exit handler (currentState already reads the new value),
// then the new state's enter handler; lastState and the entry time are set first.
TEST(StateMachine, TransitionRunsExitThenEnter) {
    platform::Time::Reset();
    Fighter f;
    EXPECT_FALSE(f.HasState());
    f.SetCurrentState(Mood::Idle);
    platform::Time::Advance(2.0f);
    f.SetCurrentState(Mood::Battle);
    EXPECT_EQ(f.calls, (std::vector<std::string>{"Idle_EnterState", "Idle_ExitState now=Battle", "Battle_EnterState"}));
    EXPECT_EQ(f.currentState(), Mood::Battle);
    EXPECT_EQ(f.lastState(), Mood::Idle);
    EXPECT_DOUBLE_EQ(f.timeEnteredState(), 2.0);
    platform::Time::Reset();
}

TEST(StateMachine, WritingTheSameStateLeavesAndReentersIt) {
    Fighter f;
    f.SetCurrentState(Mood::Idle);
    f.SetCurrentState(Mood::Idle);
    EXPECT_EQ(f.calls, (std::vector<std::string>{"Idle_EnterState", "Idle_ExitState now=Idle", "Idle_EnterState"}));
    EXPECT_EQ(f.lastState(), Mood::Idle);
}

// StateUpdate wraps the state's update in the global hooks; a missing handler does nothing.
TEST(StateMachine, UpdateRunsGlobalHooksAroundTheStateHandler) {
    Fighter f;
    f.StateUpdate();  // no state yet
    f.SetCurrentState(Mood::Battle);
    f.dieOnNextUpdate = true;
    f.StateUpdate();  // moves to Death; Battle has no exit handler
    f.StateUpdate();  // Death has no update handler
    EXPECT_EQ(f.calls, (std::vector<std::string>{"early", "late", "Battle_EnterState", "early", "Battle_SuperUpdate",
                                                 "Death_EnterState", "late", "early", "late"}));
    EXPECT_EQ(f.currentState(), Mood::Death);
}

// Handlers registered after a state was first used are still found.
TEST(StateMachine, LateRegistrationReplacesCachedBinding) {
    KxPureStateMachine<Mood> m(MoodName);
    std::vector<std::string> calls;
    m.SetCurrentState(Mood::Idle);  // binds Idle with no handlers
    m.SetHandler("Idle_EnterState", [&] { calls.push_back("late enter"); });
    m.SetCurrentState(Mood::Idle);
    EXPECT_EQ(calls, (std::vector<std::string>{"late enter"}));
}
