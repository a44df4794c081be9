#pragma once
// Start-up and content of the ad triggers and ad buttons.
//
// RegisterAdComponents(): AdHintWindow, AdHintArtWin and the three button views, by type name.
// AddAdTemplates(): the generated window templates of this folder (see UiTemplateBuilder.h).
// RegisterAdTemplates(): registers those window templates with the window manager.
// FreeBtnViewNode / ConditionBtnViewNode / AdTicketBtnViewNode: the buttons' parts for other
// windows' templates, with every widget their bindings look up.

#include <string>
#include <vector>

#include "ui/UiTemplateBuilder.h"

void RegisterAdComponents();
void AddAdTemplates(std::vector<UiTpl::TemplateSpec>& out);
void RegisterAdTemplates();

UiTpl::Json FreeBtnViewNode(const std::string& name, glm::vec2 anchor, glm::vec2 pos, const std::string& caption,
                            glm::vec2 size = {0, 0});
UiTpl::Json ConditionBtnViewNode(const std::string& name, glm::vec2 anchor, glm::vec2 pos, const std::string& caption,
                                 glm::vec2 size = {0, 0});
UiTpl::Json AdTicketBtnViewNode(const std::string& name, glm::vec2 anchor, glm::vec2 pos, const std::string& caption,
                                glm::vec2 size = {0, 0});
