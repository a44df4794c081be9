#pragma once
// The spin wheel's part of the start-up and its content.
//
// RegisterSpinComponents(): the window and binding types, by type name.
// InstallSpin(): the main window's spin entry (shown while SpinMgr runs and something can be
// won; its hint is a free spin left).
// AddSpinTemplates(): the generated window template (scripts/make-ui-templates).

#include <vector>

#include "ui/UiTemplateBuilder.h"

void RegisterSpinComponents();
void InstallSpin();
void AddSpinTemplates(std::vector<UiTpl::TemplateSpec>& out);
