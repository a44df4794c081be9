/*
 * One stored integer carries the setting; the constructor resets any value other than 1, 10 or
 * kMax to 1 before the other methods read it.
 */
#include "screens/LevelsPerTap.h"

#include "framework/CfgKeys.h"
#include "framework/Util.h"
#include "platform/Log.h"

LevelsPerTap::LevelsPerTap() : mKey(std::make_unique<IntCfgKey>("Global_UpgradeBulk", 1)) {
    const int stored = mKey->Val();
    if (stored != 1 && stored != 10 && stored != kMax) {
        platform::Log::Warning("Global_UpgradeBulk " + std::to_string(stored) + " is not 1, 10 or Max: buying 1");
        mKey->SetVal(1);
    }
}

LevelsPerTap::~LevelsPerTap() = default;

int LevelsPerTap::Wanted() const { return mKey->Val(); }

void LevelsPerTap::Next() {
    const int v = mKey->Val();
    // After 10 comes kMax, stored as 0, and 0 takes the last branch back to 1.
    mKey->SetVal(v == 1 ? 10 : v == 10 ? kMax : 1);
}

std::string LevelsPerTap::Caption() const {
    const int v = mKey->Val();
    if (v == kMax) return "Max";  // a term: the label shows it in the player's language
    return Util::MultiplierText(v);
}
