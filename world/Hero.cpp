/*
 * Runs a hero as a state machine: Idle reserves a battle position, Move walks to the pick-up
 * point, Equip takes the product and starts a second Move, and Battle strikes the boss until
 * Death. Move is shared by both walks, with mMoveTarget and mNextState saying where to go and what
 * follows. mPassTime is shared too, as strike timer in Battle and as animation timer in Death.
 * mBattlePoint is set while a position is held, and whoever frees the position must also set it to
 * null.
 */
#include "world/Hero.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "economy/FactoryInfo.h"
#include "economy/FloorInfo.h"
#include "framework/ObjectPool.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/anim/Animator.h"
#include "platform/assets/FieldReader.h"
#include "platform/scene/Node.h"
#include "platform/tween/SmoothDamp.h"
#include "world/BattleField.h"
#include "world/BattleHost.h"

// The names must match HeroStateName plus the suffix, as the state machine looks handlers up by
// them. Equip has no update handler because its enter handler already moves on to the next walk.
Hero::Hero() : KxStateMachine<HeroState>(&HeroStateName) {
    SetHandler("Idle_EnterState", this, &Hero::Idle_EnterState);
    SetHandler("Idle_SuperUpdate", this, &Hero::Idle_SuperUpdate);
    SetHandler("Move_EnterState", this, &Hero::Move_EnterState);
    SetHandler("Move_SuperUpdate", this, &Hero::Move_SuperUpdate);
    SetHandler("Equip_EnterState", this, &Hero::Equip_EnterState);
    SetHandler("Battle_EnterState", this, &Hero::Battle_EnterState);
    SetHandler("Battle_SuperUpdate", this, &Hero::Battle_SuperUpdate);
    SetHandler("Death_EnterState", this, &Hero::Death_EnterState);
    SetHandler("Death_SuperUpdate", this, &Hero::Death_SuperUpdate);
    mNav.SetLogPrefix("Hero ");
}

void Hero::Read(platform::FieldReader& r) {
    mAniSpeed = r.ReadFloat("mAniSpeed", mAniSpeed);
    mDeathAniTime = r.ReadFloat("mDeathAniTime", mDeathAniTime);
    mRotationTime = r.ReadFloat("mRotationTime", mRotationTime);
    r.ReadNodeRef("mWeapon", mWeapon);
}

FactoryInfo* Hero::Info() const { return mFactory ? mFactory->mFacInfo : nullptr; }

// ---- binding ----

void Hero::SetData(HeroFloor* floor, BattleField* field) {
    mFloor = floor;
    mFactory = field;
    mBattlePoint = nullptr;
    mPassTime = 0.0f;
    // The turning speed left from the hero's last use would otherwise carry into its first turn.
    _refRotationVelocity = 0.0f;
    mNav.SetTransform(node());
    SetWeaponShown(false);
    mAnimator = node()->GetComponentInChildren<platform::Animator>(true);
    // A pooled hero may come back mid-pose: the controller starts from its speed again.
    mAniSpeedMul = 0.0f;
    // Comes last, as entering Idle moves the node and resets parameters on the animator found
    // above.
    ChangeState(HeroState::Idle);
}

void Hero::ClearData() {
    // Death has already freed the position and set the pointer to null, so this frees it only for
    // a hero taken away alive.
    if (mBattlePoint && mFactory) mFactory->SetBattlePosUsage(mBattlePoint, false);
    mBattlePoint = nullptr;
    mFloor = nullptr;
    ObjectPool::Instance().Recycle(node());
}

// ---- frame and transitions ----

void Hero::LogicUpdate() {
    // This can end in ClearData, when a finished death calls RemoveHero. The lines below still run
    // then and reach the factory through mFactory, which ClearData leaves set.
    StateUpdate();
    FactoryInfo* info = Info();
    if (!info) return;
    const float multi = info->mSpeedMulti();
    if (multi != mAniSpeedMul) {
        mAniSpeedMul = multi;
        // Set only when the factor changes: factor 2 with mAniSpeed 1.5 plays at 3.
        if (mAnimator) mAnimator->SetSpeed(multi * mAniSpeed);
    }
}

void Hero::ChangeState(HeroState state) {
    SetCurrentState(state);
    mHeroState = state;
}

void Hero::Change2Move(const glm::vec3& target, HeroState nextState) {
    // Both fields are filled before the state changes, because Move_EnterState reads the target.
    mMoveTarget = target;
    mNextState = nextState;
    ChangeState(HeroState::Move);
}

void Hero::Death() {
    // A hero hit again while dying keeps its running death timer, which entering the state would
    // set back to zero.
    if (mHeroState == HeroState::Death) return;
    ChangeState(HeroState::Death);
}

// With a move speed of 6 at factor 2, 3 is handed over and NavHelper's scaling brings it back to
// 6. A factor of 0, or no factory data, gives speed 0 and avoids the division.
bool Hero::MoveByNav() {
    FactoryInfo* info = Info();
    const float multi = info ? info->mSpeedMulti() : 1.0f;
    // NavHelper scales the step by the factor itself; mHeroMoveSpeed already holds it.
    const float speed = info && multi != 0.0f ? info->mHeroMoveSpeed() / multi : 0.0f;
    return mNav.MoveByNav(speed, mRotationTime, multi);
}

void Hero::SetOrientation(const glm::vec3& target) {
    const glm::vec3 position = node()->Position();
    glm::vec3 dir = target - position;
    dir.y = 0.0f;
    // Target and hero are at practically the same spot on the ground, so there is no direction to
    // turn to.
    if (glm::dot(dir, dir) < 1e-10f) return;
    FactoryInfo* info = Info();
    const float multi = info ? info->mSpeedMulti() : 1.0f;
    // A faster game turns faster: 0.2 seconds at factor 2 becomes 0.1. Factor 0 keeps the plain
    // time instead of dividing by it.
    const float smoothTime = multi != 0.0f ? mRotationTime / multi : mRotationTime;
    const glm::quat rotation = node()->Rotation();
    // The cache starts as an all-zero quaternion, which no real rotation equals, so the first call
    // reads the angle.
    if (rotation != mYawOf) {
        mYawOf = rotation;
        mYaw = platform::EulerAnglesOf(rotation).y;
    }
    const TurnInputs inputs{position, target, rotation, mYaw, _refRotationVelocity, smoothTime,
                            platform::Time::DeltaTime()};
    if (inputs == mLastTurn) return;
    mLastTurn = inputs;
    // Yaw is measured from the z axis towards x, hence x comes first: a target straight along +x
    // gives 90 degrees, one along +z gives 0.
    const float wanted = glm::degrees(std::atan2(dir.x, dir.z));
    const float yaw = platform::SmoothDampAngle(mYaw, wanted, _refRotationVelocity, smoothTime, inputs.delta);
    node()->SetRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f)));
}

// ---- animation ----

void Hero::SetParam(std::string_view name, bool value) {
    if (mAnimator) mAnimator->SetBool(name, value);
}

void Hero::ResetAni() {
    SetParam("walk", false);
    SetParam("die", false);
}

void Hero::EnterWalkAni() {
    ResetAni();
    SetParam("walk", true);
}

void Hero::TriggerBattleAni() {
    ResetAni();
    if (mAnimator) mAnimator->SetTrigger("atk");
}

void Hero::EnterDeathAni() { SetParam("die", true); }

void Hero::SetWeaponShown(bool shown) {
    if (mWeapon) mWeapon->SetActive(shown);
}

// ---- states ----

void Hero::Idle_EnterState() {
    // The local origin is that of the node the hero hangs under, so each hero sets off from there.
    node()->SetLocalPosition(glm::vec3(0.0f));
    ResetAni();
}

void Hero::Idle_SuperUpdate() {
    if (!mFactory || !mFloor) return;
    platform::Node* pos = mFactory->GetBattlePos();
    // With no position free the hero stays in Idle and asks again at its next update.
    if (!pos) return;
    mBattlePoint = pos;
    Change2Move(mFloor->mHeroEquipPos(), HeroState::Equip);
}

void Hero::Move_EnterState() {
    mNav.ResetTarget(mMoveTarget);
    EnterWalkAni();
}

void Hero::Move_SuperUpdate() {
    if (MoveByNav()) ChangeState(mNextState);
}

void Hero::Equip_EnterState() {
    if (mFloor) mFloor->RemoveProduct();
    SetWeaponShown(true);
    // Without a battle position the walk's target is the hero's own place, so it goes on to Battle
    // where it stands.
    const glm::vec3 target = mBattlePoint ? mBattlePoint->Position() : node()->Position();
    Change2Move(target, HeroState::Battle);
}

void Hero::Battle_EnterState() {
    FactoryInfo* info = Info();
    // The timer starts full, so the first strike falls on the first update with a living boss
    // instead of one interval later.
    mPassTime = info ? info->mHeroAtkInterval : 0.0f;
    ResetAni();
}

void Hero::Battle_SuperUpdate() {
    if (!mFactory) return;
    SetOrientation(mFactory->mBossBornPos());
    // The hero keeps facing the boss's place after the boss dies, but the strike timer stands
    // still until there is a living one.
    if (mFactory->mIsBossDeath()) return;
    FactoryInfo* info = Info();
    if (!info) return;
    // Time is scaled by the base factor: an interval of 2 seconds at factor 2 gives a strike every
    // second.
    mPassTime += platform::Time::DeltaTime() * info->mBaseSpeedMulti();
    if (mPassTime < info->mHeroAtkInterval) return;
    // Time beyond the interval is dropped, not carried over, so a long frame yields one strike and
    // never several.
    mPassTime = 0.0f;
    TriggerBattleAni();
    FloorInfo* floorInfo = mFloor ? mFloor->HeroFloorInfo() : nullptr;
    const double damage = floorInfo ? floorInfo->mUnitPrice() : 0.0;
    mFactory->BossAttacked(damage);
    if (mFactory->mHost) {
        glm::vec3 at = mFactory->mBossBornPos();
        // Shifted by up to 2 units each way in x and z, so the numbers of several heroes do not
        // all pile up on one point.
        at.x += platform::Random::Range(-2.0f, 2.0f);
        at.z += platform::Random::Range(-2.0f, 2.0f);
        mFactory->mHost->ShowDamage(at, damage);
    }
}

void Hero::Death_EnterState() {
    mPassTime = 0.0f;
    EnterDeathAni();
    SetWeaponShown(false);
    // The position is free from now on; a later ClearData must not free it again, as
    // another hero may have taken it meanwhile.
    if (mBattlePoint && mFactory) mFactory->SetBattlePosUsage(mBattlePoint, false);
    mBattlePoint = nullptr;
}

void Hero::Death_SuperUpdate() {
    FactoryInfo* info = Info();
    const float speed = info ? info->mBaseSpeedMulti() : 1.0f;
    mPassTime += platform::Time::DeltaTime() * speed;
    // At factor 2 a death time of 2 seconds passes in 1. RemoveHero gives this hero back to the
    // pool, so it stays the last step here.
    if (mDeathAniTime <= mPassTime && mFloor) mFloor->RemoveHero(this);
}
