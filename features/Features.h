#pragma once
// Start-up of the progression features (upgrades, missions, vault, shop, achievements,
// spin wheel, tips and gifts, tutorial guide) in the calls the launcher makes.
//
// RegisterFeatureComponents(): their window and binding types, once before a template is
// instantiated; each feature adds its own Register call here. AddFeatureTemplates(): their
// window templates, likewise. InstallFeatures(): in the logic initialisation, after the feature managers
// are created and before the factory model is: installs what the lower folders ask of the
// features (the main window's entries, the price bonuses, the tutorial's step).

#include <vector>

#include "ui/UiTemplateBuilder.h"

void RegisterFeatureComponents();
void InstallFeatures();
// The generated window templates of the features (scripts/make-ui-templates writes them).
void AddFeatureTemplates(std::vector<UiTpl::TemplateSpec>& out);
