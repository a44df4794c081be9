#pragma once
// Start-up and content of the floating rewards and effects.
//
// RegisterFlyComponents(): FxEarnProxy and FxCoinProxy by type name (they are also added on
// demand to pooled objects). AddFlyTemplates(): the coin-burst icon ("Particle/FxFly") and
// the floating number ("Particle/FxEarn") of the project folder.

#include <vector>

#include "ui/UiTemplateBuilder.h"

void RegisterFlyComponents();
void AddFlyTemplates(std::vector<UiTpl::TemplateSpec>& out);
