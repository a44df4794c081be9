#pragma once
// The component on the root of a boss template: its animation controller (bool "die",
// trigger "atk"), optional effects for appearing, the area attack and healing, and a
// world-space health bar whose trailing fill follows the real one over mSlowTime.
//
// The template's clips call back through clip events on the root: "PlayAttackVfx" from
// the attack animation, "DeathAniEnd" at the end of the death animation. A template
// without a controller still dies: the death then ends on the next frame.

#include <string_view>

#include "platform/Routine.h"
#include "platform/scene/Component.h"

namespace platform {
class Animator;
class FieldReader;
class Node;
class ParticleEffect;
}  // namespace platform
class BarFill;
class BattleField;

class Boss : public platform::Component {
public:
    ~Boss() override;

    // Init on every spawn (the instance may be pooled); ClearData stops the bar routine and
    // gives the instance back to the pool.
    void Init(BattleField* factory);
    void ClearData();

    void Attack();
    // Sets "die"; DeathAniEnd follows when the death animation ends.
    void Death();
    void PlayHealVfx();
    void PlayAttackVfx();
    // Forwards the end of the death to the field, once per death.
    void DeathAniEnd();
    // Health fraction at once; the trailing bar follows (unscaled by speed factors).
    void SetStateBar(double curVal, double maxVal);
    platform::Routine SlowSetStateBar(float targetVal);

    bool IsDying() const { return mDying; }

    void Read(platform::FieldReader& r);

    platform::Animator* mAnimator = nullptr;
    platform::ParticleEffect* mBornVfx = nullptr;
    platform::ParticleEffect* mUltVfx = nullptr;
    platform::ParticleEffect* mHealVfx = nullptr;
    platform::Node* mUIContainer = nullptr;
    BarFill* mHpProgress = nullptr;
    BarFill* mHpProgressDelay = nullptr;
    BattleField* mFactory = nullptr;
    float mSlowTime = 0.5f;
    // Optional: one child per world ("World_1", ...), of which the boss shows its world's.
    platform::Node* mLooks = nullptr;

    // Shows the look of world `world` (1-based); without that look the shown one stays.
    void ShowLookOf(int world);

protected:
    void Awake() override;
    void OnAnimationEvent(std::string_view name) override;

private:
    void StopRoutines();
    platform::Routine EndDeathNextFrame();

    platform::RoutineHandle mBarRoutine = 0;
    platform::RoutineHandle mDeathRoutine = 0;
    bool mDying = false;
};
