/*
 * Forwards each bonus question to the upgrade or achievement manager, after checking that the
 * manager is both switched on and created, and answers 0 or null otherwise.
 */
#include "features/FeatureBonuses.h"

#include "features/achievements/AchievementMgr.h"
#include "features/upgrades/UpgradeMgr.h"

namespace {
// Switched on before it is created: only a created manager answers.
bool UpgradesRun() { return UpgradeMgr::IsEnabled && UpgradeMgr::HasInstance(); }
bool AchievementsRun() { return AchievementMgr::IsEnabled && AchievementMgr::HasInstance(); }
}  // namespace

float FeatureBonuses::UpgradeProfit(ProfitType type, int facID) const {
    return UpgradesRun() ? UpgradeMgr::Instance()->GetProfit(type, facID) : 0.0f;
}

float FeatureBonuses::AchievementProfit(int facID) const {
    return AchievementsRun() ? AchievementMgr::Instance()->GetProfit(facID) : 0.0f;
}

// The subject lives inside the manager, so the pointer is valid only as long as that manager; null
// means there is nothing to observe.
Subject* FeatureBonuses::UpgradeSubject() { return UpgradesRun() ? &UpgradeMgr::Instance()->mSubject : nullptr; }

Subject* FeatureBonuses::AchievementSubject() {
    return AchievementsRun() ? &AchievementMgr::Instance()->mSubject : nullptr;
}
