#pragma once
// The missions' part of the feature start-up (features/Features.cpp):
// RegisterMissionComponents(): the window, its list and row types, by type name.
// InstallMissions(): the main window's mission entry (shown while MissionMgr runs, its red
// dot while a mission can be claimed, opening MissionV2Window).
// AddMissionTemplates(): the generated templates of the window and its row.

#include <vector>

#include "ui/UiTemplateBuilder.h"

void RegisterMissionComponents();
void InstallMissions();
void AddMissionTemplates(std::vector<UiTpl::TemplateSpec>& out);
