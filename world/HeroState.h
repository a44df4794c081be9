#pragma once
// The states of a hero (its state machine's enumeration).

#include <cstdint>
#include <string>

enum class HeroState : int32_t {
    None = 0,
    Idle = 1,
    Move = 2,
    Equip = 3,
    Battle = 4,
    Death = 5,
};

// The member name ("Idle"); the state machine finds handlers by it.
std::string HeroStateName(HeroState state);
