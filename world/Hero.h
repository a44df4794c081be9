#pragma once
// A fighting unit of a factory view. Sent out by the factory's dispatcher, it walks on the
// navigation mesh to its floor's pick-up point, takes a product (showing its weapon), walks
// to the battle position it reserved and strikes the boss every mHeroAtkInterval seconds
// for the floor's unit price. The boss's area attack kills it; it is removed after its
// death animation. Pooled: a reused hero starts again at SetData.
//
// Driven from outside: its floor calls LogicUpdate once a frame (the component has no
// Update of its own), so the factory decides the order of dispatch, heroes and boss.

#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "framework/KxStateMachine.h"
#include "framework/NavHelper.h"
#include "world/HeroState.h"

namespace platform {
class Animator;
class FieldReader;
class Node;
}  // namespace platform
class BattleField;
class FactoryInfo;
class HeroFloor;

class Hero : public KxStateMachine<HeroState> {
public:
    Hero();

    // ---- Binding ------------------------------------------------------------------------------
    // SetData binds the hero to its floor and that floor's field, hides the weapon, finds the
    // animation controller and enters Idle. ClearData frees a battle position still held and
    // gives the hero back to the pool; the caller drops its pointer.
    void SetData(HeroFloor* floor, BattleField* field);
    void ClearData();

    // ---- Per frame and state ----------------------------------------------------------------
    void LogicUpdate();
    void ChangeState(HeroState state);
    void Change2Move(const glm::vec3& target, HeroState nextState);
    // Enters Death unless already dead; the battle position is free at once.
    void Death();
    bool mIsInCombat() const { return mHeroState == HeroState::Battle; }

    // True on arrival (the hero then stands exactly on the target or the last corner).
    bool MoveByNav();
    void SetOrientation(const glm::vec3& target);

    // Animation parameters "walk", "die", "atk"; skipped without a controller.
    void ResetAni();
    void EnterWalkAni();
    void TriggerBattleAni();
    void EnterDeathAni();

    // State handlers, found by name by the state machine.
    void Idle_EnterState();
    void Idle_SuperUpdate();
    void Move_EnterState();
    void Move_SuperUpdate();
    void Equip_EnterState();
    void Battle_EnterState();
    void Battle_SuperUpdate();
    void Death_EnterState();
    void Death_SuperUpdate();

    void Read(platform::FieldReader& r);

    // Designer fields and state, public as the game's other views read them.
    platform::Animator* mAnimator = nullptr;
    float mAniSpeed = 1.0f;
    float mAniSpeedMul = 1.0f;
    platform::Node* mWeapon = nullptr;
    HeroState mHeroState = HeroState::None;
    BattleField* mFactory = nullptr;
    HeroFloor* mFloor = nullptr;
    platform::Node* mBattlePoint = nullptr;
    float mPassTime = 0.0f;
    float mDeathAniTime = 2.0f;
    glm::vec3 mMoveTarget{0.0f};
    HeroState mNextState = HeroState::None;
    float _refRotationVelocity = 0.0f;
    // The yaw read from the node's rotation, kept while the rotation stays the same (a hero
    // facing the boss turns no more, and reading angles from a rotation is not cheap).
    glm::quat mYawOf{0.0f, 0.0f, 0.0f, 0.0f};
    float mYaw = 0.0f;
    // What the last turn started from. A hero that stands facing its target meets the same
    // inputs every frame, and the same inputs would only set the same rotation again.
    struct TurnInputs {
        glm::vec3 position{0.0f}, target{0.0f};
        glm::quat rotation{0.0f, 0.0f, 0.0f, 0.0f};
        float yaw = 0.0f, velocity = 0.0f, smoothTime = 0.0f, delta = 0.0f;
        bool operator==(const TurnInputs&) const = default;
    };
    TurnInputs mLastTurn;
    float mRotationTime = 0.2f;

    int _pathIndex() const { return mNav.PathIndex(); }
    const std::vector<glm::vec3>& _paths() const { return mNav.Paths(); }
    NavHelper& Nav() { return mNav; }

private:
    FactoryInfo* Info() const;
    void SetWeaponShown(bool shown);
    void SetParam(std::string_view name, bool value);

    NavHelper mNav;
};
