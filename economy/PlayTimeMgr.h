#pragma once
// Counts the seconds played (game time, in steps of BroadcastInterval), remembers the
// installation's first start (wall clock) and announces the play time every step with
// LGPlayTimeChange.
//
// Lifecycle: PlayTimeMgr::Create() at start-up, LogicUpdate() every frame.

#include <cstdint>
#include <memory>

#include "economy/EconomyEvents.h"
#include "framework/CfgKeys.h"
#include "framework/EnabledFlag.h"
#include "framework/KxSingleton.h"

class PlayTimeMgr : public LogicSingleton<PlayTimeMgr> {
public:
    static constexpr const char* kTypeName = "PlayTimeMgr";
    static inline EnabledFlag<PlayTimeMgr> IsEnabled;
    static constexpr float BroadcastInterval = 10.0f;

    ~PlayTimeMgr() override;
    void Init() override;
    void LogicUpdate();

    double mPlaySecs() const { return mKeyPlaySecs->Val(); }
    int64_t mPlayMinutes() const;
    // Whole days since the first start; never negative, also when the clock was set back.
    int64_t mPlayDays() const;
    bool IsFirstPlay() const { return mIsFirstPlay; }

    std::unique_ptr<DoubleCfgKey> mKeyPlaySecs;     // "Global_PlaySecs"
    std::unique_ptr<LongCfgKey> mKeyPlayStartTime;  // "Global_PlayStartTime"
    float mPassTime = 0.0f;

private:
    friend class LogicSingleton<PlayTimeMgr>;
    PlayTimeMgr() = default;

    LGPlayTimeChange mLGPlayTimeChange;
    bool mIsFirstPlay = false;
};
