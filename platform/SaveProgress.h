#pragma once
// Whether a set of save entries holds a game in progress, and how far it got. One rule for
// every place that asks: the new-game decision at start, the store choosing a backup to
// restore, and the backup rotation deciding what it may push out.
//
// Progress: any balance or lifetime total above 0 (coins, diamonds, biz), a factory other
// than the first unlocked, any factory levelled or holding a pot, any floor levelled or
// waiting to open. How far: seconds played and coins earned over the game.

#include <map>
#include <string>

#include "platform/PrefsStore.h"

namespace platform {

struct SaveProgress {
    bool any = false;
    double playSeconds = 0.0;
    double coinsEarned = 0.0;

    // Less play time, or the same play time and fewer coins earned. Play time never goes back
    // in play, while a prestige may lower the coin totals; so play time decides first.
    bool LessThan(const SaveProgress& other) const {
        if (playSeconds != other.playSeconds) return playSeconds < other.playSeconds;
        return coinsEarned < other.coinsEarned;
    }
};

SaveProgress ProgressOf(const std::map<std::string, PrefValue>& entries);

}  // namespace platform
