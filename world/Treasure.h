#pragma once
// The treasure chest a killed boss leaves. Shown by ResetState; opens on a tap (its
// collider is on layer 8, on the chest's own node) or by itself after mWaitForAutoOpen
// seconds; mWaitForOpenAni seconds into the opening the field pays the reward. Opening
// again while an opening runs restarts it, so a double tap pays once.

#include "platform/Routine.h"
#include "platform/scene/Component.h"

namespace platform {
class Animator;
class FieldReader;
class Node;
}  // namespace platform
class BattleField;

class Treasure : public platform::Component {
public:
    ~Treasure() override;

    static constexpr int kLayer = 8;

    // SetData binds the field and hides the finger; ClearData hides the chest and stops its
    // routines. ResetState shows the closed chest and starts the automatic opening.
    void SetData(BattleField* factory);
    void ClearData();
    void ResetState();
    // Ignored while the chest is hidden.
    void Open();

    platform::Routine OpenRoutine();
    platform::Routine AutoOpen();
    bool IsOpening() const;

    void Read(platform::FieldReader& r);

    platform::Animator* mAnimator = nullptr;
    platform::Node* mGoFinger = nullptr;
    BattleField* mFactory = nullptr;
    float mWaitForOpenAni = 0.5f;
    float mWaitForAutoOpen = 5.0f;

private:
    void StopRoutines();

    platform::RoutineHandle mOpenRoutine = 0;
    platform::RoutineHandle mAutoRoutine = 0;
};
