#include "features/upgrades/UpgradeInfo.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "economy/CoinMgr.h"
#include "economy/FactoryMgr.h"
#include "features/upgrades/RefUpgrade.h"
#include "features/upgrades/UpgradeMgr.h"
#include "framework/CfgKeys.h"
#include "framework/Util.h"
#include "platform/Log.h"

UpgradeInfo::UpgradeInfo(const RefUpgrade& ref) : mRefUpgrade(&ref) {
    mLevel = std::make_unique<IntCfgKey>(fmt::format("Upgrade_{0}_LV", ref.Index), 0);
    const int stored = mLevel->Val();
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires. With
    // Max 10, a stored 12 becomes 10 and a stored -3 becomes 0.
    const int kept = std::clamp(stored, 0, std::max(ref.Max, 0));
    if (kept != stored) {
        platform::Log::Error(fmt::format("{0}: stored level {1} is outside 0..{2}; set to {3}", mLevel->Key(), stored,
                                         ref.Max, kept));
        mLevel->SetVal(kept);
    }
}

// Defined here because the header only forward-declares IntCfgKey, and unique_ptr needs the
// complete type to delete it.
UpgradeInfo::~UpgradeInfo() = default;

int UpgradeInfo::Level() const { return mLevel->Val(); }

bool UpgradeInfo::IsMax() const { return Level() >= mRefUpgrade->Max; }

float UpgradeInfo::LvProgress() const {
    // Avoids dividing by zero and agrees with IsMax, which is already true at level 0 here.
    if (mRefUpgrade->Max <= 0) return 1.0f;
    return static_cast<float>(Level()) / static_cast<float>(mRefUpgrade->Max);
}

float UpgradeInfo::Profit() const { return mRefUpgrade->Profit * static_cast<float>(Level()); }

double UpgradeInfo::RawCost() const {
    const RefUpgrade& r = *mRefUpgrade;
    const int level = Level();
    switch (r.UpgradeType) {
        // Linear growth: BaseCost 50 and GrindRate 25 at level 3 give 50 + 25 x 3 = 125.
        case UpgradeType::Epic: {
            // Single precision, as the table's designers tuned it.
            const float price = static_cast<float>(r.BaseCost) + r.GrindRate * static_cast<float>(level);
            return static_cast<double>(price);
        }
        case UpgradeType::Common: {
            // The current factory decides both the discount and the factor 10^(10 x fac - 10),
            // which is 1 for factory 1 and 10^10 for factory 2.
            const int fac = FactoryMgr::Instance().CurFacID();
            const float discount =
                UpgradeMgr::HasInstance() ? UpgradeMgr::Instance()->GetProfit(ProfitType::ResearchCost, fac) : 0.0f;
            // 10^trunc(x) x (1 + frac(x)) follows 10^x piecewise linearly: a tenfold jump each
            // time x passes a whole number, linear growth in between.
            const float x = (static_cast<float>(level + 1) * 0.43f * r.GrindRate) * 2.0f;
            // At level 4 with GrindRate 0.5, x is 5 x 0.43 x 0.5 x 2 = 2.15, so the factor is 100
            // x 1.15 = 115. BaseCost 10 in factory 1 without discount then costs about 1150.
            const float whole = std::trunc(x);
            const float frac = std::fmod(x, 1.0f);
            return std::pow(10.0, static_cast<double>(whole)) * std::pow(10.0, 10.0 * fac - 10.0) *
                   static_cast<double>(r.BaseCost) * (static_cast<double>(frac) + 1.0) *
                   (1.0 - static_cast<double>(discount));
        }
    }
    return 0.0;
}

bool UpgradeInfo::PriceBroken() const {
    // A finished upgrade has no next price, so nothing is computed or reported for it.
    if (IsMax()) return false;
    const double cost = RawCost();
    if (std::isfinite(cost)) return false;
    // Price queries repeat, so the flag limits the log to one entry per object; it is mutable
    // because this method is const.
    if (!mReportedPrice) {
        mReportedPrice = true;
        platform::Log::Error(fmt::format(
            "RefUpgrade line {0} (Index {1}): the price of level {2} is not a number (BaseCost {3}, GrindRate {4}); "
            "the upgrade stops at level {5}",
            mRefUpgrade->line, mRefUpgrade->Index, Level() + 1, mRefUpgrade->BaseCost,
            Util::NumberText(mRefUpgrade->GrindRate), Level()));
    }
    return true;
}

double UpgradeInfo::UpCost() const {
    // Never shown as "inf" or "NaN": CanUpgrade refuses such a level.
    return PriceBroken() ? std::numeric_limits<double>::max() : RawCost();
}

CheckResult UpgradeInfo::CanUpgrade() const {
    // A broken price gives the same result as the highest level, so callers need no separate case
    // for it.
    if (IsMax() || PriceBroken()) return CheckResult::BuildFail(CheckStatus::Fail_MAX);
    if (!CoinMgr::IsEnabled) return CheckResult::DefaultFail;
    CoinMgr& coins = *CoinMgr::Instance();
    switch (mRefUpgrade->UpgradeType) {
        case UpgradeType::Epic:
            // A balance equal to the price is enough.
            if (coins.mDiamond() >= UpCost()) return CheckResult::DefaultSuccess;
            return CheckResult::BuildFail(CheckStatus::Fail_DiamondNotEnough);
        case UpgradeType::Common:
            if (coins.mCoin() >= UpCost()) return CheckResult::DefaultSuccess;
            return CheckResult::BuildFail(CheckStatus::Fail_CoinNotEnough);
    }
    return CheckResult::DefaultFail;
}

int UpgradeInfo::CanFreeUpgradeCount() const {
    // Epic upgrades give 0 here, since their shortage is reported as Fail_DiamondNotEnough.
    return CanUpgrade().mCheckStatus == CheckStatus::Fail_CoinNotEnough ? 1 : 0;
}

std::string UpgradeInfo::GetProfitStr(int lv) const {
    // Uses the level passed in, not the stored one, so other levels can be previewed: Profit 0.5
    // with lv 3 reads "+1.5 min".
    const float v = mRefUpgrade->Profit * static_cast<float>(lv);
    switch (mRefUpgrade->ProfitType) {
        case ProfitType::ConveyorSpeed:
        case ProfitType::ProductPrice:
        case ProfitType::Revenue:
        case ProfitType::GoldProduct:
        case ProfitType::FreeCash: return fmt::format("+{0}", Util::PercentStr(v));
        case ProfitType::AutoCollectTime:
        case ProfitType::BoostTime: return fmt::format("+{0} min", v);
        case ProfitType::ResearchCost: return fmt::format("-{0}", Util::PercentStr(v));
    }
    return "";
}

void UpgradeInfo::Upgrade() {
    const double cost = UpCost();  // read once, before the level changes
    if (CoinMgr::IsEnabled) {
        if (mRefUpgrade->UpgradeType == UpgradeType::Epic) CoinMgr::Instance()->AddDiamond(-cost);
        else if (mRefUpgrade->UpgradeType == UpgradeType::Common) CoinMgr::Instance()->AddCoin(-cost);
    }
    OnSuccessUpgrade();
}

void UpgradeInfo::OnSuccessUpgrade() {
    // A rewarded ad can finish after the last level was bought another way.
    if (IsMax()) {
        platform::Log::Warning(fmt::format("{0} is at its highest level {1}; no level added", mLevel->Key(),
                                           mRefUpgrade->Max));
        return;
    }
    const int old = Level();
    // The level is stored before UpgradeMgr is told, because its listeners recompute from the
    // stored value.
    mLevel->SetVal(old + 1);
    platform::Log::Info(fmt::format("{0} {1}=>{2}", mLevel->Key(), old, old + 1));
    if (UpgradeMgr::HasInstance()) UpgradeMgr::Instance()->OnItemLevelChange();
}
