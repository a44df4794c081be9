/*
 * Turns a hero state into the text that begins its handlers' names, with "None" for values outside
 * the enumeration.
 */
#include "world/HeroState.h"

std::string HeroStateName(HeroState state) {
    switch (state) {
        case HeroState::None: return "None";
        case HeroState::Idle: return "Idle";
        case HeroState::Move: return "Move";
        case HeroState::Equip: return "Equip";
        case HeroState::Battle: return "Battle";
        case HeroState::Death: return "Death";
    }
    return "None";
}
