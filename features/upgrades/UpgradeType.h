#pragma once
// The two kinds of upgrade: Common ones are bought with coins, one set per factory; Epic ones
// with diamonds, shared by every factory.

#include <cstdint>
#include <string>

enum class UpgradeType : int32_t {
    Common = 0,
    Epic = 1,
};

std::string UpgradeTypeName(UpgradeType type);
