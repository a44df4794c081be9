/*
 * Builds one AchievementData per table row, grouped by factory, and passes each product event to
 * the goals of its factory. The queries walk the same lists and work out their answers from the
 * current states, so no total has to be kept in step with the claims. A factory without
 * achievements is no error anywhere here.
 */
#include "features/achievements/AchievementMgr.h"

#include <fmt/format.h>

#include "features/achievements/RefAchievement.h"
#include "framework/EventManager.h"
#include "platform/Log.h"
#include "world/WorldEvents.h"

AchievementMgr::~AchievementMgr() = default;

void AchievementMgr::Init() {
    // Appends without clearing, so a second run would double each factory's list and its bonuses.
    for (const auto& entry : RefAchievement::cacheMap) {
        const RefAchievement& ref = *entry.row;
        mInfoDic[ref.FactoryID].push_back(std::make_unique<AchievementData>(ref));
    }
    mSubs += EventManager::Subscribe(this, &AchievementMgr::OnAddProduct);
    IsEnabled = true;
}

void AchievementMgr::OnAddProduct(const LGEventAddProduct& e) { AddAchievement(e.mFactoryID, e.mFloorID, 1); }

void AchievementMgr::AddAchievement(int facID, int floorID, int count) {
    auto it = mInfoDic.find(facID);
    if (it == mInfoDic.end()) return;
    for (const auto& data : it->second) data->AddValue(floorID, count);
}

float AchievementMgr::GetProfit(int facID) const {
    auto it = mInfoDic.find(facID);
    if (it == mInfoDic.end()) return 0.0f;
    // Bonuses add up rather than multiply: claimed 0.05 and 0.10 give 0.15.
    float sum = 0.0f;
    for (const auto& data : it->second)
        if (data->mState() == AchievementState::Complete) sum += data->mRefAchievement->Profit;
    return sum;
}

std::vector<AchievementData*> AchievementMgr::GetDataList(int facID) const {
    std::vector<AchievementData*> out;
    auto it = mInfoDic.find(facID);
    platform::Log::Info(fmt::format("GetDataList facID {0} infoDic {1}", facID, mInfoDic.size()));
    if (it == mInfoDic.end()) return out;
    // The pointers stay owned by mInfoDic; callers must not delete them.
    for (const auto& data : it->second) out.push_back(data.get());
    platform::Log::Info(fmt::format("GetDataList facID {0} dataList {1}", facID, out.size()));
    return out;
}

int AchievementMgr::GetCanCompleteCount(int facID) const {
    auto it = mInfoDic.find(facID);
    if (it == mInfoDic.end()) return 0;
    int count = 0;
    for (const auto& data : it->second)
        if (data->mCanComplete()) ++count;
    return count;
}
