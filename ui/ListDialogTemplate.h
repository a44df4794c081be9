#pragma once
// The template of a list window: a closable dialog holding one virtualised list, and the
// template of the list's row. One stem names every part, so a window, its binding, its list
// and its row cannot drift apart: for "Mission" the window "MissionV2Window" with the binding
// "MissionArtWin", the list "mListView" running a "MissionListAdapter", and the row template
// "Stackworks/UI/MissionItem" bound by a "MissionItemArtView".
//
//   const ListDialogShape shape{.stem = "Mission", .title = "Missions", .height = 1124, ...};
//   out.push_back({ListDialogPath(shape), [shape] { return ListDialog(shape, {}, {emptyText}); }});
//   out.push_back({ListRowPath(shape), [shape] { return ListRow(shape, {bg}); }});

#include <string>
#include <vector>

#include "ui/UiTemplateBuilder.h"

namespace UiTpl {

struct ListDialogShape {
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

std::string ListDialogPath(const ListDialogShape& shape);
std::string ListRowPath(const ListDialogShape& shape);
// The window: title and close button, then `before` (tabs, balances), the list, then `after`
// (what covers the list, such as an empty-state text).
Json ListDialog(const ListDialogShape& shape, std::vector<Json> before, std::vector<Json> after);
// A row as wide as the list, holding `children`.
Json ListRow(const ListDialogShape& shape, std::vector<Json> children);

}  // namespace UiTpl
