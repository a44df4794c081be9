#pragma once
// The features' icons, drawn from the shared style's shapes (discs, rounded bars, turned
// squares) so they scale and recolour with the rest of the interface.
//
// UpgradeIcons(name, size): a node holding one drawn icon per upgrade icon name of the
// table ("Upgrade_Speed", "Upgrade_Price", ...), all hidden; a row shows the one its upgrade
// names (ShowIcon), or "Icon_Default" for a name it does not know.

#include <string>
#include <string_view>
#include <vector>

#include "ui/UiTemplateBuilder.h"

namespace platform {
class Image;
class Node;
}

namespace FeatureIcons {

UiTpl::Json UpgradeIcons(const std::string& name, glm::vec2 anchor, glm::vec2 pos, float size);
// The icon names UpgradeIcons draws.
const std::vector<std::string>& UpgradeIconNames();
// Shows the child of `icons` named `iconStr` (or "Icon_Default") and hides the others.
void ShowIcon(platform::Node* icons, const std::string& iconStr);

// A trophy cup (the achievement window, the claim dialog).
// `back` is the colour behind it (the handles' holes).
UiTpl::Json Trophy(const std::string& name, glm::vec2 anchor, glm::vec2 pos, float size,
                   const glm::vec4& back = UiStyle::kPanel);
// A tick in a green disc (a claimed achievement).
UiTpl::Json Tick(const std::string& name, glm::vec2 anchor, glm::vec2 pos, float size, bool active = true);

// A tip's icon by its table name ("Tip_Cash", "Title_Spin": the part after the first "_"
// names the feature): the feature's glyph on a disc of its colour; a gift for a name it does
// not know.
struct TipLook {
    const char* glyph;
    glm::vec4 color;
};
TipLook TipIconLook(std::string_view iconName);
// Puts the look on an icon built as a disc with a "Mark" glyph child.
void ShowTipIcon(platform::Image* icon, std::string_view iconName);

}  // namespace FeatureIcons
