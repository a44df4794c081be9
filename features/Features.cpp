#include "features/Features.h"

#include "economy/EconomySeams.h"
#include "features/FeatureBonuses.h"
#include "features/MainEntries.h"
#include "features/achievements/AchievementFeature.h"
#include "features/missions/MissionFeature.h"
#include "features/shop/ShopFeature.h"
#include "features/spin/SpinFeature.h"
#include "features/tips/TipsFeature.h"
#include "features/upgrades/UpgradeFeature.h"
#include "features/vault/VaultFeature.h"

namespace {
// The price and speed bonuses come from the upgrades and the achievements; installing them
// here keeps the seam owned by this folder.
FeatureBonuses gBonuses;
}  // namespace

void RegisterFeatureComponents() {
    RegisterTipComponents();
    RegisterMissionComponents();
    RegisterUpgradeComponents();
    RegisterAchievementComponents();
    RegisterShopComponents();
    RegisterSpinComponents();
}

void AddFeatureTemplates(std::vector<UiTpl::TemplateSpec>& out) {
    AddTipTemplates(out);
    AddMissionTemplates(out);
    AddUpgradeTemplates(out);
    AddAchievementTemplates(out);
    AddShopTemplates(out);
    AddSpinTemplates(out);
}

// The tutorial installs its own seam when GuideMgr is created (first among the managers).
void InstallFeatures() {
    MainEntries::Install();
    InstallMissions();
    Seam<ProfitBonuses>::Install(&gBonuses);
    InstallTips();
    InstallUpgrades();
    InstallAchievements();
    InstallShop();
    InstallSpin();
    InstallVault();
}
