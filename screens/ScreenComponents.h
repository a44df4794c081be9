#pragma once
// Start-up and content of the currency bar and pop-ups.
//
// RegisterScreenComponents(): the six windows and their bindings, by type name.
// InstallScreens(): once DataMgr exists (start-up, after DataMgr.Init): short message tips
// go to MsgTipWindow, and LGFlashTxt requests open FlashTxtWindow. Call again after a reset.
// AddScreenTemplates(): the generated window templates of this folder.
// RegisterScreenTemplates(): registers those window templates with the window manager (the
// loading window is opened before the start-up sets the window folder).

#include <vector>

#include "ui/UiTemplateBuilder.h"

void RegisterScreenComponents();
void InstallScreens();
void AddScreenTemplates(std::vector<UiTpl::TemplateSpec>& out);
void RegisterScreenTemplates();
