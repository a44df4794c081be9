/*
 * Connects the shop to the program and builds its interface templates as JSON. The first half
 * registers the component types and installs the entry that opens the window. In the second half
 * small builders make the texts, the limit tag and the buy button, TimeItem and BoostItem combine
 * them into rows, and Shop places one row of each kind in the window. AddShopTemplates issues the
 * same two rows again as templates of their own.
 */
#include "features/shop/ShopFeature.h"

#include "features/MainEntries.h"
#include "features/shop/ShopMgr.h"
#include "features/shop/ShopV2Window.h"
#include "platform/assets/ComponentRegistry.h"

using namespace UiTpl;
using namespace UiStyle;

void RegisterShopComponents() {
    auto& reg = platform::ComponentRegistry::Instance();
    // The templates below name their components by these strings, so a renamed type needs the same
    // text in both places.
    reg.Register<ShopV2Window>("ShopV2Window");
    reg.Register<ShopArtWin>("ShopArtWin", &ShopArtWin::Read);
    reg.Register<ShopItemArtView>("ShopItemArtView");
}

namespace {
class ShopEntry : public FeatureEntry {
public:
    // Asked anew at each call, so the entry follows the manager being switched on or off after
    // InstallShop.
    bool IsOn() const override { return ShopMgr::IsEnabled; }
    void Open() override { ShopV2Window::OpenWindow(); }
};
// MainEntries is given this object's address, so it must outlive each use of the entry; at
// namespace scope it lasts until the program ends.
ShopEntry gEntry;
}  // namespace

void InstallShop() { MainEntries::Set(MainEntry::Shop, &gEntry); }

// ---- templates ----

namespace {
constexpr glm::vec2 kItemSize{592.0f, 112.0f};
constexpr float kItemSpacing = 124.0f;
// Each path serves twice, as the name a template is issued under and as the reference Shop()
// writes into the window; sharing the constant keeps the two equal.
constexpr const char* kTimeItemPath = "Stackworks/UI/ShopTimeItem";
constexpr const char* kBoostItemPath = "Stackworks/UI/ShopBoostItem";

// Offsets count from the parent's (0, 0) corner. In an item row the title starts at 8 and is 56
// high, so the second line starts at 64 and ends at 104, within the row's 112.
Json LeftText(const std::string& name, glm::vec2 pos, glm::vec2 size, const std::string& text, int font,
              const glm::vec4& color, const std::string& term = {}) {
    return Node(name, RectAt({0.0f, 0.0f}, pos, size), {Label(text, font, color, "MiddleLeft", term)});
}

// Purchases left today, a tag on the buy button's corner.
Json LimitTag() {
    return Node("goLimit", RectAt({1.0f, 0.0f}, {10, -12}, {76, 36}), {Image(kDanger, 18.0f, false)},
                {Text("txtLimit", {0.5f, 0.5f}, {0, 0}, {76, 36}, "1/1", kFontSmall, kTextLight)});
}

// The buy button: diamonds with their number, an ad mark, or "FREE"; the view shows one
// (all start hidden, so a template never shows two at once).
Json BuyButton() {
    const glm::vec2 size{180.0f, 84.0f};
    // The three groups share the button's centre and full size, so two active at once would be
    // drawn over each other.
    Json diamond = Group("goCostDiamond", {0.5f, 0.5f}, {0, 0}, size,
                         {DiamondIcon("CostGem", {0.0f, 0.5f}, {20, 0}, 44),
                          Text("txtCost", {1.0f, 0.5f}, {-14, 0}, {100, 60}, "0", kFontButton, kTextLight)},
                         false);
    Json ad = Group("goCostAD", {0.5f, 0.5f}, {0, 0}, size,
                    {AdMark("AdMark", {0.0f, 0.5f}, {12, 0}, 50.0f),
                     Text("Caption", {1.0f, 0.5f}, {-10, 0}, {100, 60}, "Watch", kFontSmall, kTextLight, "Watch")},
                    false);
    Json free = Group("goCostFree", {0.5f, 0.5f}, {0, 0}, size,
                      {Text("Caption", {0.5f, 0.5f}, {0, 0}, {160, 60}, "FREE", kFontButton, kTextLight, "FREE")}, false);
    return Node("button", RectAt({1.0f, 0.5f}, {-12, 0}, size),
                {ShadedImage(Look(ButtonLook::Primary).fill, kRadiusButton, "Bevel"), Button()},
                {std::move(diamond), std::move(ad), std::move(free), LimitTag()});
}


// A time warp: the coins it pays now, what it is worth in income.
Json TimeItem() {
    // In the window the section title spans 136 to 192 and this row starts at 200; anything added
    // to the section has to end before 580, where the boost title begins.
    return Node("timeItem", RectAt({0.5f, 0.0f}, {0, 200}, kItemSize),
                {Image(kBar, kRadiusPanel * 0.5f, false), Component("ShopItemArtView")},
                {CoinIcon("imgIcon", {0.0f, 0.5f}, {18, 0}, 76),
                 LeftText("txtTitle", {112, 8}, {280, 56}, "0", kFontTitle, kCoin),
                 LeftText("txtMul", {112, 64}, {280, 40}, "", kFontSmall, kTextLight), BuyButton()});
}

// A profit boost: its multiplier on the badge, how long it runs.
Json BoostItem() {
    // Here txtMul lies inside imgIcon, one level deeper than in TimeItem, so a search of the
    // direct children alone would miss it.
    return Node("boostItem", RectAt({0.5f, 0.0f}, {0, 644}, kItemSize),
                {Image(kBar, kRadiusPanel * 0.5f, false), Component("ShopItemArtView")},
                {Node("imgIcon", RectAt({0.0f, 0.5f}, {18, 0}, {76, 76}), {ShadedImage(kBiz, 38.0f, "Dome", false)},
                      {Text("txtMul", {0.5f, 0.5f}, {0, 0}, {76, 76}, "×2", kFontBody, kTextLight)}),
                 LeftText("txtTitle", {112, 8}, {280, 56}, "", kFontButton, kTextLight),
                 LeftText("Kind", {112, 64}, {280, 40}, "Profit boost", kFontSmall, kTextLight, "Profit boost"),
                 BuyButton()});
}

// An item template on its own (more views of a section are built from it).
Json Standalone(Json item) {
    // The item is taken by value, so the new root name does not reach the row placed in the
    // window.
    item["name"] = "Item";
    return item;
}

Json Shop() {
    WindowSpec desc = ModalSpec("ShopV2Window", "ShopArtWin");
    Json body = Dialog("bg", 1032, "txtTitle", "Shop", {}, "Shop");
    // Replaces the dialog's first component, which therefore has to be its rect. The height 1032
    // repeats the one given to Dialog, and the two must change together.
    body["components"][0] = RectAt({0.5f, 0.5f}, {0, 40}, {kDialogWidth, 1032});
    // Refers into body, so every push has to come before body is moved into the window.
    auto& k = body["children"];
    k.push_back(StyledButton("btnClose", ButtonLook::Close, {1.0f, 0.0f}, {-4, 4}, "×"));
    k.push_back(LeftText("txtTimeTitle", {32, 136}, {360, 56}, "Cash", kFontTitle, kTextDark, "Cash"));
    k.push_back(Node("DiamondChip", RectAt({1.0f, 0.0f}, {-24, 136}, {176, 56}), {Image(kBar, 28.0f, false)},
                     {DiamondIcon("Gem", {0.0f, 0.5f}, {16, 0}, 40),
                      Node("txtDiamond", RectAt({1.0f, 0.5f}, {-18, 0}, {110, 48}),
                           {Label("0", kFontBody, kTextLight, "MiddleRight")})}));
    k.push_back(TimeItem());
    k.push_back(LeftText("txtBoostTitle", {32, 580}, {576, 56}, "Profit Boosts", kFontTitle, kTextDark, "Profit Boosts"));
    k.push_back(BoostItem());
    Json win = Window(desc, {std::move(body)});
    // Finds the component by type, so its place in the list does not matter; with no match the
    // window would be returned without these three fields.
    for (auto& c : win["components"])
        if (c["type"] == "ShopArtWin") {
            c["mTimeItemTemplate"] = kTimeItemPath;
            c["mBoostItemTemplate"] = kBoostItemPath;
            c["mItemSpacing"] = kItemSpacing;
        }
    return win;
}
}  // namespace

void AddShopTemplates(std::vector<TemplateSpec>& out) {
    // The builders are handed over as functions, so no template is built during this call.
    out.push_back({"Stackworks/UI/Win_ShopV2Window", Shop});
    out.push_back({kTimeItemPath, [] { return Standalone(TimeItem()); }});
    out.push_back({kBoostItemPath, [] { return Standalone(BoostItem()); }});
}
