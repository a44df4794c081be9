#include "ui/ListDialogTemplate.h"

#include "ui/UiStyle.h"

namespace UiTpl {

std::string ListDialogPath(const ListDialogSpec& spec) { return "Stackworks/UI/Win_" + spec.stem + "V2Window"; }
std::string ListRowPath(const ListDialogSpec& spec) { return "Stackworks/UI/" + spec.stem + "Item"; }

Json ListDialog(const ListDialogSpec& spec, std::vector<Json> before, std::vector<Json> after) {
    using namespace UiStyle;
    WindowSpec desc = ModalSpec(spec.stem + "V2Window", spec.stem + "ArtWin");
    Json body = Dialog("bg", spec.height, "txtTitle", spec.title, {}, spec.titleTerm);
    auto& kids = body["children"];
    kids.push_back(StyledButton("btnClose", ButtonLook::Close, {1.0f, 0.0f}, {-4, 4}, "×"));
    for (Json& j : before) kids.push_back(std::move(j));
    std::vector<Json> list;
    if (spec.shadedList) list.push_back(Image({0, 0, 0, 0.06f}, kRadiusButton));
    list.push_back(Component(spec.stem + "ListAdapter", {{"itemTemplate", ListRowPath(spec)},
                                                          {"itemSize", spec.rowHeight},
                                                          {"spacing", spec.spacing},
                                                          {"paddingTop", spec.padding},
                                                          {"paddingBottom", spec.padding},
                                                          {"movementType", spec.movement}}));
    kids.push_back(Node("mListView", RectAt({0.5f, 0.0f}, {0, spec.listTop}, spec.listSize), std::move(list)));
    for (Json& j : after) kids.push_back(std::move(j));
    return Window(desc, {std::move(body)});
}

Json ListRow(const ListDialogSpec& spec, std::vector<Json> children) {
    using namespace UiStyle;
    std::vector<Json> comps;
    if (spec.cardRows) comps.push_back(Image(kTextLight, kRadiusButton, false));
    comps.push_back(Component(spec.stem + "ItemArtView"));
    // The list places and sizes its rows; the rect only gives the row's size to its children.
    return Node(spec.stem + "Item", RectAt({0.0f, 0.0f}, {0, 0}, {spec.listSize.x, spec.rowHeight}), std::move(comps),
                std::move(children));
}

}  // namespace UiTpl
