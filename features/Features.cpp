#include "features/Features.h"

#include "economy/EconomySeams.h"
#include "features/MainEntries.h"
#include "framework/TutorialGuide.h"

namespace {
// Until the feature managers that answer them are built, the price bonuses are none and the
// tutorial stays at its first step's neutral answer; installing them here keeps every seam
// owned by this folder.
ProfitBonuses gNoBonuses;
TutorialGuide gNoGuide;
}  // namespace

void RegisterFeatureComponents() {}

void AddFeatureTemplates(std::vector<UiTpl::TemplateSpec>&) {}

void InstallFeatures() {
    MainEntries::Install();
    Seam<ProfitBonuses>::Install(&gNoBonuses);
    Seam<TutorialGuide>::Install(&gNoGuide);
}
