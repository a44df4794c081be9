/*
 * Builds one entry per table row and finds entries by kind. IsEnabled is raised only after the
 * list is full.
 */
#include "features/vault/VaultMgr.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/Log.h"

VaultMgr::~VaultMgr() { IsEnabled = false; }

void VaultMgr::Init() {
    std::vector<const RefVault*> rows;
    for (const auto& e : RefVault::cacheMap) rows.push_back(e.row.get());
    // Stable, so rows with equal Index keep their table order.
    std::stable_sort(rows.begin(), rows.end(), [](const RefVault* a, const RefVault* b) { return a->Index < b->Index; });
    // Old entries must go first, because their destructors unregister the keys the new ones
    // register.
    mInfoList.clear();
    for (const RefVault* row : rows) mInfoList.push_back(std::make_unique<VaultInfo>(*row));
    platform::Log::Info(fmt::format("VaultMgr Init entries:{0}", mInfoList.size()));
    IsEnabled = true;
}

VaultInfo* VaultMgr::VaultOfType(VaultType type) const {
    for (const auto& info : mInfoList)
        if (info->mVaultType() == type) return info.get();
    return nullptr;
}
