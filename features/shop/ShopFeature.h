#pragma once
// The shop's part of the start-up and its content.
//
// RegisterShopComponents(): the window and binding types, by type name.
// InstallShop(): the main window's shop entry (shown while ShopMgr runs).
// AddShopTemplates(): the generated templates, the window and the two item templates
// (written by scripts/make-ui-templates with every other interface template).

#include <vector>

#include "ui/UiTemplateBuilder.h"

void RegisterShopComponents();
void InstallShop();
void AddShopTemplates(std::vector<UiTpl::TemplateSpec>& out);
