/*
 * Carries one production floor through its life: bought with coins, held for a real-time wait when
 * its table row asks for one, then raised in level and prestige. The saved level, prestige and
 * wait start are the lasting state; the constructor repairs them and derives the floor's state
 * from them. A purchase runs its check, pays through CoinMgr, then calls a step that writes the
 * keys and broadcasts events. Those steps charge nothing themselves, so whoever calls them
 * directly must have settled the payment. Key changes also refresh the cached unit price behind
 * the income figures.
 */
#include "economy/FloorInfo.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "economy/BufferMgr.h"
#include "economy/CoinMgr.h"
#include "economy/EconomyEvents.h"
#include "economy/EconomySeams.h"
#include "economy/FactoryInfo.h"
#include "economy/ProductionClock.h"
#include "economy/RefFloor.h"
#include "framework/EventManager.h"
#include "framework/GameReports.h"
#include "framework/MessageTips.h"
#include "framework/ProjectRes.h"
#include "framework/Subject.h"
#include "framework/TrustedClock.h"
#include "framework/TutorialGuide.h"
#include "framework/Util.h"
#include "platform/Log.h"
#include "platform/assets/Resources.h"

namespace {
// Builds the name a value is saved under, such as "Fac_1_Floor_2_LV". Progress is found again by
// this exact text, so changing the format, or a row's Factory or FloorID, leaves existing saves
// unread.
std::string FloorKey(const RefFloor& ref, const char* name) {
    return "Fac_" + std::to_string(ref.Factory) + "_Floor_" + std::to_string(ref.FloorID) + "_" + name;
}
}  // namespace

// Both pointers are kept but not owned: the factory and the table row must outlive the floor. The
// keys have to exist and be repaired before the state is derived from them.
FloorInfo::FloorInfo(FactoryInfo* factoryInfo, const RefFloor* refFloor) : mFactory(factoryInfo), mRef(refFloor) {
    mKeyUnlockTime = std::make_unique<LongCfgKey>(FloorKey(*mRef, "UnlockTime"), 0);
    mKeyLV = std::make_unique<IntCfgKey>(FloorKey(*mRef, "LV"), 0);
    mKeyPrestigeLV = std::make_unique<IntCfgKey>(FloorKey(*mRef, "PrestigeLV"), 0);
    ValidateStoredValues();
    // Level is tested before the wait start because an opened floor keeps its old start value.
    // Level 3 with a start of 1000 is open; level 0 with the same start is still waiting.
    if (mLevel() > 0) {
        mStateVal = FloorState::Unlock;
    } else if (mKeyUnlockTime->Val() > 0) {
        mStateVal = FloorState::WaitCutDown;
    } else {
        mStateVal = FloorState::Lock;
    }
    BindUnitPrice();
}

// The price value unhooks itself from its sources when destroyed.
FloorInfo::~FloorInfo() = default;

// Repairs are written back to the keys, so a bad value is reported once and not at each start. A
// stored level of 40 becomes 25, and one of -2 becomes 0, which the constructor then reads as not
// open.
void FloorInfo::ValidateStoredValues() {
    const std::string where = "Floor " + std::to_string(mRef->FloorID) + " of factory " + std::to_string(mRef->Factory);
    const int lv = mKeyLV->Val();
    if (lv < 0 || lv > MAX_FLOOR_LEVEL) {
        const int fixed = std::clamp(lv, 0, MAX_FLOOR_LEVEL);
        platform::Log::Warning(where + ": stored level " + std::to_string(lv) + " out of range, clamped to " +
                               std::to_string(fixed));
        mKeyLV->SetVal(fixed);
    }
    // The table's FloorNum doubles as the prestige cap, the same limit mIsMaxPrestige uses; a
    // negative one counts as 0.
    const int maxPrestige = std::max(0, mRef->FloorNum);
    const int p = mKeyPrestigeLV->Val();
    if (p < 0 || p > maxPrestige) {
        const int fixed = std::clamp(p, 0, maxPrestige);
        platform::Log::Warning(where + ": stored prestige level " + std::to_string(p) + " out of range, clamped to " +
                               std::to_string(fixed));
        mKeyPrestigeLV->SetVal(fixed);
    }
    const int64_t start = mKeyUnlockTime->Val();
    const int64_t now = TrustedClock::Seconds();
    if (start < 0) {
        platform::Log::Warning(where + ": stored unlock start " + std::to_string(start) + " is negative, cleared");
        // With the start cleared, a floor at level 0 comes back as locked, not waiting.
        mKeyUnlockTime->SetVal(0);
    } else if (start > now) {
        // A start in the future (clock set back) would stretch the wait beyond its length.
        platform::Log::Warning(where + ": stored unlock start " + std::to_string(start) +
                               " is in the future, restarted now");
        mKeyUnlockTime->SetVal(now);
    }
}

// ---- table data ----

int FloorInfo::mRefFloorID() const { return mRef->FloorID; }
int FloorInfo::mRefFactoryID() const { return mRef->Factory; }
int FloorInfo::mFloorNum() const { return mRef->FloorNum; }
const std::string& FloorInfo::mPrefab() const { return mRef->Prefab; }
const std::string& FloorInfo::mUIPrefab() const { return mRef->UIPrefab; }
const std::string& FloorInfo::mHeroPrefab() const { return mRef->HeroPrefab; }
float FloorInfo::mRefUnlockTime() const { return mRef->UnlockTime; }

// ---- prices ----

double FloorInfo::GetPrestigeProfit(int lv) { return std::pow(2.0, lv); }

float FloorInfo::ProfitSum() const {
    // Summed in 32-bit floats, as the upgrade and achievement bonuses are. Each source's
    // part is kept while its subject has not told of a change (the sums walk every upgrade
    // and goal, and the upgrade check asks every frame); a source without one is asked each time.
    ProfitBonuses& bonuses = Seam<ProfitBonuses>::Get();
    const int fac = mRef->Factory;
    ProfitParts& c = mProfitParts;
    const Subject* upgrades = bonuses.UpgradeSubject();
    if (!upgrades || c.upgradeStamp != upgrades->Stamp()) {
        c.productPrice = bonuses.UpgradeProfit(ProfitType::ProductPrice, fac);
        c.revenue = bonuses.UpgradeProfit(ProfitType::Revenue, fac);
        c.upgradeStamp = upgrades ? upgrades->Stamp() : 0;
    }
    const Subject* goals = bonuses.AchievementSubject();
    if (!goals || c.achievementStamp != goals->Stamp()) {
        c.achievement = bonuses.AchievementProfit(fac);
        c.achievementStamp = goals ? goals->Stamp() : 0;
    }
    // The bonuses add up before they multiply the price: parts of 0.5, 0.25 and 0.25 give a factor
    // of 2.0.
    float s = 1.0f;
    s += c.productPrice;
    s += c.revenue;
    s += c.achievement;
    return s;
}

// Income of one production cycle at the given level and prestige, which need not be the current
// ones, so upgrade checks can look ahead. With all multipliers at 1, floor 1 at level 1 gives 1 *
// 10 * 2 = 20; floor 2 at level 5 and prestige 1 gives 10 * 38 * 2 * 2 = 1520. The result may
// overflow to infinity, which callers test for.
double FloorInfo::PriceAt(int level, int prestige, double levelMul, double profitMul) const {
    if (level <= 0) return 0.0;
    const double s = static_cast<double>(ProfitSum());
    return std::pow(10.0, mRef->FloorID - 1) * (7.0 * level + 3.0) * 2.0 * levelMul * GetPrestigeProfit(prestige) * s *
           profitMul;
}

double FloorInfo::ComputeUnitPrice() const {
    const double b = BufferMgr::IsEnabled ? BufferMgr::Instance()->QueryProfitMulti() : 1.0;
    double price = PriceAt(mLevel(), mPrestigeLv(), mFactory->mLevelMul(), b);
    // Income and coin sums build on this price, and a NaN or infinity would spread through them,
    // so both are replaced by finite values here.
    if (std::isnan(price)) {
        platform::Log::Error("mStateUnitPrice RefFloorID " + std::to_string(mRef->FloorID) +
                             " is not a number; a bonus source returned NaN, price set to 0");
        price = 0.0;
    } else if (std::isinf(price)) {
        price = std::numeric_limits<double>::max();
    }
    return price;
}

void FloorInfo::BindUnitPrice() {
    mStateUnitPrice.BindExpr([this] {
        const double price = ComputeUnitPrice();
        platform::Log::Info("mStateUnitPrice RefFloorID " + std::to_string(mRef->FloorID) + " value " +
                            Util::NumberText(price));
        return price;
    });
    // This list has to match the inputs of ComputeUnitPrice. An input added there without an
    // Observe here would leave the cached price stale until some other source signals.
    mStateUnitPrice.BindInted([this] {
        // Sources are observed from the first computation on.
        if (BufferMgr::IsEnabled) mStateUnitPrice.Observe(BufferMgr::Instance()->mProfitSubject);
        mStateUnitPrice.Observe(mKeyLV->OnChange0);
        mStateUnitPrice.Observe(mFactory->KeyLV().OnChange0);
        mStateUnitPrice.Observe(mKeyPrestigeLV->OnChange0);
        ProfitBonuses& bonuses = Seam<ProfitBonuses>::Get();
        if (Subject* s = bonuses.UpgradeSubject()) mStateUnitPrice.Observe(*s);
        if (Subject* s = bonuses.AchievementSubject()) mStateUnitPrice.Observe(*s);
    });
}

// Cost of going from `level` to the next one. For floor 1 with FloorNum 1, no prestige and a
// multiplier of 1, level 1 costs 10 * 4 * 3 * 1 = 120 and level 2 costs 240.
double FloorInfo::UpgradeCostAt(int level, int prestige, double levelMul) const {
    return std::pow(10.0, mRef->FloorID) * 4.0 * mRef->FloorNum * 3.0 * level * levelMul * GetPrestigeProfit(prestige);
}

double FloorInfo::UnlockCostAt(int prestige, double levelMul) const {
    // The first floor is free, so a player without coins can start producing. Floor 2 with
    // FloorNum 2 and neutral multipliers costs 2 * 1000 * 4 = 8000.
    if (mRef->FloorID == 1) return 0.0;
    return 2.0 * std::pow(10.0, mRef->FloorID + 1) * (3.0 * mRef->FloorNum - 2.0) * levelMul *
           GetPrestigeProfit(prestige);
}

double FloorInfo::mUnlockCost() const { return UnlockCostAt(mPrestigeLv(), mFactory->mLevelMul()); }
double FloorInfo::mUpgradeCost() const { return UpgradeCostAt(mLevel(), mPrestigeLv(), mFactory->mLevelMul()); }

// Only plans; neither coins nor level change. With the costs 120, 240 and 360 from level 1 and 400
// coins, it takes two levels for 360 and stops, as the third would bring the sum to 720.
FloorInfo::UpgradePlan FloorInfo::PlanUpgrade(int wanted, double coins) const {
    UpgradePlan plan;
    if (mStateVal != FloorState::Unlock) return plan;
    const double levelMul = mFactory->mLevelMul();
    const int prestige = mPrestigeLv();
    const double b = BufferMgr::IsEnabled ? BufferMgr::Instance()->QueryProfitMulti() : 1.0;
    for (int level = mLevel(); level < MAX_FLOOR_LEVEL && (wanted <= 0 || plan.count < wanted); ++level) {
        const double cost = UpgradeCostAt(level, prestige, levelMul);
        // The same limits as a single upgrade: finite cost and price, and paid for.
        if (!std::isfinite(cost) || !std::isfinite(PriceAt(level + 1, prestige, levelMul, b))) break;
        if (plan.cost + cost > coins) break;
        plan.cost += cost;
        ++plan.count;
    }
    return plan;
}

// Tests the extremes: top level, highest prestige and strongest profit buff. The upgrade cost uses
// one level below the top, since that is the last upgrade that can be bought. Upgrade and
// achievement bonuses enter at their present values through ProfitSum.
bool FloorInfo::CanReachLevelMulFinite(double levelMul) const {
    const int maxP = std::max(0, mRef->FloorNum);
    return std::isfinite(PriceAt(MAX_FLOOR_LEVEL, maxP, levelMul, BufferMgr::kStrongestProfitMulti)) &&
           std::isfinite(UpgradeCostAt(MAX_FLOOR_LEVEL - 1, maxP, levelMul)) &&
           std::isfinite(UnlockCostAt(maxP, levelMul));
}

// ---- unlock ----

CheckResult FloorInfo::CanUnlock() {
    // A waiting floor also fails here, so its price cannot be charged a second time during the
    // wait.
    if (mStateVal != FloorState::Lock) return CheckResult::BuildFail(CheckStatus::Fail_Unlocked);
    const double cost = mUnlockCost();
    if (!std::isfinite(cost)) return CheckResult::BuildFail(CheckStatus::Fail_MAX);
    if (!CoinMgr::IsEnabled || CoinMgr::Instance()->mCoin() < cost) {
        return CheckResult::BuildFail(CheckStatus::Fail_CoinNotEnough);
    }
    return CheckResult::DefaultSuccess;
}

// CanUnlock has made sure that CoinMgr is enabled and the cost is covered, which is why the
// instance is used here without another test.
bool FloorInfo::TryUnlock() {
    if (!CanUnlock().mSuccess) return false;
    CoinMgr::Instance()->AddCoin(-mUnlockCost());
    OnUnlocked();
    return true;
}

// Neither checks nor charges. The saved start lets the wait resume after a restart, and the event
// goes out after state and key are set, so listeners see the waiting floor.
bool FloorInfo::OnUnlocked() {
    if (mRef->UnlockTime <= 0.0f) {
        OnSuccessUnlocked();
        return true;
    }
    mStateVal = FloorState::WaitCutDown;
    mKeyUnlockTime->SetVal(TrustedClock::Seconds());
    EventManager::Broadcast(LGEventFloorStateChange(mRef->Factory, mRef->FloorID));
    return false;
}

void FloorInfo::OnSuccessUnlocked() {
    mStateVal = FloorState::Unlock;
    // Level 1 is what records the floor as open: the state itself is not saved, and the
    // constructor reads any level above 0 as open. State and level are set before the window and
    // events below, so whatever reacts to them finds an open floor.
    mKeyLV->SetVal(1);
    Seam<EconomyDialogs>::Get().OpenNewFloorWindow(ProjectRes::Path("Floor/" + mRef->UIPrefab), mRef->FloorID > 1);
    GameReports::ReportFloorUnlock(mRef->Factory, mRef->FloorNum);
    TutorialGuide::Trigger(GuideType::UnlockFirstFloor);
    EventManager::Broadcast(LGEventFloorUnlock(mRef->Factory, mRef->FloorID));
    platform::Resources::UnloadUnused();
}

// The table holds minutes. Fractions of a second are cut off, so 0.5 gives 30 and a very small
// positive time gives 0, which the progress below treats as already elapsed.
int64_t FloorInfo::WaitSecs() const { return static_cast<int64_t>(mRef->UnlockTime * 60.0f); }

// A start of 0 means no wait has begun and gives 0, so LogicUpdate cannot open such a floor. The
// clamp holds the value at 0 if the clock now reads earlier than the start.
float FloorInfo::mUnlockTimeProgress() const {
    const int64_t start = mKeyUnlockTime->Val();
    if (start <= 0) return 0.0f;
    const int64_t wait = WaitSecs();
    if (wait <= 0) return 1.0f;
    const double passed = static_cast<double>(TrustedClock::Seconds() - start);
    return std::clamp(static_cast<float>(passed / static_cast<double>(wait)), 0.0f, 1.0f);
}

int64_t FloorInfo::mUnlockTimeLeftSecs() const {
    const int64_t start = mKeyUnlockTime->Val();
    if (start <= 0) return 0;
    const int64_t wait = std::max<int64_t>(0, WaitSecs());
    // Clamped on both sides: a clock set back must not stretch the wait beyond its length.
    return std::clamp<int64_t>(start + wait - TrustedClock::Seconds(), 0, wait);
}

// Five diamonds for each full minute left plus a base of 5: 125 seconds left is 2 full minutes and
// costs 15, and less than a minute costs 5.
int32_t FloorInfo::mSkipUnlockTimeDiamondCost() const {
    return static_cast<int32_t>(5 * (mUnlockTimeLeftSecs() / 60) + 5);
}

bool FloorInfo::mCanSkipUnlockTime() const {
    return CoinMgr::IsEnabled && CoinMgr::Instance()->mDiamond() >= mSkipUnlockTimeDiamondCost();
}

bool FloorInfo::TrySkipUnlockTimeByDiamond() {
    if (mKeyUnlockTime->Val() <= 0) {
        platform::Log::Info("TrySkipUnlockTime UnlockTime " + std::to_string(mKeyUnlockTime->Val()) + " return");
        return false;
    }
    if (!mCanSkipUnlockTime()) {
        MessageTips::ShowTerm("Msg_NoEnoughtDiamond");
        return false;
    }
    CoinMgr::Instance()->AddDiamond(-static_cast<double>(mSkipUnlockTimeDiamondCost()));
    OnSuccessSkipUnlockTime();
    return true;
}

void FloorInfo::OnSuccessSkipUnlockTime() {
    if (mStateVal != FloorState::WaitCutDown) {
        // Storing a finished wait on a floor that is not waiting would open it for free on the
        // next start.
        platform::Log::Warning("OnSuccessSkipUnlockTime floor " + std::to_string(mRef->FloorID) + " is not waiting; nothing skipped");
        return;
    }
    // Moving the start back by the whole wait makes the progress exactly 1: with a wait of 600 and
    // a clock at 10000 the start becomes 9400. The floor remains in WaitCutDown until LogicUpdate
    // sees this.
    mKeyUnlockTime->SetVal(TrustedClock::Seconds() - WaitSecs());
    EventManager::Broadcast(LGEventFloorStateChange(mRef->Factory, mRef->FloorID));
}

void FloorInfo::LogicUpdate() {
    if (mStateVal != FloorState::WaitCutDown) return;
    if (mUnlockTimeProgress() >= 1.0f) {
        // Opening comes first so that listeners of the state change find the floor open. It also
        // leaves WaitCutDown, which keeps the next frame from opening it again.
        OnSuccessUnlocked();
        EventManager::Broadcast(LGEventFloorStateChange(mRef->Factory, mRef->FloorID));
    }
}

// ---- level ----

int FloorInfo::mLevelStep() const {
    // Bands of levels: 0-4 give step 1, 5-9 step 2, 10-14 step 3, 15-24 step 4, and the top level
    // 25 step 5.
    const int l = mLevel();
    if (l < 5) return 1;
    if (l < 10) return 2;
    if (l < 15) return 3;
    if (l <= 24) return 4;
    return 5;
}

// Position inside the band chosen by mLevelStep, so the two must change together. Level 7 gives
// 2/5 = 0.4; the longer last band gives 0.5 at level 20 and reaches 1 at level 25.
float FloorInfo::mLevelStepProgress() const {
    const int l = mLevel();
    if (l > 14) return static_cast<float>(l - 15) / 10.0f;
    return static_cast<float>(l % 5) / 5.0f;
}

CheckResult FloorInfo::mCanUpgrade() {
    if (mStateVal != FloorState::Unlock) return CheckResult::BuildFail(CheckStatus::Fail_Locked);
    const int level = mLevel();
    if (level >= MAX_FLOOR_LEVEL) return CheckResult::BuildFail(CheckStatus::Fail_MAX);
    const int prestige = mPrestigeLv();
    const int factoryLevel = mFactory->mLevel();
    const double b = BufferMgr::IsEnabled ? BufferMgr::Instance()->QueryProfitMulti() : 1.0;
    const float s = ProfitSum();
    UpgradeCheck& c = mUpgradeCheck;
    // Exact comparison is intended, floats included: any difference in an input must renew the
    // stored costs. The initial level of -1 matches no real level, so the first call computes
    // them.
    if (c.level != level || c.prestige != prestige || c.factoryLevel != factoryLevel || c.profitMul != b ||
        c.profitSum != s) {
        const double levelMul = mFactory->mLevelMul();
        c = {level, prestige, factoryLevel, b, s, UpgradeCostAt(level, prestige, levelMul),
             std::isfinite(PriceAt(level + 1, prestige, levelMul, b))};
    }
    const double cost = c.cost;
    // An upgrade whose cost or resulting price would overflow is reported as the maximum, whatever
    // the player owns. Coins are compared afterwards and outside the stored values, because they
    // change all the time.
    if (!std::isfinite(cost) || !c.nextPriceFinite) return CheckResult::BuildFail(CheckStatus::Fail_MAX);
    if (!CoinMgr::IsEnabled || CoinMgr::Instance()->mCoin() < cost) {
        return CheckResult::BuildFail(CheckStatus::Fail_CoinNotEnough);
    }
    return CheckResult::DefaultSuccess;
}

bool FloorInfo::TryUpgrade() {
    if (!mCanUpgrade().mSuccess) return false;
    // Payment has to precede the level change: mUpgradeCost reads the current level and would
    // otherwise charge for the following one.
    CoinMgr::Instance()->AddCoin(-mUpgradeCost());
    return OnSuccessUpgrade();
}

bool FloorInfo::OnSuccessUpgrade() {
    if (mStateVal != FloorState::Unlock || mLevel() >= MAX_FLOOR_LEVEL) {
        platform::Log::Warning("OnSuccessUpgrade floor " + std::to_string(mRef->FloorID) + " refused: level " +
                               std::to_string(mLevel()) + (mStateVal != FloorState::Unlock ? ", not open" : ", at the top"));
        return false;
    }
    mKeyLV->SetVal(mLevel() + 1);
    TutorialGuide::Trigger(GuideType::UpgradeFloor);
    if (mFactory->mIsSelected()) EventManager::Broadcast(LGEventFloorUpgrade(mRef->Factory, mRef->FloorID));
    // A floor's level is the attribute this game upgrades.
    EventManager::Broadcast(LGEventUpgradeAttr());
    // Asks for a rating at one moment, when the first floor reaches level 5 before any prestige.
    if (mPrestigeLv() <= 0 && mRef->FloorID == 1 && mLevel() == 5) Seam<RatePrompt>::Get().TryShowRateWindow(true);
    return true;
}

// ---- prestige ----

void FloorInfo::OnSuccessPrestigeUpgrade() {
    if (mStateVal != FloorState::Unlock || mIsMaxPrestige()) {
        platform::Log::Warning("OnSuccessPrestigeUpgrade floor " + std::to_string(mRef->FloorID) +
                               " refused: not open or already at its highest prestige");
        return;
    }
    // Both keys are written before the event and the report, so these see the new prestige at
    // level 1. The level the floor had reached is not tested here; that condition rests with the
    // caller.
    mKeyPrestigeLV->SetVal(mPrestigeLv() + 1);
    mKeyLV->SetVal(1);
    EventManager::Broadcast(LGEventPrestigeUpgrade(mRef->Factory, mRef->FloorID));
    GameReports::ReportFloorPrestigeUp(mRef->Factory, mRef->FloorNum, mPrestigeLv());
}

// Sends no events. The wait start has to be cleared along with the level, or the next start would
// find level 0 with a start time and restore the floor as waiting.
void FloorInfo::ResetForFactoryLevel() {
    mStateVal = FloorState::Lock;
    mKeyLV->SetVal(0);
    mKeyUnlockTime->SetVal(0);
    mKeyPrestigeLV->SetVal(0);
}

// ---- production ----

float FloorInfo::mBaseInterval() const { return ProductionClock::ProduceInterval(mLevel()); }

// A speed multiplier of 2 halves the time per cycle. The base interval leaves it out, so
// mIncomeBasePerSec ignores speed but still includes profit buffs through the unit price.
float FloorInfo::mInterval() const { return mBaseInterval() / mFactory->mSpeedMulti(); }

double FloorInfo::mIncomeBasePerSec() {
    if (mStateVal != FloorState::Unlock) return 0.0;
    return mUnitPrice() / static_cast<double>(mBaseInterval());
}

double FloorInfo::mIncomePerSec() {
    if (mStateVal != FloorState::Unlock) return 0.0;
    return mUnitPrice() / static_cast<double>(mInterval());
}
