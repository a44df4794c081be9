/*
 * Answers the questions of the offline earnings and the flying gifts from the vault. One object
 * serves both seams and looks the entry up on each call, so a new unlock or level counts at once.
 */
#include "features/vault/VaultFeature.h"

#include <optional>

#include "economy/OfflineBonuses.h"
#include "features/vault/VaultMgr.h"
#include "screens/GiftBonuses.h"

namespace {
// The entry of a kind when the vault runs and it is unlocked.
VaultInfo* Unlocked(VaultType type) {
    // Tested before Instance(), so the manager is not asked for while the vault is off.
    if (!VaultMgr::IsEnabled) return nullptr;
    VaultInfo* info = VaultMgr::Instance()->VaultOfType(type);
    return info && info->mIsUnlocked() ? info : nullptr;
}

std::optional<float> FactorOf(VaultType type) {
    if (VaultInfo* info = Unlocked(type)) return info->mEffectVal();
    return std::nullopt;
}

class VaultReaders : public OfflineBonuses, public GiftBonuses {
public:
    std::optional<float> OfflineTimeMulti() const override { return FactorOf(VaultType::OfflineTimeMulti); }
    std::optional<float> OfflineValMulti() const override { return FactorOf(VaultType::OfflineValMulti); }
    std::optional<float> GiftValueMulti() const override { return FactorOf(VaultType::GiftValueMulti); }
    bool GiftCarriesDiamonds() override {
        VaultInfo* info = Unlocked(VaultType::GiftDiamondChance);
        return info && info->mIsSuccessByChance();
    }
};
// Lives as long as the program, because the seams are given its address.
VaultReaders gReaders;
}  // namespace

void InstallVault() {
    Seam<OfflineBonuses>::Install(&gReaders);
    Seam<GiftBonuses>::Install(&gReaders);
}
