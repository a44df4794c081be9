#pragma once
// The kinds of balance CoinMgr keeps; values are stored and sent in events, keep them.

#include <cstdint>
#include <string>

enum class CurrencyType : int32_t {
    Coin = 0,
    Diamond = 1,
    Biz = 2,
    Prestige = 3,
    A = 4,
    B = 5,
    C = 6,
    D = 7,
};

// Member name ("Prestige"); the number as text for a value outside the list.
std::string CurrencyTypeName(CurrencyType type);
