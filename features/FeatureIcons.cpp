/*
 * Describes icons as JSON nodes made of rounded shapes, and at run time picks or recolours the
 * live nodes. Bar and Disc place pieces in fractions of the icon's side, so one drawing serves any
 * size. Tile and Group gather the pieces, and later pieces cover earlier ones, so list order
 * matters. Positive y is down and positive angles turn anticlockwise. Names tie the halves
 * together: ShowIcon finds an upgrade icon by the name given to Tile, and ShowTipIcon needs a
 * child called Mark.
 */
#include "features/FeatureIcons.h"

#include <algorithm>

#include "platform/scene/Node.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Text.h"

using namespace UiTpl;
using namespace UiStyle;

namespace FeatureIcons {

namespace {
// Centre anchor: offsets count from the parent's middle, so x = 0.5 in box units is the tile's
// right edge.
constexpr glm::vec2 kMid{0.5f, 0.5f};
constexpr glm::vec4 kInk{0.16f, 0.17f, 0.22f, 1.0f};
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// A bar of the icon box, centred at `pos` (box units 0..1 from the centre), turned by `deg`.
Json Bar(const std::string& name, float s, glm::vec2 pos, glm::vec2 size, const glm::vec4& color, float deg = 0.0f) {
    const glm::vec2 px = size * s;
    // Half the shorter side as corner radius rounds the ends of a long bar: at s = 100, a size of
    // 0.34 by 0.12 becomes 34 by 12 with radius 6.
    Json n = Shape(name, kMid, pos * s, px, color, std::min(px.x, px.y) * 0.5f);
    if (deg != 0.0f) n["rotation"] = Json::array({0, 0, deg});
    return n;
}
Json Disc(const std::string& name, float s, glm::vec2 pos, float d, const glm::vec4& color) {
    return Shape(name, kMid, pos * s, {d * s, d * s}, color, d * s * 0.5f);
}
// One icon: a rounded tile in the kind's colour with the drawing on top, hidden.
Json Tile(const std::string& name, float s, const glm::vec4& color, std::vector<Json> drawing) {
    std::vector<Json> kids;
    kids.push_back(Shape("Tile", kMid, {0, 0}, {s, s}, color, s * 0.24f));
    for (Json& d : drawing) kids.push_back(std::move(d));
    // The false starts the icon inactive: the upgrade icons share one spot, and ShowIcon turns on
    // the one wanted.
    return Group(name, kMid, {0, 0}, {s, s}, std::move(kids), false);
}

// "Fast forward": two chevrons.
Json Speed(float s) {
    std::vector<Json> d;
    for (int i = 0; i < 2; ++i) {
        // The chevrons sit at x = -0.14 and 0.12. An arm of 0.34 at 45 degrees reaches 0.12
        // sideways and down, so the first pair crosses near x = -0.02 and its tip closes.
        const float x = -0.14f + 0.26f * static_cast<float>(i);
        d.push_back(Bar("ArmTop" + std::to_string(i), s, {x, -0.1f}, {0.34f, 0.12f}, kWhite, -45.0f));
        d.push_back(Bar("ArmLow" + std::to_string(i), s, {x, 0.1f}, {0.34f, 0.12f}, kWhite, 45.0f));
    }
    return Tile("Upgrade_Speed", s, kDanger, std::move(d));
}

// A coin with a plus: every product sells for more.
Json Price(float s) {
    // The plus is drawn in the tile's own colour on a white disc, so a new tile colour must be
    // changed in the bars too.
    return Tile("Upgrade_Price", s, kPrimary,
                {Disc("CoinRim", s, {-0.06f, 0.02f}, 0.62f, kInk), Disc("Coin", s, {-0.06f, 0.02f}, 0.54f, kCoin),
                 Disc("CoinFace", s, {-0.06f, 0.02f}, 0.34f, {1.0f, 0.88f, 0.45f, 1.0f}),
                 Disc("PlusBack", s, {0.22f, -0.22f}, 0.34f, kWhite),
                 Bar("PlusH", s, {0.22f, -0.22f}, {0.22f, 0.07f}, kPrimary),
                 Bar("PlusV", s, {0.22f, -0.22f}, {0.07f, 0.22f}, kPrimary)});
}

// A rising bar chart.
Json Revenue(float s) {
    std::vector<Json> d;
    const float heights[] = {0.24f, 0.4f, 0.58f};
    for (int i = 0; i < 3; ++i) {
        const float h = heights[i];
        // The centre rises by half the height, which keeps the bottoms level at 0.26: for 0.58 the
        // centre is -0.03 and the top -0.32. The base line begins just below, at 0.27.
        d.push_back(Shape("Bar" + std::to_string(i), {0.5f, 0.5f}, {(-0.22f + 0.22f * i) * s, (0.26f - h * 0.5f) * s},
                          {0.16f * s, h * s}, kCoin, 0.04f * s));
    }
    d.push_back(Bar("Base", s, {0.0f, 0.3f}, {0.7f, 0.06f}, kWhite));
    return Tile("Upgrade_Revenue", s, kPanelHeader, std::move(d));
}

// A stopwatch: the boost lasts longer.
Json Boost(float s) {
    // Both hands overlap at (0, 0.04), the centre of the dial; moving the rim and face means
    // moving the hands as well.
    return Tile("Upgrade_Boost", s, kAd,
                {Bar("Crown", s, {0.0f, -0.34f}, {0.16f, 0.1f}, kWhite), Disc("Rim", s, {0.0f, 0.04f}, 0.62f, kWhite),
                 Disc("Face", s, {0.0f, 0.04f}, 0.5f, kTextDark),
                 Bar("HandUp", s, {0.0f, -0.06f}, {0.06f, 0.22f}, kWhite),
                 Bar("HandSide", s, {0.08f, 0.04f}, {0.18f, 0.06f}, kCoin)});
}

// A tray that coins drop into by themselves.
Json AutoCollect(float s) {
    return Tile("Upgrade_AutoCollect", s, kSecondary,
                {Disc("CoinA", s, {-0.14f, -0.16f}, 0.26f, kCoin), Disc("CoinB", s, {0.14f, -0.02f}, 0.26f, kCoin),
                 Bar("TrayBase", s, {0.0f, 0.26f}, {0.7f, 0.14f}, kWhite),
                 Bar("TrayLeft", s, {-0.32f, 0.16f}, {0.08f, 0.26f}, kWhite),
                 Bar("TrayRight", s, {0.32f, 0.16f}, {0.08f, 0.26f}, kWhite)});
}

// A percent sign: every Common upgrade costs less.
Json Research(float s) {
    // The holes are discs in the tile's colour, not real gaps, so they must follow it and come
    // after their rings.
    return Tile("Upgrade_Research", s, kBiz,
                {Bar("Slash", s, {0.0f, 0.0f}, {0.72f, 0.1f}, kWhite, 55.0f),
                 Disc("RingA", s, {-0.2f, -0.2f}, 0.26f, kWhite), Disc("HoleA", s, {-0.2f, -0.2f}, 0.12f, kBiz),
                 Disc("RingB", s, {0.2f, 0.2f}, 0.26f, kWhite), Disc("HoleB", s, {0.2f, 0.2f}, 0.12f, kBiz)});
}

// Two gold bars: gold tips come more often.
Json Gold(float s) {
    const glm::vec4 shade{0.85f, 0.6f, 0.1f, 1.0f};
    // Each shade lies under its bar and shows 0.05 below it and 0.03 at either side, which gives
    // the bar a thick edge.
    return Tile("Upgrade_Gold", s, kTextDark,
                {Bar("BarLowShade", s, {0.0f, 0.2f}, {0.66f, 0.24f}, shade),
                 Bar("BarLow", s, {0.0f, 0.17f}, {0.6f, 0.2f}, kCoin),
                 Bar("BarTopShade", s, {0.0f, -0.08f}, {0.5f, 0.24f}, shade),
                 Bar("BarTop", s, {0.0f, -0.11f}, {0.44f, 0.2f}, kCoin),
                 Disc("Glint", s, {0.22f, -0.3f}, 0.1f, kWhite)});
}

// A wrapped gift: the gifts pay more.
Json Gift(float s) {
    // The upright ribbon runs from -0.27, the centre line of the bows, to 0.31, just past the
    // box's bottom at 0.30, so it joins bow, lid and box.
    return Tile("Upgrade_Gift", s, kPrimary,
                {Disc("BowL", s, {-0.1f, -0.27f}, 0.2f, kCoin), Disc("BowR", s, {0.1f, -0.27f}, 0.2f, kCoin),
                 Shape("Box", kMid, {0, 0.08f * s}, {0.6f * s, 0.44f * s}, kDanger, 0.06f * s),
                 Shape("Lid", kMid, {0, -0.16f * s}, {0.68f * s, 0.14f * s}, kDanger, 0.05f * s),
                 Shape("RibbonV", kMid, {0, 0.02f * s}, {0.12f * s, 0.58f * s}, kCoin, 0.0f),
                 Shape("RibbonH", kMid, {0, 0.08f * s}, {0.6f * s, 0.1f * s}, kCoin, 0.0f)});
}

// An eight-pointed star, for names the drawings do not know.
Json Default(float s) {
    // ShowIcon falls back to this exact name.
    return Tile("Icon_Default", s, kSecondary,
                {Bar("StarA", s, {0, 0}, {0.46f, 0.46f}, kCoin), Bar("StarB", s, {0, 0}, {0.46f, 0.46f}, kCoin, 45.0f)});
}
}  // namespace

const std::vector<std::string>& UpgradeIconNames() {
    // Kept by hand beside the Tile names: a new icon needs its drawing, an entry here and one in
    // UpgradeIcons. Icon_Default is left out because it is the fallback, not an upgrade's name.
    static const std::vector<std::string> names = {"Upgrade_Speed", "Upgrade_Price",      "Upgrade_Revenue",
                                                   "Upgrade_Boost", "Upgrade_AutoCollect", "Upgrade_Research",
                                                   "Upgrade_Gold",  "Upgrade_Gift"};
    return names;
}

Json UpgradeIcons(const std::string& name, glm::vec2 anchor, glm::vec2 pos, float size) {
    return Group(name, anchor, pos, {size, size},
                 {Speed(size), Price(size), Revenue(size), Boost(size), AutoCollect(size), Research(size), Gold(size),
                  Gift(size), Default(size)});
}

void ShowIcon(platform::Node* icons, const std::string& iconStr) {
    if (!icons) return;
    const bool known = icons->FindChild(iconStr) != nullptr;
    // The conditional yields a temporary string in both cases; binding it to a const reference
    // keeps it alive to the end of the function.
    const std::string& shown = known ? iconStr : std::string("Icon_Default");
    for (size_t i = 0; i < icons->ChildCount(); ++i) {
        platform::Node* child = icons->Child(i);
        const bool on = child->Name() == shown;
        // Only a node whose state differs is switched, so showing the same icon again touches
        // nothing.
        if (child->ActiveSelf() != on) child->SetActive(on);
    }
}

Json Trophy(const std::string& name, glm::vec2 anchor, glm::vec2 pos, float s, const glm::vec4& back) {
    const glm::vec4 gold = kCoin;
    const glm::vec4 shade{0.85f, 0.6f, 0.1f, 1.0f};
    // The handles are discs with a smaller disc in the back colour on top. The cup comes after
    // them and hides their inner part, from x = -0.28 to 0.28, leaving two loops outside.
    return Group(name, anchor, pos, {s, s},
                 {Disc("HandleL", s, {-0.3f, -0.16f}, 0.3f, shade), Disc("HoleL", s, {-0.3f, -0.16f}, 0.16f, back),
                  Disc("HandleR", s, {0.3f, -0.16f}, 0.3f, shade), Disc("HoleR", s, {0.3f, -0.16f}, 0.16f, back),
                  Shape("Cup", kMid, {0, -0.1f * s}, {0.56f * s, 0.5f * s}, gold, 0.22f * s),
                  Bar("Rim", s, {0.0f, -0.32f}, {0.66f, 0.08f}, shade),
                  Bar("Stem", s, {0.0f, 0.2f}, {0.1f, 0.2f}, shade),
                  Bar("Base", s, {0.0f, 0.34f}, {0.46f, 0.1f}, gold),
                  Disc("Shine", s, {-0.1f, -0.14f}, 0.1f, {1.0f, 0.95f, 0.7f, 1.0f})});
}

Json Tick(const std::string& name, glm::vec2 anchor, glm::vec2 pos, float s, bool active) {
    // The bars' lower ends meet near (-0.034, 0.166): 0.15 * 0.707 right and down from the short
    // one's centre, 0.25 * 0.707 left and down from the long one's. Changing a length or centre
    // opens the corner.
    return Group(name, anchor, pos, {s, s},
                 {Disc("Disc", s, {0, 0}, 1.0f, kPrimary),
                  Bar("Short", s, {-0.14f, 0.06f}, {0.3f, 0.12f}, kWhite, -45.0f),
                  Bar("Long", s, {0.143f, -0.011f}, {0.5f, 0.12f}, kWhite, 45.0f)},
                 active);
}

TipLook TipIconLook(std::string_view iconName) {
    namespace icons = platform::icons;
    // Cuts at the first underscore only: "Tip_Cash" gives "Cash", a name without one is used
    // whole, and "Tip_Cash_2" would give "Cash_2", which matches no entry and gets the gift. The
    // comparison is case-sensitive.
    const size_t cut = iconName.find('_');
    const std::string_view kind = cut == std::string_view::npos ? iconName : iconName.substr(cut + 1);
    static constexpr struct {
        std::string_view kind;
        const char* glyph;
        glm::vec4 color;
    } kLooks[] = {
        {"Cash", icons::kCoin, kCoinDark},      {"Gold", icons::kCube, kCoinDark},
        {"Research", icons::kLabs, kBiz},       {"Mission", icons::kTasks, kPrimary},
        {"Spin", icons::kSpin, kDanger},        {"Achievement", icons::kTrophy, kCoinDark},
        {"Shop", icons::kShop, kDiamondDark},   {"News", icons::kInfo, kSecondary},
    };
    for (const auto& look : kLooks)
        if (look.kind == kind) return {look.glyph, look.color};
    return {icons::kGift, kAd};
}

void ShowTipIcon(platform::Image* icon, std::string_view iconName) {
    if (!icon) return;
    const TipLook look = TipIconLook(iconName);
    icon->SetColor(look.color);
    // Without a Mark child, or a Text on it, the disc still takes its colour and just the glyph is
    // skipped.
    if (platform::Node* mark = icon->node()->FindChild("Mark"))
        if (auto* glyph = mark->GetComponent<platform::Text>()) glyph->SetText(look.glyph);
}

}  // namespace FeatureIcons
