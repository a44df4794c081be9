/*
 * Builds an UpgradeInfo for each usable table row and answers questions about bonuses from them.
 * upgradeDic owns the objects, while mByProfit holds plain pointers to the same ones, so a bonus
 * is summed without going through the other kinds. After a level change OnItemLevelChange notifies
 * the listeners and then works out the buff limits again.
 */
#include "features/upgrades/UpgradeMgr.h"

#include <fmt/format.h>

#include "economy/BufferMgr.h"
#include "economy/EconomyEvents.h"
#include "features/upgrades/RefUpgrade.h"
#include "framework/EventManager.h"
#include "platform/Log.h"

UpgradeMgr::~UpgradeMgr() = default;

void UpgradeMgr::Init() {
    for (const auto& entry : RefUpgrade::cacheMap) {
        const RefUpgrade& ref = *entry.row;
        if (!ref.mUsable) continue;  // its table line was reported when it loaded
        auto info = std::make_unique<UpgradeInfo>(ref);
        // The pointer is taken before the move. The object keeps its heap address when the owning
        // vector grows, so the pointer stays valid.
        mByProfit[ref.ProfitType].push_back(info.get());
        upgradeDic[ref.UpgradeType].push_back(std::move(info));
    }
    ApplyBuffLimits();
    IsEnabled = true;
}

float UpgradeMgr::GetProfit(ProfitType type, int facID) const {
    auto it = mByProfit.find(type);
    if (it == mByProfit.end()) return 0.0f;
    float sum = 0.0f;
    for (const UpgradeInfo* info : it->second) {
        const int owner = info->mRefUpgrade->FactoryID;
        // For factory 3, the upgrades of factories 3 and 0 count; a call with 0 sums just the
        // factory-0 ones.
        if (owner == facID || owner == 0) sum += info->Profit();
    }
    return sum;
}

std::vector<UpgradeInfo*> UpgradeMgr::GetTypeList(UpgradeType type, int curFacID) const {
    platform::Log::Info(fmt::format("GetTypeList curFacID:{0}", curFacID));
    std::vector<UpgradeInfo*> out;
    auto it = upgradeDic.find(type);
    if (it == upgradeDic.end()) return out;
    for (const auto& info : it->second) {
        if (type == UpgradeType::Epic || info->mRefUpgrade->FactoryID == curFacID) out.push_back(info.get());
    }
    return out;
}

int UpgradeMgr::GetCanUpgradeCount(int facID) const {
    int count = 0;
    for (const auto& [type, list] : upgradeDic) {
        for (const auto& info : list) {
            const int owner = info->mRefUpgrade->FactoryID;
            if ((owner == facID || owner == 0) && info->CanUpgrade().mSuccess) ++count;
        }
    }
    return count;
}

void UpgradeMgr::OnItemLevelChange() {
    mSubject.Notify();
    EventManager::Broadcast(LGEventResearchRefresh());
    ApplyBuffLimits();
}

void UpgradeMgr::ApplyBuffLimits() {
    if (!BufferMgr::IsEnabled) return;
    // Only upgrades of every factory (factory 0) lengthen the buffs; the table is in minutes.
    BufferMgr* buffs = BufferMgr::Instance();
    // A bonus of 1.5 minutes is passed on as 90 seconds.
    buffs->ResetMaxBoostTimeByAdd(GetProfit(ProfitType::BoostTime, 0) * 60.0f);
    buffs->ResetMaxAutoCollectTimeByAdd(GetProfit(ProfitType::AutoCollectTime, 0) * 60.0f);
}
