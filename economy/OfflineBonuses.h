#pragma once
// The permanent bonuses that change offline earnings, installed at start-up by the feature
// that owns them (the vault, features/vault). Each answer is nothing unless that feature runs
// and the bonus is unlocked, so the neutral form (and a game without the vault) pays the
// tuning's cap and share unchanged.

#include <optional>

#include "framework/Seam.h"

class OfflineBonuses {
public:
    virtual ~OfflineBonuses() = default;
    // Factor on the longest paid time away (the result is truncated to whole seconds).
    virtual std::optional<float> OfflineTimeMulti() const { return std::nullopt; }
    // Factor on the share of the base income paid for the time away.
    virtual std::optional<float> OfflineValMulti() const { return std::nullopt; }
};
inline const bool kOfflineBonusesSeam = SeamRegistry::Declare<OfflineBonuses>("OfflineBonuses");
