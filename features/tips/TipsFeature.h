#pragma once
// Start-up of the tips and the tutorial, in the calls features/Features.cpp makes.

#include <vector>

#include "ui/UiTemplateBuilder.h"

void RegisterTipComponents();
// The main window's tip buttons come from the tips feature.
void InstallTips();
void AddTipTemplates(std::vector<UiTpl::TemplateSpec>& out);
