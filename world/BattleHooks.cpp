/*
 * Holds the single hook set that the battle code shares.
 */
#include "world/BattleHooks.h"

BattleHooks& BattleHooks::Get() {
    static BattleHooks hooks;
    return hooks;
}
