#include "features/upgrades/RefUpgrade.h"

#include <array>
#include <optional>

#include "framework/RefNumber.h"

namespace {
constexpr std::array<RefEnumMember, 2> kUpgradeTypeNames{{{"Common", 0}, {"Epic", 1}}};
constexpr std::array<RefEnumMember, 8> kProfitTypeNames{{
    {"ConveyorSpeed", 0},
    {"ProductPrice", 1},
    {"Revenue", 2},
    {"GoldProduct", 3},
    {"AutoCollectTime", 4},
    {"BoostTime", 5},
    {"ResearchCost", 6},
    {"FreeCash", 7},
}};

// The member named by the cell (any letter case) or given by its number; an empty cell is the
// first member, as for every enumeration column; nothing otherwise.
template <size_t N>
std::optional<int> Member(const std::string& cell, const std::array<RefEnumMember, N>& names) {
    if (cell.empty()) return names[0].value;
    for (const RefEnumMember& m : names)
        if (RefNumber::EqualsIgnoreCase(cell, m.name)) return m.value;
    if (std::optional<int> number = RefNumber::ParseInt32(cell))
        for (const RefEnumMember& m : names)
            if (m.value == *number) return m.value;
    return std::nullopt;
}
}  // namespace

std::string UpgradeTypeName(UpgradeType type) {
    switch (type) {
        case UpgradeType::Common: return "Common";
        case UpgradeType::Epic: return "Epic";
    }
    return std::to_string(static_cast<int32_t>(type));
}

void RefUpgrade::LoadByLine(const RefCellMap& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    Index = GetInt("Index");
    FactoryID = GetInt("FactoryID");
    Name = GetString("Name");
    IconStr = GetString("IconStr");
    Desc = GetString("Desc");
    BaseCost = GetInt("BaseCost");
    Profit = GetFloat("Profit");
    Max = GetInt("Max");
    GrindRate = GetFloat("GrindRate");
    // The two kinds are read here rather than through GetEnum, which would stop the whole
    // table at one bad cell: one unusable row must not take the other upgrades with it.
    const std::string upgradeCell = GetString("UpgradeType");
    if (std::optional<int> v = Member(upgradeCell, kUpgradeTypeNames)) {
        UpgradeType = static_cast<::UpgradeType>(*v);
    } else {
        LogCellError(cacheMap.RefName(), _line, "UpgradeType", upgradeCell);
        mUsable = false;
    }
    const std::string profitCell = GetString("ProfitType");
    if (std::optional<int> v = Member(profitCell, kProfitTypeNames)) {
        ProfitType = static_cast<::ProfitType>(*v);
    } else {
        LogCellError(cacheMap.RefName(), _line, "ProfitType", profitCell);
        mUsable = false;
    }
    if (Max < 0) {
        LogCellError(cacheMap.RefName(), _line, "Max", std::to_string(Max));
        Max = 0;
    }
}
