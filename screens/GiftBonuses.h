#pragma once
// The permanent bonuses of the flying gifts, installed at start-up by the feature that owns
// them (the vault, features/vault). Neutral unless that feature runs and the bonus is
// unlocked: the gift's value unchanged, and no diamonds.

#include <optional>

#include "framework/Seam.h"

class GiftBonuses {
public:
    virtual ~GiftBonuses() = default;
    // Factor on the coins a gift offers.
    virtual std::optional<float> GiftValueMulti() const { return std::nullopt; }
    // Draws whether this gift also carries diamonds (no draw while the bonus is off).
    virtual bool GiftCarriesDiamonds() { return false; }
};
inline const bool kGiftBonusesSeam = SeamRegistry::Declare<GiftBonuses>("GiftBonuses");
