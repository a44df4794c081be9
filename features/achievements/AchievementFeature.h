#pragma once
// Start-up of the achievements: their window and row types (RegisterAchievementComponents,
// before a template is instantiated), the main window's achievement entry with its red dot
// (InstallAchievements, from InstallFeatures), and the generated templates.

#include <vector>

#include "ui/UiTemplateBuilder.h"

void RegisterAchievementComponents();
void InstallAchievements();
void AddAchievementTemplates(std::vector<UiTpl::TemplateSpec>& out);
