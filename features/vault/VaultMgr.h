#pragma once
// The vault: one VaultInfo per row of the vault table, in Index order. Other folders read
// its effects only through the seams its feature installs (features/vault/VaultFeature.h),
// which test IsEnabled first: the game's start-up creates the vault only when the tuning
// switch GameTuning::mEnableVault is on, so as shipped every vault effect is off.

#include <memory>
#include <vector>

#include "framework/EnabledFlag.h"
#include "features/vault/VaultInfo.h"
#include "framework/KxSingleton.h"
#include "framework/StateVal.h"

class VaultMgr : public LogicSingleton<VaultMgr> {
public:
    static constexpr const char* kTypeName = "VaultMgr";
    static inline EnabledFlag<VaultMgr> IsEnabled;

    ~VaultMgr() override;
    // One entry per loaded row in ascending Index, then IsEnabled. Clear does nothing.
    void Init() override;
    void Clear() {}

    // The first entry of that kind, or null.
    VaultInfo* VaultOfType(VaultType type) const;
    int mItemCount() const { return static_cast<int>(mInfoList.size()); }

    std::vector<std::unique_ptr<VaultInfo>> mInfoList;
    // The tip bonuses, looked up once (nothing reads them in this game).
    CachedVal<VaultInfo*> TipChance{[this] { return VaultOfType(VaultType::TipChance); }};
    CachedVal<VaultInfo*> TipMulti{[this] { return VaultOfType(VaultType::TipMulti); }};

private:
    friend class LogicSingleton<VaultMgr>;
    VaultMgr() = default;
};
