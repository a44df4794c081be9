/*
 * Counts products towards one table row's goal and lets the reached goal be claimed once.
 * "Reached" is not a stored state: it follows from the saved count, the saved state and the row's
 * goal, so a table change takes effect on existing saves. AddValue raises the count and Complete
 * makes the move to Complete; both tell the rest of the game by events.
 */
#include "features/achievements/AchievementData.h"

#include <fmt/format.h>

#include "economy/EconomyEvents.h"
#include "features/FeatureEvents.h"
#include "features/achievements/AchievementMgr.h"
#include "features/achievements/RefAchievement.h"
#include "framework/CfgKeys.h"
#include "framework/EventManager.h"
#include "platform/Log.h"
#include "platform/PrefsStore.h"

AchievementData::AchievementData(const RefAchievement& ref) : mRefAchievement(&ref) {
    // The save keys are built from the row's Index, so renumbering a row in the table ties it to
    // another row's progress.
    _mState = std::make_unique<EnumCfgKey<AchievementState>>(fmt::format("Achievement_{0}_State", ref.Index),
                                                             AchievementState::Doing);
    // A state that does not read as Doing or Complete (a damaged save) would lock the goal for
    // good: it is played on as Doing.
    if (const AchievementState s = _mState->Val(); s != AchievementState::Doing && s != AchievementState::Complete) {
        // Logged before the repair, because SetVal overwrites the raw text that the warning
        // quotes.
        platform::Log::Warning(fmt::format("{0}: the stored state \"{1}\" is not Doing or Complete; read as Doing",
                                           _mState->Key(), platform::Prefs().GetString(_mState->Key())));
        _mState->SetVal(AchievementState::Doing);
    }
    _mCurValue = std::make_unique<IntCfgKey>(fmt::format("Achievement_{0}_CurValue", ref.Index), 0);
}

// Defined here because the header only forward-declares IntCfgKey, and unique_ptr needs the
// complete type to delete it.
AchievementData::~AchievementData() = default;

int AchievementData::mAchievementID() const { return mRefAchievement->Index; }
AchievementState AchievementData::mState() const { return _mState->Val(); }
void AchievementData::SetmState(AchievementState state) { _mState->SetVal(state); }
int AchievementData::mCurValue() const { return _mCurValue->Val(); }
void AchievementData::SetmCurValue(int value) { _mCurValue->SetVal(value); }
int AchievementData::mCondition() const { return mRefAchievement->Goal(); }

float AchievementData::mProgress() const {
    const int goal = mCondition();
    if (goal <= 0) return 1.0f;
    return static_cast<float>(mCurValue()) / static_cast<float>(goal);
}

bool AchievementData::mCanComplete() const {
    return mState() == AchievementState::Doing && mCurValue() >= mCondition();
}

void AchievementData::AddValue(int floorID, int count) {
    const int goalFloor = mRefAchievement->FloorID;
    if (goalFloor != floorID && goalFloor != 0) return;
    if (mState() != AchievementState::Doing) return;
    const int goal = mCondition();
    // Counting stops at the goal, so the announcement below goes out once: with goal 10 at 9,
    // adding 1 announces, and the next call returns here.
    if (mCurValue() >= goal) return;
    SetmCurValue(mCurValue() + count);
    if (mCurValue() >= goal) EventManager::Broadcast(LGAchievementCanComplete(mRefAchievement->FactoryID));
}

void AchievementData::Complete() {
    if (!mCanComplete()) return;
    // Stored before anyone is told: AchievementMgr::GetProfit adds Complete rows only, so a price
    // recomputed by the notification already includes this bonus.
    SetmState(AchievementState::Complete);
    platform::Log::Info(fmt::format("{0} Doing=>Complete", _mState->Key()));
    if (AchievementMgr::HasInstance()) AchievementMgr::Instance()->mSubject.Notify();
    EventManager::Broadcast(LGAchievementCompleted(mRefAchievement->FactoryID, mRefAchievement->Index));
}
