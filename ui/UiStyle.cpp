/*
 * Serves button looks from constants built on first use, so the returned references stay valid
 * while the program runs, and turns colours into hex text.
 */
#include "ui/UiStyle.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace UiStyle {

const ButtonStyle& Look(ButtonLook look) {
    static const ButtonStyle kPrimaryLook{kPrimary, kTextLight, kRadiusButton, kButtonSize, kFontButton};
    static const ButtonStyle kSecondaryLook{kSecondary, kTextLight, kRadiusButton, kButtonSize, kFontButton};
    static const ButtonStyle kAdLook{kAd, kTextLight, kRadiusButton, kButtonSize, kFontButton};
    static const ButtonStyle kCloseLook{{0.05f, 0.08f, 0.25f, 0.35f}, kTextLight, kCloseSize.x * 0.5f, kCloseSize,
                                        kFontTitle};
    static const ButtonStyle kChipLook{kBar, kTextLight, kRadiusButton, {kTouchMin * 1.5f, kTouchMin}, kFontSmall};
    switch (look) {
        case ButtonLook::Primary: return kPrimaryLook;
        case ButtonLook::Secondary: return kSecondaryLook;
        case ButtonLook::Ad: return kAdLook;
        case ButtonLook::Close: return kCloseLook;
        case ButtonLook::Chip: return kChipLook;
    }
    // Reached only by a value cast to ButtonLook from outside the enum.
    return kPrimaryLook;
}

std::string Hex(const glm::vec4& c) {
    // Clamping keeps each channel to two hex digits. Rounding is to the nearest step: 0.66 becomes
    // 168.3, then 168, printed as A8.
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return fmt::format("#{:02X}{:02X}{:02X}{:02X}", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

}  // namespace UiStyle
