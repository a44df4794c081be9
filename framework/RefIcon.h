#pragma once
// The icon table (refdata/icon): which picture stands for each currency and for adverts.

#include <array>
#include <map>
#include <string>

#include "framework/RefBase.h"

enum class RefIconType {
    Icon_Coin = 0,
    Icon_Diamond = 1,
    Icon_Silver = 2,
    Icon_BizCoin = 3,
    Icon_Prestige = 4,
    Icon_AD = 5,
    Icon_Unknown = 6,
};

inline constexpr std::array<RefEnumMember, 7> kRefIconTypeNames{{
    {"Icon_Coin", 0},
    {"Icon_Diamond", 1},
    {"Icon_Silver", 2},
    {"Icon_BizCoin", 3},
    {"Icon_Prestige", 4},
    {"Icon_AD", 5},
    {"Icon_Unknown", 6},
}};

class RefIcon : public RefBase {
public:
    static inline RefTable<int, RefIcon> cacheMap{"RefIcon"};
    static const RefIcon* GetRef(int index) { return cacheMap.GetRef(index); }

    // The first loaded row of that kind, remembered once found; null (quietly) when none.
    static const RefIcon* GetRefByType(::RefIconType iconType);
    // The project picture of the first row of that kind ("" when the table has none): the
    // currency sprites (coin, diamond, ...).
    static std::string SpriteOf(::RefIconType iconType);
    // Forgets the remembered rows (tests that reload the table).
    static void ClearTypeCache() { type2Icons.clear(); }

    std::string GetFirstKeyName() const override { return "Index"; }
    void LoadByLine(const RefCellMap& _value, int _line) override;

    // The picture's resource path; the game-state layer loads it as the row's ProjectIcon.
    std::string ProjectIconPath() const { return "RefTextures/" + IconStr; }

    int Index = 0;
    ::RefIconType RefIconType = ::RefIconType::Icon_Coin;  // the field keeps its column's name
    std::string IconStr;

private:
    static inline std::map<::RefIconType, const RefIcon*> type2Icons;
};
