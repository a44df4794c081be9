/*
 * Fills a vault row from one table line and finds a row by its kind with a linear scan, where the
 * first match in table order wins.
 */
#include "features/vault/RefVault.h"

const RefVault* RefVault::GetRefByVaultType(::VaultType type) {
    for (const auto& e : cacheMap)
        if (e.row->VaultType == type) return e.row.get();
    return nullptr;
}

void RefVault::LoadByLine(const RefCellMap& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    Index = GetInt("Index");
    Cost = GetDouble("Cost");
    VaultType = GetEnum<::VaultType>("VaultType", kVaultTypeNames);
    IconStr = GetString("IconStr");
    Title = GetString("Title");
    Desc = GetString("Desc");
    EffectDesc = GetString("EffectDesc");
}
