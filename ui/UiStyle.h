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
inline constexpr glm::vec4 kBackdrop{0.05f, 0.07f, 0.12f, 0.62f};  // dims the game behind a dialog
inline constexpr glm::vec4 kPanel{0.98f, 0.96f, 0.91f, 1.0f};      // dialog body, warm paper
inline constexpr glm::vec4 kPanelHeader{0.24f, 0.36f, 0.62f, 1.0f};
inline constexpr glm::vec4 kPanelRow{0.36f, 0.45f, 0.62f, 0.14f};  // a tappable row on a dialog body
inline constexpr glm::vec4 kBar{0.11f, 0.14f, 0.22f, 0.86f};      // currency bar, chips
inline constexpr glm::vec4 kTextDark{0.16f, 0.17f, 0.22f, 1.0f};
inline constexpr glm::vec4 kTextLight{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 kTextMuted{0.45f, 0.47f, 0.53f, 1.0f};
inline constexpr glm::vec4 kPrimary{0.20f, 0.68f, 0.38f, 1.0f};   // the main action
inline constexpr glm::vec4 kSecondary{0.36f, 0.45f, 0.62f, 1.0f};
inline constexpr glm::vec4 kAd{0.93f, 0.55f, 0.14f, 1.0f};        // watch-an-ad actions
inline constexpr glm::vec4 kDanger{0.86f, 0.27f, 0.24f, 1.0f};
inline constexpr glm::vec4 kCoin{0.99f, 0.78f, 0.16f, 1.0f};
inline constexpr glm::vec4 kDiamond{0.35f, 0.83f, 0.96f, 1.0f};
inline constexpr glm::vec4 kBiz{0.68f, 0.48f, 0.93f, 1.0f};
inline constexpr glm::vec4 kTipBack{0.10f, 0.12f, 0.18f, 0.92f};

// ---- Shapes ---------------------------------------------------------------------------------
inline constexpr float kRadiusSmall = 12.0f;
inline constexpr float kRadiusButton = 26.0f;
inline constexpr float kRadiusPanel = 36.0f;

// ---- Type -----------------------------------------------------------------------------------
inline constexpr int kFontSmall = 30;
inline constexpr int kFontBody = 36;
inline constexpr int kFontButton = 40;
inline constexpr int kFontTitle = 52;
inline constexpr int kFontHuge = 72;

// ---- Touch targets --------------------------------------------------------------------------
inline constexpr float kTouchMin = 112.0f;
inline constexpr glm::vec2 kButtonSize{420.0f, 128.0f};
inline constexpr glm::vec2 kCloseSize{112.0f, 112.0f};
inline constexpr float kDialogWidth = 640.0f;
inline constexpr float kMargin = 32.0f;

// ---- Buttons --------------------------------------------------------------------------------
enum class ButtonLook { Primary, Secondary, Ad, Close, Chip };

struct ButtonStyle {
    glm::vec4 fill;
    glm::vec4 text;
    float radius;
    glm::vec2 size;
    int fontSize;
};
const ButtonStyle& Look(ButtonLook look);

// "#RRGGBBAA", the colour form templates read.
std::string Hex(const glm::vec4& c);

}  // namespace UiStyle
