#pragma once
// A row of the vault table (refdata/vault): one permanent bonus, its unlock price in
// diamonds and its texts. Loaded only when the game switches the vault on.

#include <string>

#include "features/vault/VaultType.h"
#include "framework/RefBase.h"

class RefVault : public RefBase {
public:
    static inline RefTable<int, RefVault> cacheMap{"RefVault"};
    // Logs "error RefVault key:<index>" when the row is missing.
    static const RefVault* GetRef(int index) { return cacheMap.GetRef(index); }
    // The first row of that kind in table order, or null.
    static const RefVault* GetRefByVaultType(VaultType type);

    std::string GetFirstKeyName() const override { return "Index"; }
    void LoadByLine(const RefCellMap& _value, int _line) override;

    int Index = 0;
    double Cost = 0.0;
    ::VaultType VaultType = ::VaultType::TipChance;
    std::string IconStr;
    std::string Title;
    std::string Desc;
    std::string EffectDesc;
};
