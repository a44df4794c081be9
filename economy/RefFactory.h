#pragma once
// One row of the factory table (Refdata/Factory): a world, its template and its unlock cost.

#include <array>
#include <cstdint>
#include <string>

#include "framework/RefBase.h"

enum class FactoryType : int32_t {
    A = 1,
    B = 2,
    C = 3,
};

inline constexpr std::array<RefEnumMember, 3> kFactoryTypeNames{{{"A", 1}, {"B", 2}, {"C", 3}}};

class RefFactory : public RefBase {
public:
    static inline RefTable<int, RefFactory> cacheMap{"RefFactory"};
    // The row, or null after "error RefMap key:<id>".
    static const RefFactory* GetRef(int facID);

    std::string GetFirstKeyName() const override { return "Index"; }
    void LoadByLine(const RefCellMap& _value, int _line) override;

    int32_t Index = 0;          // factory id, consecutive from 1
    std::string PrefabName;     // template under "Factory/"
    FactoryType mFactoryType = FactoryType::A;
    float UnlockCost = 0.0f;    // coins; also the base of the level-up cost
};
