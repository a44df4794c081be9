/*
 * Takes the chest from being shown to paying out, using two timed routines. ResetState starts the
 * automatic one; Open, whether called by it or from outside, cancels what is pending and starts
 * the opening, which ends in the field's GetReward. A handle of zero means that nothing is
 * pending. SetData has to come first, because without a field the opening plays but pays nothing.
 */
#include "world/Treasure.h"

#include "framework/TutorialGuide.h"
#include "platform/anim/Animator.h"
#include "platform/assets/FieldReader.h"
#include "platform/scene/Node.h"
#include "world/BattleField.h"
#include "world/CameraMgr.h"

void Treasure::Read(platform::FieldReader& r) {
    r.ReadComponentRef("mAnimator", mAnimator);
    r.ReadNodeRef("mGoFinger", mGoFinger);
    mWaitForOpenAni = r.ReadFloat("mWaitForOpenAni", mWaitForOpenAni);
    mWaitForAutoOpen = r.ReadFloat("mWaitForAutoOpen", mWaitForAutoOpen);
}

// Routines hold this component; they must not outlive it.
Treasure::~Treasure() { StopRoutines(); }

void Treasure::SetData(BattleField* factory) {
    mFactory = factory;
    if (!mAnimator) mAnimator = node()->GetComponentInChildren<platform::Animator>(true);
    if (mGoFinger) mGoFinger->SetActive(false);
}

void Treasure::ClearData() {
    StopRoutines();
    node()->SetActive(false);
}

void Treasure::StopRoutines() {
    if (mOpenRoutine) platform::Routines().Stop(mOpenRoutine);
    if (mAutoRoutine) platform::Routines().Stop(mAutoRoutine);
    mOpenRoutine = 0;
    mAutoRoutine = 0;
}

void Treasure::ResetState() {
    StopRoutines();
    if (mAnimator) mAnimator->SetBool("open", false);
    node()->SetActive(true);
    if (mGoFinger && TutorialGuide::IsAt(GuideType::ClickTreasure)) {
        if (CameraMgr::IsEnabled()) CameraMgr::Instance()->LookCamera(*mGoFinger);
        mGoFinger->SetActive(true);
    }
    mAutoRoutine = platform::Routines().Start(AutoOpen(), "AutoOpen");
}

void Treasure::Open() {
    if (!node()->ActiveInHierarchy()) return;
    // Only one payout can be pending. With the default waits, a tap at 2 s pays at 2.5 s and the
    // automatic opening due at 5 s is dropped; a second tap at 2.3 s moves the payout to 2.8 s.
    StopRoutines();
    mOpenRoutine = platform::Routines().Start(OpenRoutine(), "TreasureOpen");
}

bool Treasure::IsOpening() const { return mOpenRoutine != 0 && platform::Routines().IsRunning(mOpenRoutine); }

platform::Routine Treasure::OpenRoutine() {
    if (mAnimator) mAnimator->SetBool("open", true);
    if (TutorialGuide::IsAt(GuideType::ClickTreasure)) {
        TutorialGuide::Trigger(GuideType::ClickTreasure);
        if (mGoFinger) mGoFinger->SetActive(false);
    }
    co_await platform::Seconds(mWaitForOpenAni);
    // Cleared before the payout, so that a ClearData or ResetState reached from GetReward doesn't
    // stop the routine still running here.
    mOpenRoutine = 0;
    if (mFactory) mFactory->GetReward();
}

platform::Routine Treasure::AutoOpen() {
    co_await platform::Seconds(mWaitForAutoOpen);
    // Cleared first because Open calls StopRoutines, which would otherwise stop the routine making
    // this call.
    mAutoRoutine = 0;
    Open();
}
