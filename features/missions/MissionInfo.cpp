/*
 * Stores one mission slot in persisted keys and decides whether it can be claimed and whether a
 * stored one is fit to play. Both SetData overloads overwrite every key and the born time, so
 * nothing of the earlier mission remains. Later progress goes through SetProgress, which stores
 * first and broadcasts afterwards. The type key alone says whether the slot is occupied, whatever
 * the other keys still hold.
 */
#include "features/missions/MissionInfo.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "features/FeatureEvents.h"
#include "features/missions/MissionData.h"
#include "framework/EventManager.h"
#include "framework/Util.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace {
// SlotKey(0, "Target") gives "MissionInfo_0_Target"; a changed pattern would no longer find the
// slots already saved.
std::string SlotKey(int index, const char* field) { return fmt::format("MissionInfo_{0}_{1}", index, field); }
float GameClock() { return static_cast<float>(platform::Time::TimeSinceStart()); }
}  // namespace

MissionInfo::MissionInfo(int index)
    : MissionIndex(index),
      mKeyMissionID(SlotKey(index, "ID"), kNoFixedMission),
      mKeyData(SlotKey(index, "Data"), 0.0),
      mKeyTarget(SlotKey(index, "Target"), 0.0),
      mKeyReward(SlotKey(index, "Reward"), 0.0),
      mKeyRewardType(SlotKey(index, "RewardType"), RewardType::Diamond),
      mKeyDesc(SlotKey(index, "Desc"), ""),
      mKeyType(SlotKey(index, "Type"), MissionType::Null) {}

CheckResult MissionInfo::CanComplete() const {
    const double target = mKeyTarget.Val();
    // The second test keeps a slot with target 0 from counting as finished at 0 of 0.
    return mKeyData.Val() >= target && target > 0.0 ? CheckResult::DefaultSuccess : CheckResult::DefaultFail;
}

// Filled at 10 s with secs = 1, the slot is limited until just before 11 s.
bool MissionInfo::mIsLimitedIn(float secs) const { return GameClock() < mMissionBornTime + secs; }

void MissionInfo::SetData(const MissionData& data) {
    const RefMission& ref = *data.refMission;
    // Written straight to the key, so filling a slot sends no LGMissionChange.
    mKeyData.SetVal(0.0);
    mKeyMissionID.SetVal(ref.MissionId);
    mKeyTarget.SetVal(ref.Condition);
    // This is the row's plain value; FillFixed replaces it afterwards with the amount sized by
    // income.
    mKeyReward.SetVal(ref.RewardValue);
    mKeyRewardType.SetVal(ref.RewardType);
    mKeyDesc.SetVal(ref.Desc);
    mKeyType.SetVal(ref.MissionType);
    mMissionBornTime = GameClock();
}

void MissionInfo::SetData(MissionType missionType, double target, double reward, RewardType rewardType,
                          const std::string& desc) {
    platform::Log::Info(fmt::format("Mission setData target {0}", Util::NumberText(target)));
    mKeyData.SetVal(0.0);
    mKeyMissionID.SetVal(kNoFixedMission);
    mKeyTarget.SetVal(target);
    mKeyReward.SetVal(reward);
    mKeyRewardType.SetVal(rewardType);
    mKeyDesc.SetVal(desc);
    mKeyType.SetVal(missionType);
    mMissionBornTime = GameClock();
}

void MissionInfo::SetProgress(double val) {
    // A total past the largest double stays at the largest; the bar is full either way.
    mKeyData.SetVal(std::isfinite(val) ? val : std::numeric_limits<double>::max());
    EventManager::Broadcast(LGMissionChange(MissionIndex));
}

void MissionInfo::ResetData(double val) { SetProgress(val); }

void MissionInfo::IncData(double val) { SetProgress(mKeyData.Val() + val); }

void MissionInfo::Reset() { mKeyType.SetVal(MissionType::Null); }

// InitMissionData resets a slot when this returns text. A reward of 0 passes, but a target of 0
// does not, since such a mission could never be completed.
std::string MissionInfo::Problem() const {
    const MissionType type = mKeyType.Val();
    if (type == MissionType::Null) return {};
    if (!IsPlayableMissionType(type)) return fmt::format("type {0} is not a mission type", EnumToName(type));
    const double target = mKeyTarget.Val();
    if (!std::isfinite(target) || target <= 0.0) return "target " + Util::NumberText(target) + " is not positive";
    const double data = mKeyData.Val();
    if (!std::isfinite(data) || data < 0.0) return "progress " + Util::NumberText(data) + " is not a count";
    const double reward = mKeyReward.Val();
    if (!std::isfinite(reward) || reward < 0.0) return "reward " + Util::NumberText(reward) + " is not an amount";
    return {};
}
