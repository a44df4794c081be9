#pragma once
// Minimal rows of the feature tables that the start-up loads before the feature managers
// exist. Each keeps its table's columns as plain fields; enumeration columns are kept as
// their member names until the owning feature brings its enumeration (and replaces the row).

#include <string>

#include "framework/RefBase.h"

class RefShop : public RefBase {
public:
    static inline RefTable<int, RefShop> cacheMap{"RefShop"};
    static const RefShop* GetRef(int itemId) { return cacheMap.GetRef(itemId); }
    std::string GetFirstKeyName() const override { return "ItemId"; }
    void LoadByLine(const RefCellMap& _value, int _line) override;

    int ItemId = 0;
    std::string CostType;
    std::string RewardType;
    int Cost = 0;
    std::string CostParam;
    int Value = 0;
    std::string ValueParam;
    std::string IconStr;
    std::string Desc;
};

class RefSpin : public RefBase {
public:
    static inline RefTable<int, RefSpin> cacheMap{"RefSpin"};
    static const RefSpin* GetRef(int index) { return cacheMap.GetRef(index); }
    std::string GetFirstKeyName() const override { return "Index"; }
    void LoadByLine(const RefCellMap& _value, int _line) override;

    int Index = 0;
    std::string RewardType;
    int Value = 0;
    int Probability = 0;
};

