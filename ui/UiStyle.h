#pragma once
// The one look of the game's windows: palette, corner radii, font sizes, touch-target sizes
// and button looks, in reference canvas units (750 x 1334 portrait). Every window template
// is generated through UiTemplateBuilder from these values, so changing a colour here and
// regenerating the templates restyles the whole game.
//
// Sizes are chosen for a phone held upright: at 450 x 800 pixels one unit is 0.6 px, so the
// body font (36) is about 22 px and the smallest touch target (112) about 67 px.

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace UiStyle {

// ---- Palette --------------------------------------------------------------------------------
inline constexpr glm::vec4 kBackdrop{0.04f, 0.05f, 0.12f, 0.66f};  // dims the game behind a dialog
inline constexpr glm::vec4 kPanel{1.0f, 0.97f, 0.90f, 1.0f};       // dialog body, warm paper
inline constexpr glm::vec4 kPanelInset{0.94f, 0.89f, 0.80f, 1.0f}; // wells and rows on the paper
inline constexpr glm::vec4 kPanelRow{0.36f, 0.45f, 0.62f, 0.14f};  // a tappable row on a dialog body
inline constexpr glm::vec4 kPanelHeader{0.22f, 0.33f, 0.66f, 1.0f};
inline constexpr glm::vec4 kBar{0.10f, 0.12f, 0.22f, 0.84f};      // currency bar, chips, world cards
inline constexpr glm::vec4 kBarEdge{0.30f, 0.36f, 0.58f, 1.0f};
inline constexpr glm::vec4 kTextDark{0.17f, 0.16f, 0.24f, 1.0f};
inline constexpr glm::vec4 kTextLight{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 kTextMuted{0.46f, 0.44f, 0.52f, 1.0f};
inline constexpr glm::vec4 kPrimary{0.24f, 0.72f, 0.30f, 1.0f};   // the main action
inline constexpr glm::vec4 kSecondary{0.30f, 0.50f, 0.86f, 1.0f};
inline constexpr glm::vec4 kAd{1.0f, 0.56f, 0.10f, 1.0f};         // watch-an-ad actions
inline constexpr glm::vec4 kAdMark{0.86f, 0.18f, 0.34f, 1.0f};    // the badge on every ad button
inline constexpr glm::vec4 kDanger{0.90f, 0.28f, 0.26f, 1.0f};
inline constexpr glm::vec4 kCoin{1.0f, 0.80f, 0.18f, 1.0f};
inline constexpr glm::vec4 kCoinDark{0.80f, 0.52f, 0.05f, 1.0f};
inline constexpr glm::vec4 kDiamond{0.36f, 0.86f, 1.0f, 1.0f};
inline constexpr glm::vec4 kDiamondDark{0.10f, 0.50f, 0.80f, 1.0f};
inline constexpr glm::vec4 kBiz{0.70f, 0.48f, 0.96f, 1.0f};
inline constexpr glm::vec4 kTipBack{0.10f, 0.12f, 0.20f, 0.94f};
inline constexpr glm::vec4 kDisabled{0.62f, 0.63f, 0.68f, 1.0f};

// ---- Shapes ---------------------------------------------------------------------------------
inline constexpr float kRadiusSmall = 14.0f;
inline constexpr float kRadiusButton = 30.0f;
inline constexpr float kRadiusPanel = 40.0f;
inline constexpr float kHeaderHeight = 124.0f;

// ---- Type -----------------------------------------------------------------------------------
// The display face is narrow and bold; its sizes are a little larger than a book face's.
inline constexpr int kFontSmall = 32;
inline constexpr int kFontBody = 40;
inline constexpr int kFontButton = 46;
inline constexpr int kFontTitle = 58;
inline constexpr int kFontHuge = 80;

// ---- Screen layout --------------------------------------------------------------------------
// The main screen frames the scene: the currency bar across the top, the dock (pot, Collect,
// feature buttons) across the bottom, small side buttons down the edges. The camera keeps
// the battle between them, and world-anchored cards stay inside the safe area.
inline constexpr float kTopBarHeight = 136.0f;
inline constexpr float kDockHeight = 300.0f;
inline constexpr float kSideColumn = 118.0f;  // width of the side-button columns
inline constexpr float kSafeMargin = 10.0f;
// World-switch buttons stand just under the bar at both edges; cards in the world keep below them.
inline constexpr float kWorldButtonSize = 96.0f;
// Cards in the world stay below the world buttons. The flying reward keeps to the lane
// between those buttons, so a tap aimed at a card or the dock never lands on it.
inline constexpr float kCardsTop = kTopBarHeight + 8.0f + kWorldButtonSize + kSafeMargin;
inline constexpr float kFlyLaneTop = kTopBarHeight + 4.0f;
inline constexpr float kFlyLaneHeight = kCardsTop - kFlyLaneTop;
inline constexpr float kFlyBubbleSize = 100.0f;  // the reward's round tap target
inline constexpr float kFlyObjectHeight = kFlyLaneHeight - 6.0f;  // the disc and its string
inline constexpr float kFloorPanelHeight = 300.0f;
inline constexpr float kUnlockPanelHeight = 250.0f;

// ---- Touch targets --------------------------------------------------------------------------
inline constexpr float kTouchMin = 112.0f;
inline constexpr glm::vec2 kButtonSize{420.0f, 128.0f};
inline constexpr glm::vec2 kCloseSize{112.0f, 112.0f};
inline constexpr float kDialogWidth = 640.0f;
inline constexpr float kMargin = 32.0f;

// ---- Buttons --------------------------------------------------------------------------------
// Close is a round icon button for a dialog's header; Chip a small dark button on the world.
// Every Ad button carries the ad mark.
enum class ButtonLook { Primary, Secondary, Ad, Close, Chip };

struct ButtonStyle {
    glm::vec4 fill;
    glm::vec4 text;
    float radius;
    glm::vec2 size;
    int fontSize;
};
const ButtonStyle& Look(ButtonLook look);

// ---- Icons ----------------------------------------------------------------------------------
// The icon glyphs (platform/ui/Icons.h) the kit places.
inline constexpr float kIconScale = 0.62f;  // icon glyph size per box height

// "#RRGGBBAA", the colour form templates read.
std::string Hex(const glm::vec4& c);

}  // namespace UiStyle
