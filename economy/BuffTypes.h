#pragma once
// Buff kinds and the kinds of permanent bonus the upgrades answer for.

#include <cstdint>
#include <string>

enum class BuffType : int32_t {
    Profit_2 = 0,
    Profit_5 = 1,
};

enum class ProfitType : int32_t {
    ConveyorSpeed = 0,
    ProductPrice = 1,
    Revenue = 2,
    GoldProduct = 3,
    AutoCollectTime = 4,
    BoostTime = 5,
    ResearchCost = 6,
    FreeCash = 7,
};

// Member names, used in store keys ("Buff_Profit_2_EndTime") and log lines.
std::string BuffTypeName(BuffType type);
std::string ProfitTypeName(ProfitType type);
