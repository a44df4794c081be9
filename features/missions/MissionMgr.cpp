/*
 * Supplies the mission slots, feeds them from game events and pays them when they are claimed.
 * Handlers raise lifetime totals for the T_ types and the slot's own progress for the C_ types,
 * then RefreshMissionTip recounts what can be claimed. A claim goes through OnCompleteMission,
 * which pays, empties the slot and refills it, from the fixed missions first and by a roll second.
 * Init has to create the counters before events arrive; the slots load one tick later.
 */
#include "features/missions/MissionMgr.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "ads/AdEvents.h"
#include "economy/CoinMgr.h"
#include "economy/EconomyEvents.h"
#include "economy/FactoryMgr.h"
#include "features/FeatureEvents.h"
#include "framework/CoDelegator.h"
#include "framework/CommonAdType.h"
#include "framework/EventManager.h"
#include "framework/Util.h"
#include "platform/Log.h"
#include "world/WorldEvents.h"

MissionMgr::~MissionMgr() = default;

void MissionMgr::Init() {
    // The counters must exist before the subscriptions below, because the handlers dereference
    // them without a test.
    mKeyTotalEarn = std::make_unique<DoubleMT>("MissionMgr_TotalEarn");
    mKeyTotalSpend = std::make_unique<DoubleMT>("MissionMgr_TotalSpend");
    mKeyKillEnemyCount = std::make_unique<IntMT>("MissionMgr_KillEnemyCount");
    mKeyKillBossCount = std::make_unique<IntMT>("MissionMgr_KillBossCount");
    mKeyReachFac = std::make_unique<IntMT>("MissionMgr_ReachFac");
    mKeyReachFloor = std::make_unique<IntMT>("MissionMgr_ReachFloor");
    mKeyWinFloor = std::make_unique<IntMT>("MissionMgr_WinFloor");
    mKeySummonHeroTimes = std::make_unique<IntMT>("MissionMgr_SummonHeroTimes");
    mKeyMergeHeroTimes = std::make_unique<IntMT>("MissionMgr_MergeHeroTimes");
    mKeyUpgradeAttrTimes = std::make_unique<IntMT>("MissionMgr_UpgradeTimes");

    mSubs += EventManager::Subscribe(this, &MissionMgr::OnCoinChange);
    mSubs += EventManager::Subscribe(this, &MissionMgr::OnKillEnemy);
    mSubs += EventManager::Subscribe(this, &MissionMgr::OnKillBoss);
    mSubs += EventManager::Subscribe(this, &MissionMgr::OnPlayTimeChange);
    mSubs += EventManager::Subscribe(this, &MissionMgr::OnFactoryUnlock);
    mSubs += EventManager::Subscribe(this, &MissionMgr::OnFloorUnlock);
    mSubs += EventManager::Subscribe(this, &MissionMgr::OnAddHero);
    mSubs += EventManager::Subscribe(this, &MissionMgr::OnMergeHero);
    mSubs += EventManager::Subscribe(this, &MissionMgr::OnUpgradeAttr);
    mSubs += EventManager::Subscribe(this, &MissionMgr::OnRewardUser);

    // Only values above DynamicMission can be rolled. The list is cleared first so that a repeated
    // Init adds no type twice, and sorted so that its order follows the enum values and not the
    // name table.
    mRandomTypeList.clear();
    for (const auto& n : EnumNames(MissionType{}))
        if (n.value > MissionType::DynamicMission) mRandomTypeList.push_back(n.value);
    std::sort(mRandomTypeList.begin(), mRandomTypeList.end());

    // Next frame: the start-up still sets the offered types, and the income needs the factory
    // model it creates after the managers. A manager replaced meanwhile loads only its own slots.
    MissionMgr* self = this;
    CoDelegator::NextTickCall([self] {
        // The captured pointer is compared with the live instance before it is used, so a manager
        // destroyed before the tick is never touched.
        if (HasInstance() && _instance == self) self->InitMissionData();
    });
    IsEnabled = true;
}

// ---- queries ----

std::vector<MissionInfo*> MissionMgr::mActivedMissionList() const {
    // Built anew on each call; the pointers stay owned by mCurMissionList and the caller must not
    // delete them.
    std::vector<MissionInfo*> out;
    for (const auto& info : mCurMissionList)
        if (info->mMissionType() != MissionType::Null) out.push_back(info.get());
    return out;
}

// Rolled missions carry kNoFixedMission, the largest 32-bit int, so a fixed mission with a lower
// ID comes before them. With IDs 2147483647, 7 and 4 the third slot is returned; on a tie the
// earlier slot stays, and with no active slot the result is null.
MissionInfo* MissionMgr::mActivedFirstMission() const {
    MissionInfo* first = nullptr;
    for (MissionInfo* info : mActivedMissionList())
        if (!first || info->mKeyMissionID.Val() < first->mKeyMissionID.Val()) first = info;
    return first;
}

// Keeps one element per slot, in slot order, with Null for an empty one. The filling code uses it
// to see which types are already being counted.
std::vector<MissionType> MissionMgr::mCurMissionTypes() const {
    std::vector<MissionType> out;
    out.reserve(mCurMissionList.size());
    for (const auto& info : mCurMissionList) out.push_back(info->mMissionType());
    return out;
}

// Null when no loaded row has the ID, as for a rolled mission; OnCompleteMission then has no fixed
// mission to mark.
MissionData* MissionMgr::GetMissionData(int missionID) const {
    for (const auto& data : mMissionDataList)
        if (data->refMission->MissionId == missionID) return data.get();
    return nullptr;
}

// Returns the first match in slot order, so one event advances at most one slot of a type.
MissionInfo* MissionMgr::MissionInfoByType(MissionType type) const {
    for (const auto& info : mCurMissionList)
        if (info->mMissionType() == type) return info.get();
    return nullptr;
}

// A bad index gives null, which CompleteMission turns into a warning instead of an access outside
// the list.
MissionInfo* MissionMgr::SlotAt(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= mCurMissionList.size()) return nullptr;
    return mCurMissionList[static_cast<size_t>(index)].get();
}

// ---- loading ----

void MissionMgr::InitMissionData() {
    // Loading again would replace the slot objects while list rows still hold raw pointers to the
    // old ones.
    if (mLoaded) return;
    mLoaded = true;
    mMissionDataList.clear();
    // Inactive and unusable rows are dropped here, so neither FillFixed nor GetMissionData ever
    // meets them.
    for (const auto& [id, row] : RefMission::cacheMap)
        if (row->IsActive != 0 && row->mUsable) mMissionDataList.push_back(std::make_unique<MissionData>(*row));

    // All slots are read into a local list before any is filled. Damaged slots must be reset and
    // orphaned fixed missions set back to Idle first, since FillFixed offers only missions that
    // are Idle.
    std::vector<std::unique_ptr<MissionInfo>> stored;
    for (int i = 0; i < mMissionCfg.mMaxMissionCount; ++i) {
        auto info = std::make_unique<MissionInfo>(i);
        if (const std::string problem = info->Problem(); !problem.empty()) {
            platform::Log::Error(fmt::format("MissionInfo_{0}: {1}; the slot is refilled", i, problem));
            // Reset only sets the type to Null, which is enough for the loop below to treat the
            // slot as empty and fill it.
            info->Reset();
        }
        stored.push_back(std::move(info));
    }
    mCurMissionList.clear();
    ReleaseOrphanedFixedMissions(stored);
    for (auto& info : stored) {
        // The slots before this one are already current; this one and later ones are not.
        if (info->mMissionType() == MissionType::Null) FillMissionInfo(*info);
        mCurMissionList.push_back(std::move(info));
    }
    // The count is brought up to date before the loaded event, so its listeners can already read
    // CompleteCount.
    RefreshMissionTip();
    EventManager::Broadcast(LGEventMissionLoaded());
}

void MissionMgr::ReleaseOrphanedFixedMissions(const std::vector<std::unique_ptr<MissionInfo>>& slots) {
    // A fixed mission stays Doing while its slot holds it; one whose slot was lost (a damaged
    // save) would otherwise never be offered again.
    for (const auto& data : mMissionDataList) {
        if (data->MissionState() != MissionState::Doing) continue;
        const int id = data->refMission->MissionId;
        // An emptied slot keeps its old mission ID, so the ID alone does not prove that the
        // mission is still held; the type must be set too.
        const bool held = std::any_of(slots.begin(), slots.end(), [id](const auto& slot) {
            return slot->mMissionType() != MissionType::Null && slot->mKeyMissionID.Val() == id;
        });
        if (held) continue;
        platform::Log::Warning(fmt::format("MissionData_{0}_State: no slot holds it; offered again", id));
        data->SetMissionState(MissionState::Idle);
    }
}

// ---- filling ----

void MissionMgr::FillMissionInfo(MissionInfo& info) {
    // On a refill the emptied slot reports Null here, so it rules out no type for itself. The list
    // and the income are read once and shared by both ways of filling.
    const std::vector<MissionType> cur = mCurMissionTypes();
    const double income = FactoryMgr::Instance().IncomeBasePerSec();
    if (!FillFixed(info, cur, income)) FillDynamic(info, cur, income);
}

namespace {
bool Contains(const std::vector<MissionType>& list, MissionType type) {
    return std::find(list.begin(), list.end(), type) != list.end();
}

// Rewards sized in income: seconds or minutes of it, cut to whole coins.
double IncomeReward(RewardType type, double income, double amount) {
    // At an income of 1.75 and an amount of 50, TimeWarp gives 87.5 cut to 87, and TimeWarpMinutes
    // gives 5250. Other reward types keep the amount as it is.
    if (type == RewardType::TimeWarp) return std::trunc(income * amount);
    if (type == RewardType::TimeWarpMinutes) return std::trunc(income * amount * 60.0);
    return amount;
}

// The {0} in desc is filled with the shortened target when the list row is drawn, so the text and
// the target must be rolled together.
struct Roll {
    double target = 0.0;
    int reward = 0;
    const char* desc = "";
};

Roll RollDynamic(MissionType type, double income) {
    Roll r;
    switch (type) {
        // The target is a number of minutes of income: at 10 per second, a roll of 30 asks for 10
        // * 60 * 30 = 18000.
        case MissionType::C_Earn: r.target = income * 60.0 * Util::RangeWithMax(20, 50); r.desc = "Earn {0} cash"; break;
        case MissionType::C_Spend: r.target = income * 60.0 * Util::RangeWithMax(20, 50); r.desc = "Spend {0} cash"; break;
        case MissionType::C_KillEnemyCount: r.target = Util::RangeWithMax(2, 4); r.desc = "Kill Enemy {0} times"; break;
        case MissionType::C_KillBossCount: r.target = 1; r.desc = "Kill Boss"; break;
        case MissionType::C_WinFloor: r.target = Util::RangeWithMax(2, 4); r.desc = "Win for {0} times"; break;
        case MissionType::C_MergeHeroTimes: r.target = Util::RangeWithMax(3, 5); r.desc = "Merge for {0} times"; break;
        case MissionType::C_PlayTime: r.target = Util::RangeWithMax(3, 5); r.desc = "Play for {0}m"; break;
        case MissionType::C_AdClickCount: r.target = Util::RangeWithMax(3, 5); r.desc = "Click AD {0} Times"; break;
        case MissionType::C_AdClickMulti: r.target = 1; r.desc = "Click Multi AD"; break;
        // The target stays 0, which FillDynamic rejects; it then drops this type and picks
        // another. A new rollable type therefore needs its own case here.
        default: return r;
    }
    // Paid as rolled for a diamond reward. For the time rewards it is used only when
    // mUserFixedTimeReward is off.
    r.reward = Util::RangeWithMax(6, 10);
    return r;
}
}  // namespace

bool MissionMgr::FillFixed(MissionInfo& info, const std::vector<MissionType>& cur, double income) {
    for (const auto& data : mMissionDataList) {
        const RefMission& ref = *data->refMission;
        // Missions in progress or already done are passed over. So is a type that another slot
        // counts: MissionInfoByType finds only the first slot of a type, and the second would get
        // no progress from events.
        if (data->MissionState() != MissionState::Idle || Contains(cur, ref.MissionType)) continue;
        const double reward = IncomeReward(ref.RewardType, income, ref.RewardValue);
        if (!std::isfinite(reward)) {
            platform::Log::Error(fmt::format("RefMission MissionId {0}: its reward is not a finite amount at this "
                                             "income; the row is skipped",
                                             ref.MissionId));
            // The state has not been touched yet, so the row stays Idle and is tried again at a
            // later fill, when the income may differ.
            continue;
        }
        platform::Log::Info(fmt::format("FillMissionInfo MissionIndex:{0},MissionId:{1}", info.MissionIndex,
                                        ref.MissionId));
        data->SetMissionState(MissionState::Doing);
        info.SetData(*data);
        // Must follow SetData, which has just stored the row's plain value. A TimeWarp row of 100
        // at an income of 5 ends up as 500 here.
        info.mKeyReward.SetVal(reward);
        // Runs last because it goes by the slot's new type. A lifetime mission then starts from
        // the total so far and not from 0.
        UpdateDataByGlobal(&info);
        return true;
    }
    return false;
}

void MissionMgr::FillDynamic(MissionInfo& info, const std::vector<MissionType>& cur, double income) {
    platform::Log::Info(fmt::format("FillMissionInfo MissionIndex:{0}, with null", info.MissionIndex));
    // The slot stays empty and is tried again at the next completed mission.
    if (!mMissionCfg.mUseDynamicMission) return;
    std::vector<MissionType> candidates;
    for (MissionType type : mRandomTypeList) {
        // With no income these targets would be 0 and fail the check further down; leaving them
        // out saves the roll and its warning.
        if (income == 0.0 && (type == MissionType::C_Earn || type == MissionType::C_Spend)) continue;
        if (!Contains(cur, type)) candidates.push_back(type);
    }
    const RewardType t = mMissionCfg.mDefaultRewardType;
    // Each failed pick is removed below, so the loop ends after at most one round per candidate.
    while (!candidates.empty()) {
        const MissionType type = *Util::RandomPick(candidates);
        platform::Log::Info(fmt::format("FillMissionInfo type:{0}", EnumToName(type)));
        const Roll roll = RollDynamic(type, income);
        double reward = roll.reward;
        // With the fixed setting at 100 and an income of 2, TimeWarp pays 200 and TimeWarpMinutes
        // 12000. With the setting off, the rolled 6 to 10 takes the place of the 100. Other reward
        // types keep the roll.
        if (t == RewardType::TimeWarp || t == RewardType::TimeWarpMinutes)
            reward = IncomeReward(t, income, mMissionCfg.mUserFixedTimeReward ? mMissionCfg.mDynamicCoinRewardVal : roll.reward);
        if (std::isfinite(roll.target) && roll.target > 0.0 && std::isfinite(reward)) {
            info.SetData(type, roll.target, reward, t, roll.desc);
            UpdateDataByGlobal(&info);
            return;
        }
        // Only an income near the largest double gets here; the other types stay playable.
        platform::Log::Warning(fmt::format("FillMissionInfo type:{0} gives no finite target or reward at this income",
                                           EnumToName(type)));
        candidates.erase(std::find(candidates.begin(), candidates.end(), type));
    }
    // Every type is either taken by another slot or was rejected, so the slot stays empty.
    platform::Log::Warning("not find mission");
}

IntMT* MissionMgr::LifetimeTrigger(MissionType type) const {
    // T_Earn and T_Spend have no case because their totals are DoubleMT; UpdateDataByGlobal
    // handles them before it asks here. Types without a lifetime counter give null.
    switch (type) {
        case MissionType::T_ReachFactory: return mKeyReachFac.get();
        case MissionType::T_ReachFloor: return mKeyReachFloor.get();
        case MissionType::T_WinFloor: return mKeyWinFloor.get();
        case MissionType::T_SummonHeroTimes: return mKeySummonHeroTimes.get();
        case MissionType::T_MergeHeroTimes: return mKeyMergeHeroTimes.get();
        case MissionType::T_UpgradeAttrTimes: return mKeyUpgradeAttrTimes.get();
        case MissionType::T_KillEnemyCount: return mKeyKillEnemyCount.get();
        case MissionType::T_KillBossCount: return mKeyKillBossCount.get();
        default: return nullptr;
    }
}

void MissionMgr::UpdateDataByGlobal(MissionInfo* info) {
    // Null is accepted so that the handlers can pass on what MissionInfoByType returns without
    // testing it.
    if (!info) return;
    if (mMissionCfg.OnFillMission) mMissionCfg.OnFillMission(*info);
    // Read after the hook, which receives the slot by non-const reference and may have changed it.
    const MissionType type = info->mMissionType();
    // Every lifetime type shows its total from the start, the kill counts included (the boss
    // fight raises them).
    if (type == MissionType::T_Earn) mKeyTotalEarn->ProcessMission(info);
    else if (type == MissionType::T_Spend) mKeyTotalSpend->ProcessMission(info);
    else if (IntMT* trigger = LifetimeTrigger(type)) trigger->ProcessMission(info);
    else if (mMissionCfg.OnUpdateDataByGlobal) mMissionCfg.OnUpdateDataByGlobal(*info);
}

// ---- completion ----

void MissionMgr::CompleteMission(int index) {
    MissionInfo* info = SlotAt(index);
    if (!info) {
        platform::Log::Warning(fmt::format("CompleteMission: no slot {0}", index));
        return;
    }
    // The target is tested here because OnCompleteMission does not test it: the row calls that
    // directly for an ad skip, which pays an unfinished mission.
    if (!info->CanComplete().mSuccess) return;
    platform::Log::Info(fmt::format("OnCompleteMission {0}", index));
    OnCompleteMission(info);
}

void MissionMgr::CompleteMission(MissionInfo* info) {
    if (info && info->CanComplete().mSuccess) OnCompleteMission(info);
}

void MissionMgr::Pay(const MissionInfo& info) {
    if (!CoinMgr::IsEnabled) return;
    CoinMgr& coins = *CoinMgr::Instance();
    const double reward = info.mKeyReward.Val();
    const RewardType type = info.mKeyRewardType.Val();
    double balance = 0.0;
    switch (type) {
        case RewardType::Diamond: coins.AddDiamond(reward); balance = coins.mDiamond(); break;
        // The time rewards were turned into coins when the slot was filled, so they are added as
        // they stand. Multiplying by the income again here would pay them twice over.
        case RewardType::TimeWarp:
        case RewardType::TimeWarpMinutes:
        case RewardType::Coin: coins.AddCoin(reward); balance = coins.mCoin(); break;
        case RewardType::BizPoint: coins.AddBiz(reward); balance = coins.mBiz(); break;
        default:
            platform::Log::Info(fmt::format("Mission reward {0}: {1} pays nothing", info.MissionIndex, EnumToName(type)));
            return;
    }
    platform::Log::Info(fmt::format("Mission reward {0}: {1} {2}, balance {3}", info.MissionIndex,
                                    Util::NumberText(reward), EnumToName(type), Util::NumberText(balance)));
}

void MissionMgr::OnCompleteMission(MissionInfo* info) {
    if (!info || info->mMissionType() == MissionType::Null) {
        // A second claim of a slot already paid (a double tap, a late advertisement).
        platform::Log::Warning("OnCompleteMission: the slot holds no mission");
        return;
    }
    // Needs the slot's mission ID, so it comes before the refill overwrites it. A mission left at
    // Doing with no slot holding it would be set back to Idle at the next load and offered again.
    if (MissionData* data = GetMissionData(info->mKeyMissionID.Val())) data->Complete();
    // Pay reads the reward from the slot, so it has to run before the refill stores the next one.
    Pay(*info);
    info->Reset();
    // Every empty slot is tried, not just the claimed one: the type that has just become free may
    // be the one that kept a fixed mission from being offered.
    for (const auto& slot : mCurMissionList)
        if (slot->mMissionType() == MissionType::Null) FillMissionInfo(*slot);
    RefreshMissionTip();
    // By now the slot may already hold its next mission, so listeners get only the index and must
    // not read the slot for what was claimed.
    EventManager::Broadcast(LGMissionReward(info->MissionIndex));
}

void MissionMgr::RefreshMissionTip() {
    int count = 0;
    // An empty slot keeps its last fields; it has nothing to claim.
    for (const auto& info : mCurMissionList)
        if (info->mMissionType() != MissionType::Null && info->CanComplete().mSuccess) ++count;
    // Claiming one of two finished missions and getting an unfinished one back sends a hint of 1;
    // an event that leaves the count alone sends nothing.
    if (count == CompleteCount) return;
    // Stored before the broadcast so that a listener asking the mission entry's HasHint gets the
    // new answer.
    CompleteCount = count;
    EventManager::Broadcast(LGMissionHint(count));
}

// ---- events ----

void MissionMgr::OnCoinChange(const LGCoinChange& e) {
    const double change = e.mChangeVal;
    // The change is signed: +50 counts as 50 earned, -30 as 30 spent. The C_ slot adds it to what
    // it gathered since its fill, while the T_ slot is updated from the lifetime total, which is
    // why the total is raised first.
    if (change > 0.0) {
        if (MissionInfo* slot = MissionInfoByType(MissionType::C_Earn)) slot->IncData(change);
        mKeyTotalEarn->IncData(change);
        UpdateDataByGlobal(MissionInfoByType(MissionType::T_Earn));
    } else {
        if (MissionInfo* slot = MissionInfoByType(MissionType::C_Spend)) slot->IncData(-change);
        mKeyTotalSpend->IncData(-change);
        UpdateDataByGlobal(MissionInfoByType(MissionType::T_Spend));
    }
    RefreshMissionTip();
}

void MissionMgr::OnKillEnemy(const LGEventKillEnemy& e) {
    // One event can stand for several kills, so mNum is added whole to both the lifetime count and
    // the slot.
    mKeyKillEnemyCount->IncData(e.mNum);
    mKeyKillEnemyCount->ProcessMission(MissionInfoByType(MissionType::T_KillEnemyCount));
    if (MissionInfo* slot = MissionInfoByType(MissionType::C_KillEnemyCount)) slot->IncData(e.mNum);
    RefreshMissionTip();
}

void MissionMgr::OnKillBoss(const LGEventKillBoss&) {
    // Each event counts as one boss; its contents are not used.
    mKeyKillBossCount->IncData(1);
    mKeyKillBossCount->ProcessMission(MissionInfoByType(MissionType::T_KillBossCount));
    if (MissionInfo* slot = MissionInfoByType(MissionType::C_KillBossCount)) slot->IncData(1);
    RefreshMissionTip();
}

void MissionMgr::OnPlayTimeChange(const LGPlayTimeChange& e) {
    MissionInfo* slot = MissionInfoByType(MissionType::C_PlayTime);
    // Play time has no lifetime total here, so time that passes without such a mission is not
    // counted.
    if (!slot) return;
    // The progress is in minutes; summed as tenths of a minute it falls short of a whole
    // minute (2.999999999999999 after three), so it is kept on whole milliseconds of play.
    const double ms = std::round((slot->mKeyData.Val() * 60.0 + e.mChangeVal) * 1000.0);
    // From 1.5 minutes, a change of 30 seconds gives (90 + 30) * 1000 = 120000 ms, stored as
    // exactly 2. The result is the whole progress and not a step, hence ResetData and not IncData.
    slot->ResetData(ms / 60000.0);
    RefreshMissionTip();
}

void MissionMgr::OnFactoryUnlock(const LGEventFactoryUnlock& e) {
    // The progress is the ID of the factory and not the number of unlocks, so it is set where the
    // counting handlers add.
    mKeyReachFac->SetData(e.mFactoryID);
    UpdateDataByGlobal(MissionInfoByType(MissionType::T_ReachFactory));
    RefreshMissionTip();
}

void MissionMgr::OnFloorUnlock(const LGEventFloorUnlock& e) {
    mKeyReachFloor->SetData(e.mFloorID);
    UpdateDataByGlobal(MissionInfoByType(MissionType::T_ReachFloor));
    // The same unlock also counts as one win, so a single event can advance three missions: the
    // floor reached, the lifetime wins and the slot's own wins.
    mKeyWinFloor->IncData(1);
    UpdateDataByGlobal(MissionInfoByType(MissionType::T_WinFloor));
    if (MissionInfo* slot = MissionInfoByType(MissionType::C_WinFloor)) slot->IncData(1);
    RefreshMissionTip();
}

void MissionMgr::OnAddHero(const LGEventAddHero&) {
    // Summons are kept only as a lifetime count; no C_ slot is advanced here.
    mKeySummonHeroTimes->IncData(1);
    UpdateDataByGlobal(MissionInfoByType(MissionType::T_SummonHeroTimes));
    RefreshMissionTip();
}

void MissionMgr::OnMergeHero(const LGEventMergeHero&) {
    platform::Log::Info("MissionMgrOnMergeHero");
    // The slot counts merges since it was filled; the lifetime count below also includes those
    // made before.
    if (MissionInfo* slot = MissionInfoByType(MissionType::C_MergeHeroTimes)) slot->IncData(1);
    mKeyMergeHeroTimes->IncData(1);
    UpdateDataByGlobal(MissionInfoByType(MissionType::T_MergeHeroTimes));
    RefreshMissionTip();
}

void MissionMgr::OnUpgradeAttr(const LGEventUpgradeAttr&) {
    // Counts upgrades made, whichever attribute they raise, as the event's contents are not read.
    mKeyUpgradeAttrTimes->IncData(1);
    UpdateDataByGlobal(MissionInfoByType(MissionType::T_UpgradeAttrTimes));
    RefreshMissionTip();
}

void MissionMgr::OnRewardUser(const LGRVRewardUser& e) {
    // An advertisement finishing as the mission appears belongs to what came before it.
    if (MissionInfo* slot = MissionInfoByType(MissionType::C_AdClickCount); slot && !slot->mIsLimitedIn(1.0f))
        slot->IncData(1);
    // An advertisement with this reason can advance both ad missions, since it also counts as a
    // plain click above.
    if (e.mRewardType == CommonAdType::CommonAD_Multi)
        if (MissionInfo* slot = MissionInfoByType(MissionType::C_AdClickMulti)) slot->IncData(1);
    RefreshMissionTip();
}
