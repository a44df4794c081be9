#include "features/Features.h"

#include "economy/EconomySeams.h"
#include "features/MainEntries.h"
#include "features/tips/TipsFeature.h"

namespace {
// Until the feature managers that answer it are built, the price bonuses are none; installing
// it here keeps the seam owned by this folder.
ProfitBonuses gNoBonuses;
}  // namespace

void RegisterFeatureComponents() { RegisterTipComponents(); }

void AddFeatureTemplates(std::vector<UiTpl::TemplateSpec>& out) { AddTipTemplates(out); }

// The tutorial installs its own seam when GuideMgr is created (first among the managers).
void InstallFeatures() {
    MainEntries::Install();
    Seam<ProfitBonuses>::Install(&gNoBonuses);
    InstallTips();
}
