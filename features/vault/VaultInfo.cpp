/*
 * Keeps one permanent bonus: whether it is unlocked, its level, and the number that level gives.
 * Unlock and Upgrade each follow the same path: check, take the diamonds, store the new state,
 * then broadcast the change. The state lives in two stored keys, so the level and effect are read
 * from them on each call and not cached. EffectOf holds the formulas, and the other effect methods
 * build on it.
 */
#include "features/vault/VaultInfo.h"

#include <cmath>

#include <fmt/format.h>

#include "economy/CoinMgr.h"
#include "features/FeatureEvents.h"
#include "framework/EventManager.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace {
// Counts as no diamonds while CoinMgr is not enabled, so anything with a price above zero is
// refused.
double Diamonds() { return CoinMgr::IsEnabled ? CoinMgr::Instance()->mDiamond() : 0.0; }

// A float with seven significant digits, trailing zeros dropped ("12", "1.05", "105").
std::string FloatText(float v) { return fmt::format("{:.7g}", v); }
}  // namespace

// Key names are built from the bonus kind, so two entries of the same kind would share them. The
// row is held by reference and must outlive this object.
VaultInfo::VaultInfo(const RefVault& ref) : mRefVault(ref) {
    const std::string base = "Vault_" + ToString(ref.VaultType);
    mKeyUnlocked = std::make_unique<BoolCfgKey>(base + "_Unlocked", false);
    mKeyLevel = std::make_unique<IntCfgKey>(base + "_Level", 0);
    const int stored = mKeyLevel->Val();
    // Brings the level into range before anything uses it: a stored -3 becomes 0 and a stored 14
    // becomes 10. The corrected value is written back to the key.
    if (stored < 0 || stored > kMaxLevel) {
        const int level = stored < 0 ? 0 : kMaxLevel;
        platform::Log::Warning("VaultInfo " + mKeyLevel->Key() + ": stored level " + std::to_string(stored) +
                               " is outside 0.." + std::to_string(kMaxLevel) + "; using " + std::to_string(level));
        mKeyLevel->SetVal(level);
    }
}

// The body runs before the members are destroyed, so both key objects can still give their names.
VaultInfo::~VaultInfo() {
    CfgPublicData::Unregister(mKeyUnlocked->Key());
    CfgPublicData::Unregister(mKeyLevel->Key());
}

CheckResult VaultInfo::mCanUnlock() const {
    if (mIsUnlocked()) return CheckResult::BuildFail(CheckStatus::Fail_Unlocked);
    const double cost = mUnlockCost();
    // The finite test has to come before the balance test: comparing with NaN is false, so a NaN
    // price would otherwise pass as affordable.
    if (!std::isfinite(cost) || cost < 0.0) return CheckResult::BuildFail(CheckStatus::Fail);
    if (Diamonds() < cost) return CheckResult::BuildFail(CheckStatus::Fail_DiamondNotEnough);
    return CheckResult::DefaultSuccess;
}

void VaultInfo::Unlock() {
    // An unlocked bonus fails this check, so a second call takes no diamonds.
    if (!mCanUnlock().mSuccess) return;
    CoinMgr::Instance()->AddDiamond(-mUnlockCost());
    OnUnlocked();
}

// Stores the state without charging. Level 1 makes the first upgrade cost 10 diamonds, and both
// keys are set before listeners hear of the change.
void VaultInfo::OnUnlocked() {
    mKeyUnlocked->SetVal(true);
    mKeyLevel->SetVal(1);
    Broadcast();
}

CheckResult VaultInfo::mCanUpgrade() const {
    if (!mIsUnlocked()) return CheckResult::BuildFail(CheckStatus::Fail_Locked);
    if (mLevel() >= kMaxLevel) return CheckResult::BuildFail(CheckStatus::Fail_MAX);
    if (Diamonds() < mUpgradeCost()) return CheckResult::BuildFail(CheckStatus::Fail_DiamondNotEnough);
    return CheckResult::DefaultSuccess;
}

void VaultInfo::Upgrade() {
    if (!mCanUpgrade().mSuccess) return;
    // Must run before OnUpgrade, because the price depends on the level: going from 3 to 4 costs
    // 30. Climbing from 1 to 10 costs 10 + 20 + ... + 90 = 450 diamonds.
    CoinMgr::Instance()->AddDiamond(-mUpgradeCost());  // the price of the level being left
    OnUpgrade();
}

void VaultInfo::OnUpgrade() {
    mKeyLevel->SetVal(mLevel() + 1);
    Broadcast();
}

void VaultInfo::Broadcast() const { EventManager::Broadcast(LGEventVaultChange(mVaultType())); }

float VaultInfo::EffectOf(VaultType type, int level) {
    // Level 0 shows the level-1 values, except the gift diamond chance.
    const float l = static_cast<float>(level);
    // l1 lifts level 0 to 1. TipChance thus gives 0.12 at both levels 0 and 1, while
    // GiftDiamondChance, which uses l, gives 0.1 and then 0.12.
    const float l1 = static_cast<float>(level < 1 ? 1 : level);
    switch (type) {
        case VaultType::TipChance: return 0.02f * l1 + 0.1f;
        case VaultType::BoostMulti: return 0.1f * l1 + 1.0f;
        case VaultType::GiftDiamondChance: return 0.02f * l + 0.1f;
        case VaultType::OfflineTimeMulti: return 0.1f * l1 + 1.2f;
        case VaultType::SpeedUpOrderTime: return 0.1f * l1 + 2.3f;
        case VaultType::ExtendBoostTime: return 0.1f * l1 + 1.0f;
        case VaultType::TipMulti: return 0.1f * l1 + 1.1f;
        case VaultType::OfflineValMulti: return 0.1f * l1 + 1.1f;
        case VaultType::WalkSpeedMulti: return 0.05f * l1 + 1.0f;
        case VaultType::GiftValueMulti: return 0.1f * l1 + 1.1f;
        case VaultType::StartingCoinMulti: return 10.0f * l1 + 90.0f;
    }
    return 0.0f;
}

float VaultInfo::mEffectShowVal() const { return EffectOf(mVaultType(), mLevel()); }

// The neutral value depends on how the number is used: a chance of 0 never hits, and a factor of 1
// changes nothing.
float VaultInfo::mEffectVal() const {
    if (mIsUnlocked()) return mEffectShowVal();
    const VaultType t = mVaultType();
    return t == VaultType::TipChance || t == VaultType::GiftDiamondChance ? 0.0f : 1.0f;
}

bool VaultInfo::mIsSuccessByChance() const {
    if (!mIsUnlocked()) return false;
    // Random::Value() is [0, 1]; a draw of exactly 1 is never below a chance of at most 1.
    return platform::Random::Value() < mEffectVal();
}

std::string VaultInfo::mEffectValDesc() const {
    const VaultType t = mVaultType();
    // WalkSpeedMulti is a factor but is shown as a percentage of normal speed: 1.05 at level 1
    // reads "105%".
    if (t == VaultType::TipChance || t == VaultType::GiftDiamondChance || t == VaultType::WalkSpeedMulti)
        return FloatText(mEffectShowVal() * 100.0f) + "%";
    // Accepts the numeric range of VaultType, 0 to 10; a kind added after StartingCoinMulti needs
    // this bound raised, or its text stays empty.
    if (static_cast<int>(t) >= 0 && static_cast<int>(t) <= 10) return FloatText(mEffectShowVal());
    return "";
}
