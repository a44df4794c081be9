/*
 * Builds, from one ListDialogShape, the Json template of a list window and that of its row. Node,
 * component and path names are joined from the stem and looked up elsewhere as plain strings, so a
 * suffix changed here must change there too. The list refers to its row by path only, so the row's
 * template has to be available under ListRowPath.
 */
#include "ui/ListDialogTemplate.h"

#include "ui/UiStyle.h"

namespace UiTpl {

std::string ListDialogPath(const ListDialogShape& shape) { return "Stackworks/UI/Win_" + shape.stem + "V2Window"; }
std::string ListRowPath(const ListDialogShape& shape) { return "Stackworks/UI/" + shape.stem + "Item"; }

Json ListDialog(const ListDialogShape& shape, std::vector<Json> before, std::vector<Json> after) {
    using namespace UiStyle;
    WindowSpec desc = ModalSpec(shape.stem + "V2Window", shape.stem + "ArtWin");
    Json body = Dialog("bg", shape.height, "txtTitle", shape.title, {}, shape.titleTerm);
    // A reference into body, so body may be moved only after the last child is added.
    auto& kids = body["children"];
    // ListArtWin::Bind looks up btnClose and mListView by these exact names; bg is optional there,
    // but without it FitRows does nothing.
    kids.push_back(StyledButton("btnClose", ButtonLook::Close, {1.0f, 0.0f}, {-4, 4}, "×"));
    for (Json& j : before) kids.push_back(std::move(j));
    std::vector<Json> list;
    if (shape.shadedList) list.push_back(Image({0, 0, 0, 0.06f}, kRadiusButton));
    list.push_back(Component(shape.stem + "ListAdapter", {{"itemTemplate", ListRowPath(shape)},
                                                          {"itemSize", shape.rowHeight},
                                                          {"spacing", shape.spacing},
                                                          {"paddingTop", shape.padding},
                                                          {"paddingBottom", shape.padding},
                                                          {"movementType", shape.movement}}));
    kids.push_back(Node("mListView", RectAt({0.5f, 0.0f}, {0, shape.listTop}, shape.listSize), std::move(list)));
    for (Json& j : after) kids.push_back(std::move(j));
    return Window(desc, {std::move(body)});
}

Json ListRow(const ListDialogShape& shape, std::vector<Json> children) {
    using namespace UiStyle;
    std::vector<Json> comps;
    if (shape.cardRows) comps.push_back(Image(kTextLight, kRadiusButton, false));
    // ListItemVH::CollectViews takes the binding from the row's root node, so it belongs here and
    // not on a child.
    comps.push_back(Component(shape.stem + "ItemArtView"));
    // The list places and sizes its rows; the rect only gives the row's size to its children.
    return Node(shape.stem + "Item", RectAt({0.0f, 0.0f}, {0, 0}, {shape.listSize.x, shape.rowHeight}), std::move(comps),
                std::move(children));
}

}  // namespace UiTpl
