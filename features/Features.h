#pragma once
// Start-up of the progression features (upgrades, missions, vault, shop, achievements,
// spin wheel, tips and gifts, tutorial guide) in the calls the launcher makes.
//
// RegisterFeatureComponents(): their window and binding types, once before a template is
// instantiated. InstallFeatures(): in the logic initialisation, after the feature managers
// are created and before the factory model is: installs what the lower folders ask of the
// features (the main window's entries, the price bonuses, the tutorial's step).

void RegisterFeatureComponents();
void InstallFeatures();
