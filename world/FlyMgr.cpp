/*
 * Decides when the next flying reward is sent and runs one timed button per reward kind.
 * LogicUpdate drives both: it adds to the reward timer, then ticks the buttons. OpenFly raises
 * IsShowFly, which stops the timer until other code lowers the flag. Buttons report their state
 * through LGEventShowFlyBtn.
 */
#include "world/FlyMgr.h"

#include <fmt/format.h>

#include "framework/CommonAdType.h"
#include "framework/EventManager.h"
#include "framework/GameTuning.h"
#include "framework/Send.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/services/AdService.h"
#include "world/FlyRewardView.h"
#include "world/WorldEvents.h"

const char* FlyMgr::TypeName(FlyRewardType type) {
    switch (type) {
        case FlyRewardType::AddHero: return "AddHero";
        case FlyRewardType::AutoCollect: return "AutoCollect";
        case FlyRewardType::Boost: return "Boost";
        case FlyRewardType::Coin: return "Coin";
        case FlyRewardType::Profit: return "Profit";
    }
    return "?";
}

FlyMgr::~FlyMgr() = default;

void FlyMgr::Init() {
    // emplace keeps an existing entry, so the map is emptied first to give each kind a fresh,
    // closed button.
    mFlyBtnLogics.clear();
    for (FlyRewardType t : kAllTypes) mFlyBtnLogics.emplace(t, FlyBtnLogic(this, t));
    // No hero summoning in this build: the AddHero offer stays out.
    mFuncCheckAddHero = [] { return false; };
    mSubs += Send::Subscribe(SendType::FactoryChange, this, &FlyMgr::OnFactoryChange);
    IsEnabled = true;
}

void FlyMgr::OnFactoryChange(const std::vector<std::any>&) {
    CloseFlyBtn(FlyRewardType::AddHero);
}

// A missing kind is created on demand, and the returned reference survives later insertions
// because std::map does not move its elements.
FlyBtnLogic& FlyMgr::LogicOf(FlyRewardType type) {
    auto it = mFlyBtnLogics.find(type);
    if (it == mFlyBtnLogics.end()) it = mFlyBtnLogics.emplace(type, FlyBtnLogic(this, type)).first;
    return it->second;
}

void FlyMgr::LogicUpdate() {
    mLastTickFrame = platform::Time::FrameCount();
    UpdateFlyTime();
    for (auto& [type, logic] : mFlyBtnLogics) logic.UpdateFlyBtn();
}

void FlyMgr::UpdateFlyTime() {
    // Every flying reward's placement shares the network's caps, so any of them answers.
    if (IsShowFly || !platform::Ads().IsRewardADReady(ToString(CommonAdType::CommonAD_Fly_Coin))) return;
    // The early return pauses the timer without resetting it: after 40 of 60 seconds, a spell
    // without an advertisement still leaves 20 to count.
    curShowFlyTime += platform::Time::DeltaTime();
    if (curShowFlyTime >= static_cast<float>(GameTuning::Current().MaxShowFlyTime)) OpenFly();
}

void FlyMgr::OpenFly() {
    curShowFlyTime = 0.0f;
    // The flag goes up before the view is called, so a view that lowers it during the call is not
    // overruled.
    IsShowFly = true;
    Seam<FlyRewardView>::Get().ShowFlyReward();
}

bool FlyMgr::IsFlyTypeEnable(FlyRewardType type) const {
    if (type == FlyRewardType::AddHero && mFuncCheckAddHero) return mFuncCheckAddHero();
    return true;
}

void FlyMgr::OpenFlyBtn(FlyRewardType type) {
    if (!IsFlyTypeEnable(type)) {
        platform::Log::Info(fmt::format("FlyMgr IsFlyTypeEnable false {0}", TypeName(type)));
        return;
    }
    LogicOf(type).OpenFlyBtn();
}

void FlyMgr::CloseFlyBtn(FlyRewardType type) {
    LogicOf(type).CloseFlyBtn();
}

// ---- FlyBtnLogic ----

float FlyBtnLogic::MaxSecs() {
    return static_cast<float>(GameTuning::Current().MaxAdBtnSecs);
}

float FlyBtnLogic::mFlyBtnLeftTime() const {
    return IsShowFlyBtn ? MaxSecs() - mFlyBtnPassTime : 0.0f;
}

void FlyBtnLogic::UpdateFlyBtn() {
    if (!IsShowFlyBtn) return;
    mFlyBtnPassTime += platform::Time::DeltaTime();
    if (mFlyBtnPassTime >= MaxSecs()) {
        CloseFlyBtn();
        // Returning here keeps the AddHero check below from closing the button again and
        // broadcasting twice.
        return;
    }
    if (mFlyRewardType == FlyRewardType::AddHero && mOwner && mOwner->mFuncCheckAddHero &&
        !mOwner->mFuncCheckAddHero())
        CloseFlyBtn();
}

void FlyBtnLogic::OpenFlyBtn() {
    if (IsShowFlyBtn) return;
    mFlyBtnPassTime = 0.0f;
    IsShowFlyBtn = true;
    EventManager::Broadcast(LGEventShowFlyBtn(mFlyRewardType, true));
}

// Unlike OpenFlyBtn this has no guard: closing a closed button broadcasts again, as
// OnFactoryChange can do, so listeners must accept repeats. The state is reset before the
// broadcast, so they read the new one.
void FlyBtnLogic::CloseFlyBtn() {
    IsShowFlyBtn = false;
    mFlyBtnPassTime = 0.0f;
    EventManager::Broadcast(LGEventShowFlyBtn(mFlyRewardType, false));
}
