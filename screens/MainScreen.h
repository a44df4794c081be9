#pragma once
// Start-up and content of the main screen: the main window, the world panels and the
// floor and factory dialogs (new floor, new world, prestige reset) and the offline window.
//
// RegisterMainScreenComponents(): their window and binding types, by type name; once
// before a template is instantiated.
// InstallMainScreen(): once the window manager and DataMgr exist (start-up, in the logic
// initialisation before the factory view starts): the factory view's new-world dialog, the
// economy's new-floor and offline windows, and opens the world panels. Call again after a
// reset.
// AddMainScreenTemplates(): the generated templates of these windows (written by
// scripts/make-ui-templates, with every other interface template).

#include <vector>

#include "ui/UiTemplateBuilder.h"

void RegisterMainScreenComponents();
void InstallMainScreen();
void AddMainScreenTemplates(std::vector<UiTpl::TemplateSpec>& out);
