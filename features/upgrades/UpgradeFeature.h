#pragma once
// Start-up of the upgrades: their window and row types (RegisterUpgradeComponents, before a
// template is instantiated), the main window's Labs entry (InstallUpgrades, from
// InstallFeatures), and the generated templates of the window and its row.

#include <vector>

#include "ui/UiTemplateBuilder.h"

void RegisterUpgradeComponents();
void InstallUpgrades();
void AddUpgradeTemplates(std::vector<UiTpl::TemplateSpec>& out);
