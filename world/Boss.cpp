/*
 * Plays out what the battle field decides: animations, effects, the health bar and the end of the
 * death; the health itself is kept by the field. Init must run on each spawn, because a pooled
 * instance can still carry the animator and bar state of its last life. Death sets mDying, and its
 * end, reached by a clip event or a one-frame routine, goes through DeathAniEnd to
 * BattleField::BossDeath, which returns this instance to the pool through ClearData.
 */
#include "world/Boss.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "framework/ObjectPool.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/anim/Animator.h"
#include "platform/assets/FieldReader.h"
#include "platform/render/ParticleEffect.h"
#include "platform/scene/Node.h"
#include "world/BarFill.h"
#include "world/BattleField.h"
#include "world/CameraMgr.h"

namespace {
void PlayIfPresent(platform::ParticleEffect* fx) {
    if (fx) fx->Play();
}
}  // namespace

void Boss::Read(platform::FieldReader& r) {
    r.ReadComponentRef("mAnimator", mAnimator);
    r.ReadComponentRef("mBornVfx", mBornVfx);
    r.ReadComponentRef("mUltVfx", mUltVfx);
    r.ReadComponentRef("mHealVfx", mHealVfx);
    r.ReadNodeRef("mUIContainer", mUIContainer);
    r.ReadComponentRef("mHpProgress", mHpProgress);
    r.ReadComponentRef("mHpProgressDelay", mHpProgressDelay);
    mSlowTime = r.ReadFloat("mSlowTime", mSlowTime);
    r.ReadNodeRef("mLooks", mLooks);
}

void Boss::ShowLookOf(int world) {
    if (!mLooks) return;
    const std::string want = "World_" + std::to_string(world);
    // Checked before the loop below, which would otherwise hide every look when the wanted one is
    // missing.
    if (!mLooks->FindChild(want)) {
        platform::Log::Warning(fmt::format("Boss {0}: no look {1}, keeping the one shown", node()->Name(), want));
        return;
    }
    for (const auto& look : mLooks->Children()) look->SetActive(look->Name() == want);
}

// Routines hold this component; they must not outlive it.
Boss::~Boss() { StopRoutines(); }

void Boss::Awake() {
    if (!mAnimator) mAnimator = node()->GetComponentInChildren<platform::Animator>(true);
}

void Boss::Init(BattleField* factory) {
    StopRoutines();
    mFactory = factory;
    mDying = false;
    if (mAnimator) {
        // An attack trigger left unused could fire on the new boss, and a die flag still set would
        // send it straight into its death.
        mAnimator->ResetTrigger("atk");
        mAnimator->SetBool("die", false);
    }
    if (mHpProgressDelay) mHpProgressDelay->SetFillAmount(1.0f);
    PlayIfPresent(mBornVfx);
}

void Boss::ClearData() {
    StopRoutines();
    mDying = false;
    mFactory = nullptr;
    ObjectPool::Instance().Recycle(node());
}

void Boss::StopRoutines() {
    if (mBarRoutine) platform::Routines().Stop(mBarRoutine);
    if (mDeathRoutine) platform::Routines().Stop(mDeathRoutine);
    mBarRoutine = 0;
    mDeathRoutine = 0;
}

void Boss::Attack() {
    if (mAnimator) mAnimator->SetTrigger("atk");
}

void Boss::Death() {
    mDying = true;
    if (mAnimator && mAnimator->HasParameter("die")) {
        mAnimator->SetBool("die", true);
        return;
    }
    // No death animation to wait for: the death ends on the next frame.
    mDeathRoutine = platform::Routines().Start(EndDeathNextFrame(), "BossDeathEnd");
}

platform::Routine Boss::EndDeathNextFrame() {
    co_await platform::NextFrame();
    // Cleared first, because DeathAniEnd can lead to ClearData, and StopRoutines would then stop
    // the very routine that is running this code.
    mDeathRoutine = 0;
    DeathAniEnd();
}

void Boss::PlayHealVfx() { PlayIfPresent(mHealVfx); }
void Boss::PlayAttackVfx() { PlayIfPresent(mUltVfx); }

void Boss::DeathAniEnd() {
    // A clip event can come again if the pose is replayed; the death ends once.
    if (!mDying) return;
    mDying = false;
    if (mFactory) mFactory->BossDeath();
}

void Boss::OnAnimationEvent(std::string_view name) {
    if (name == "DeathAniEnd") DeathAniEnd();
    else if (name == "PlayAttackVfx") PlayAttackVfx();
}

void Boss::SetStateBar(double curVal, double maxVal) {
    if (mUIContainer && CameraMgr::IsEnabled()) CameraMgr::Instance()->LookCamera(*mUIContainer);
    // 30 of 120 gives 0.25; a negative health is clamped to 0, and a maximum of 0 shows an empty
    // bar instead of dividing by it.
    const float fill = maxVal > 0.0 ? static_cast<float>(std::clamp(curVal / maxVal, 0.0, 1.0)) : 0.0f;
    if (mHpProgress) mHpProgress->SetFillAmount(fill);
    // Only one routine may move the trailing bar; the new one goes on from the fill shown now.
    if (mBarRoutine) platform::Routines().Stop(mBarRoutine);
    mBarRoutine = platform::Routines().Start(SlowSetStateBar(fill), "SlowSetStateBar");
}

platform::Routine Boss::SlowSetStateBar(float targetVal) {
    if (!mHpProgressDelay) co_return;
    const float start = mHpProgressDelay->FillAmount();
    float clock = 0.0f;
    while (clock <= mSlowTime) {
        clock += platform::Time::DeltaTime();
        // Going from 1.0 to 0.6 in 0.5 seconds, the bar shows 0.8 at 0.25 seconds. The cap at 1
        // makes the last step land on the target, and a time of 0 jumps there at once.
        const float t = mSlowTime > 0.0f ? std::min(clock / mSlowTime, 1.0f) : 1.0f;
        mHpProgressDelay->SetFillAmount(start + (targetVal - start) * t);
        co_await platform::NextFrame();
    }
    mBarRoutine = 0;
}
