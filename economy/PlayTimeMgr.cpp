#include "economy/PlayTimeMgr.h"

#include <cmath>

#include "framework/EventManager.h"
#include "framework/Util.h"
#include "platform/Log.h"
#include "platform/Time.h"

PlayTimeMgr::~PlayTimeMgr() { IsEnabled = false; }

void PlayTimeMgr::Init() {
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
        mKeyPlayStartTime->SetVal(Util::CurrentSeconds());
        mIsFirstPlay = true;
    }
    platform::Log::Info(std::string("mIsFirstPlay ") + (mIsFirstPlay ? "True" : "False"));
    mPassTime = 0.0f;
    mLGPlayTimeChange.mChangeVal = BroadcastInterval;
    IsEnabled = true;
}

void PlayTimeMgr::LogicUpdate() {
    mPassTime += platform::Time::DeltaTime();
    if (mPassTime > BroadcastInterval) {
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
    const int64_t passed = Util::CurrentSeconds() - mKeyPlayStartTime->Val();
    return passed > 0 ? passed / 86400 : 0;
}
