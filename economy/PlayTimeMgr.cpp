#include "economy/PlayTimeMgr.h"

#include <cmath>

#include "framework/EventManager.h"
#include "framework/MessageTips.h"
#include "framework/ScriptLocalization.h"
#include "framework/Simulation.h"
#include "framework/TrustedClock.h"
#include "framework/Util.h"
#include "platform/Log.h"
#include "platform/Time.h"

PlayTimeMgr::~PlayTimeMgr() {
    IsEnabled = false;
    TrustedClock::Unbind();
}

void PlayTimeMgr::Init() {
    // The first manager that deals with wall-clock time, created before the buffs and no-ads
    // state read their ends: from here on stored moments use the trusted clock.
    TrustedClock::Bind();
    if (TrustedClock::Reanchored()) {
        // Once the screens are up: the player sees the timers jump back and is told why.
        auto call = Simulation::ScheduleCall(1.0f);
        call->Action = [] {
            if (TrustedClock::TakeReanchorNotice()) MessageTips::ShowTerm(std::string(ScriptTerms::Msg_ClockChanged));
        };
    }
    mKeyPlaySecs = std::make_unique<DoubleCfgKey>("Global_PlaySecs", 0.0);
    mKeyPlayStartTime = std::make_unique<LongCfgKey>("Global_PlayStartTime", 0);
    const double played = mKeyPlaySecs->Val();
    if (!std::isfinite(played) || played < 0.0) {
        platform::Log::Warning("Global_PlaySecs is not a valid play time, reset to 0");
        mKeyPlaySecs->SetVal(0.0);
    }
    if (mKeyPlayStartTime->Val() < 0) {
        platform::Log::Warning("Global_PlayStartTime is negative, treated as not stored");
        mKeyPlayStartTime->SetVal(0);
    }
    if (mKeyPlayStartTime->Val() == 0) {
        mKeyPlayStartTime->SetVal(TrustedClock::Seconds());
        mIsFirstPlay = true;
    }
    platform::Log::Info(std::string("mIsFirstPlay ") + (mIsFirstPlay ? "True" : "False"));
    mPassTime = 0.0f;
    mLGPlayTimeChange.mChangeVal = BroadcastInterval;
    IsEnabled = true;
}

void PlayTimeMgr::LogicUpdate() {
    TrustedClock::Seconds();  // a read every frame keeps the trusted clock in step
    mPassTime += platform::Time::DeltaTime();
    if (mPassTime > BroadcastInterval) {
        // Subtracting keeps the remainder: 10.4 leaves 0.4 for the next step. One step is taken
        // per frame, so after a 25 second frame 15 remain and the next frame broadcasts again.
        mPassTime -= BroadcastInterval;
        const double total = mKeyPlaySecs->Val() + BroadcastInterval;
        mKeyPlaySecs->SetVal(total);
        mLGPlayTimeChange.mNewVal = total;
        mLGPlayTimeChange.mChangeVal = BroadcastInterval;
        EventManager::Broadcast(mLGPlayTimeChange);
        platform::Log::Debug("Notify LGPlayTimeChange " + Util::NumberText(total));
    }
}

int64_t PlayTimeMgr::mPlayMinutes() const { return static_cast<int64_t>(mPlaySecs() / 60.0); }

int64_t PlayTimeMgr::mPlayDays() const {
    // Full spans of 86400 seconds, not calendar days: 90000 seconds give 1.
    const int64_t passed = TrustedClock::Seconds() - mKeyPlayStartTime->Val();
    return passed > 0 ? passed / 86400 : 0;
}
