#include "features/Features.h"

#include "economy/EconomySeams.h"
#include "features/MainEntries.h"
#include "features/missions/MissionFeature.h"
#include "features/tips/TipsFeature.h"

namespace {
// Until the feature managers that answer it are built, the price bonuses are none; installing
// it here keeps the seam owned by this folder.
ProfitBonuses gNoBonuses;
}  // namespace

void RegisterFeatureComponents() {
    RegisterTipComponents();
    RegisterMissionComponents();
}

void AddFeatureTemplates(std::vector<UiTpl::TemplateSpec>& out) {
    AddTipTemplates(out);
    AddMissionTemplates(out);
}

// The tutorial installs its own seam when GuideMgr is created (first among the managers).
void InstallFeatures() {
    MainEntries::Install();
    InstallMissions();
    Seam<ProfitBonuses>::Install(&gNoBonuses);
    InstallTips();
}
