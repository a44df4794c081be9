#pragma once
// The template of a list window: a closable dialog holding one virtualised list, and the
// template of the list's row. One stem names every part, so a window, its binding, its list
// and its row cannot drift apart: for "Mission" the window "MissionV2Window" with the binding
// "MissionArtWin", the list "mListView" running a "MissionListAdapter", and the row template
// "Stackworks/UI/MissionItem" bound by a "MissionItemArtView".
//
//   const ListDialogSpec spec{.stem = "Mission", .title = "Missions", .height = 1124, ...};
//   out.push_back({ListDialogPath(spec), [spec] { return ListDialog(spec, {}, {emptyText}); }});
//   out.push_back({ListRowPath(spec), [spec] { return ListRow(spec, {bg}); }});

#include <string>
#include <vector>

#include "ui/UiTemplateBuilder.h"

namespace UiTpl {

struct ListDialogSpec {
    std::string stem;
    std::string title, titleTerm;
    float height = 1080.0f;  // the dialog's
    float listTop = 140.0f;  // below the dialog's top edge
    glm::vec2 listSize{600.0f, 900.0f};
    float rowHeight = 180.0f;
    float spacing = 12.0f;
    float padding = 0.0f;  // above the first row and below the last
    std::string movement = "Elastic";
    bool shadedList = true;  // a faint well behind the rows
    bool cardRows = true;    // each row on a light card of its own
};

std::string ListDialogPath(const ListDialogSpec& spec);
std::string ListRowPath(const ListDialogSpec& spec);
// The window: title and close button, then `before` (tabs, balances), the list, then `after`
// (what covers the list, such as an empty-state text).
Json ListDialog(const ListDialogSpec& spec, std::vector<Json> before, std::vector<Json> after);
// A row as wide as the list, holding `children`.
Json ListRow(const ListDialogSpec& spec, std::vector<Json> children);

}  // namespace UiTpl
