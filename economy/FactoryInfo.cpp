/*
 * Runs one factory from four stored values (unlocked, level, pot and boss level) and the floors it
 * owns. The constructor creates and repairs the keys, builds the floors, and checks the level last
 * because its limit depends on the floors' prices. Gains gather in the pot through AddCoin until
 * CollectCoin moves them to the balance. A level-up is checked, paid for, and then resets the
 * floors under the new level.
 */
#include "economy/FactoryInfo.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "economy/BufferMgr.h"
#include "economy/CoinMgr.h"
#include "economy/EconomyEvents.h"
#include "economy/EconomySeams.h"
#include "economy/FactoryDataMgr.h"
#include "economy/RefFactory.h"
#include "economy/RefFloor.h"
#include "economy/TouchSpeed.h"
#include "framework/EventManager.h"
#include "framework/GameReports.h"
#include "framework/Subject.h"
#include "framework/TutorialGuide.h"
#include "framework/Util.h"
#include "platform/Log.h"

namespace {
// FacKey(2, "Coin") gives "Fac_2_Coin". These names address saved values, so a changed pattern
// would no longer find existing progress.
std::string FacKey(int id, const char* name) { return "Fac_" + std::to_string(id) + "_" + name; }
}  // namespace

FactoryInfo::FactoryInfo(const RefFactory* refFactory, const std::vector<const RefFloor*>& floorRows)
    : mRef(refFactory) {
    const int id = mRef->Index;
    // Keys before floors: a floor reads its factory's level while it is built.
    mKeyUnlocked = std::make_unique<BoolCfgKey>(FacKey(id, "Unlocked"), false);
    mKeyLV = std::make_unique<IntCfgKey>(FacKey(id, "LV"), 0);
    mKeyCoin = std::make_unique<DoubleCfgKey>(FacKey(id, "Coin"), 0.0);
    mKeyBossLevel = std::make_unique<IntCfgKey>(FacKey(id, "BossLV"), 1);
    ValidateStoredValues();
    for (const RefFloor* row : floorRows) {
        auto floor = std::make_unique<FloorInfo>(this, row);
        mFloors[row->FloorID] = std::move(floor);
    }
    for (auto& [floorID, floor] : mFloors) mFloorList.push_back(floor.get());
    ValidateStoredLevel();
}

// The limit is found by climbing from 0 until a level fails. If it came to 7, a stored 12 would
// become 7 and a stored -3 would become 0.
void FactoryInfo::ValidateStoredLevel() {
    // Valid levels are those a level-up can reach: at most MAX_FAC_LEVEL, and none at which a
    // floor's price or cost would pass the range of a double.
    int maxLevel = 0;
    while (maxLevel < MAX_FAC_LEVEL && LevelIsFinite(maxLevel + 1)) ++maxLevel;
    const int lv = mKeyLV->Val();
    if (lv < 0 || lv > maxLevel) {
        const int fixed = std::clamp(lv, 0, maxLevel);
        platform::Log::Warning("Factory " + std::to_string(mRef->Index) + ": stored level " + std::to_string(lv) +
                               " out of range, clamped to " + std::to_string(fixed));
        mKeyLV->SetVal(fixed);
    }
}

FactoryInfo::~FactoryInfo() {
    mFloorList.clear();
    mFloors.clear();
}

void FactoryInfo::ValidateStoredValues() {
    const std::string where = "Factory " + std::to_string(mRef->Index);
    const int boss = mKeyBossLevel->Val();
    if (boss < 1) {
        platform::Log::Warning(where + ": stored boss level " + std::to_string(boss) + " out of range, clamped to 1");
        mKeyBossLevel->SetVal(1);
    }
    // A NaN is not less than 0, so the finiteness test is the one that catches it.
    if (!std::isfinite(mKeyCoin->Val()) || mKeyCoin->Val() < 0.0) {
        platform::Log::Warning(where + ": stored coin pot " + mKeyCoin->Key() + " (" + Util::NumberText(mKeyCoin->Val()) +
                               ") is not a finite amount of at least 0, reset to 0");
        mKeyCoin->SetVal(0.0);
    }
}

int FactoryInfo::mRefFactoryID() const { return mRef->Index; }

bool FactoryInfo::mIsSelected() const {
    // The flag is raised at the end of FactoryDataMgr::Init, so this is false while the factories
    // are still being built.
    return FactoryDataMgr::IsEnabled && FactoryDataMgr::Instance()->mCurFacID() == mRef->Index;
}

// ---- floors ----

FloorInfo* FactoryInfo::FloorInfoOfID(int floorID) {
    auto it = mFloors.find(floorID);
    return it == mFloors.end() ? nullptr : it->second.get();
}

int FactoryInfo::mUnlockedFloorNum() const {
    int n = 0;
    for (const FloorInfo* f : mFloorList) n += f->mIsUnlock() ? 1 : 0;
    return n;
}

FloorInfo* FactoryInfo::mFirstUnlockedFloor() {
    for (FloorInfo* f : mFloorList) {
        if (!f->mIsUnlock()) return f;
    }
    return nullptr;
}

// ---- income ----

double FactoryInfo::mIncomeBasePerSec() {
    if (!mIsUnlock()) return 0.0;
    double sum = 0.0;
    for (FloorInfo* f : mFloorList) sum += f->mIncomeBasePerSec();
    return sum;
}

void FactoryInfo::AddCoin(double gain) {
    // Once in the pot, a NaN or infinity would survive every later addition and reach the balance
    // on collection.
    if (!std::isfinite(gain)) {
        platform::Log::Error("Factory " + std::to_string(mRef->Index) + " AddCoin refused a gain that is not finite");
        return;
    }
    double pot = mKeyCoin->Val() + gain;
    // Two finite amounts can still overflow when added, for example 1.7e308 and 1e308; the pot
    // then stays at the largest double.
    if (!std::isfinite(pot)) pot = std::numeric_limits<double>::max();
    mKeyCoin->SetVal(pot);
}

double FactoryInfo::CollectCoin() {
    const double pot = mKeyCoin->Val();
    if (CoinMgr::IsEnabled) CoinMgr::Instance()->AddCoin(pot);
    mKeyCoin->SetVal(0.0);
    TutorialGuide::Trigger(GuideType::Collect);
    // The view is told last, when the coins are credited and the pot already reads 0.
    Seam<CollectView>::Get().OnCollect();
    return pot;
}

// ---- speed ----

float FactoryInfo::mBaseSpeedMulti() const {
    const float boost = BufferMgr::IsEnabled ? BufferMgr::Instance()->GetBoostSpeedMul() : 1.0f;
    // The stronger factor wins; they do not multiply. A boost of 2 with a touch speed of 1.5 gives
    // 2.
    return std::max(boost, TouchSpeed::Current().mTouchSpeed);
}

float FactoryInfo::mSpeedMulti() const {
    if (!mIsUnlock()) return 1.0f;
    // Kept while the upgrades have not told of a change (asked for every floor every frame).
    ProfitBonuses& bonuses = Seam<ProfitBonuses>::Get();
    const Subject* upgrades = bonuses.UpgradeSubject();
    // Without a subject nothing could announce a change, so the bonus is then read again on each
    // call.
    if (!upgrades || mConveyorStamp != upgrades->Stamp()) {
        mConveyor = bonuses.UpgradeProfit(ProfitType::ConveyorSpeed, mRef->Index);
        mConveyorStamp = upgrades ? upgrades->Stamp() : 0;
    }
    return mBaseSpeedMulti() * (1.0f + mConveyor);
}

float FactoryInfo::mAnimSpeedMulti() const {
    // Each open floor beyond the first adds 20 percent: with four open, a speed of 3 becomes 3 *
    // 1.6 = 4.8.
    return mSpeedMulti() * (1.0f + 0.2f * static_cast<float>(mUnlockedFloorNum() - 1));
}

// ---- level ----

double FactoryInfo::mLevelMul() const { return std::pow(10.0, 30.0 * mLevel()); }

double FactoryInfo::mUpgradeCost() const {
    // The power of ten grows by 21 per level: 10^31 at level 0 and 10^52 at level 1, each times
    // the world's unlock cost.
    return std::pow(10.0, 21.0 * mLevel() + 31.0) * static_cast<double>(mRef->UnlockCost);
}

// Tests a level without storing it. The multiplier must stay the same formula as mLevelMul, or the
// check would approve different prices from those used.
bool FactoryInfo::LevelIsFinite(int level) const {
    const double mul = std::pow(10.0, 30.0 * level);
    if (!std::isfinite(mul)) return false;
    for (const FloorInfo* f : mFloorList) {
        if (!f->CanReachLevelMulFinite(mul)) return false;
    }
    return true;
}

CheckResult FactoryInfo::CanUpgradeFactory() {
    const double cost = mUpgradeCost();
    // The limit is reported before a lack of coins. At level 10 the next multiplier would be
    // 10^330, beyond a double, so this also stops the climb at MAX_FAC_LEVEL.
    if (!std::isfinite(cost) || !LevelIsFinite(mLevel() + 1)) return CheckResult::BuildFail(CheckStatus::Fail_MAX);
    if (!CoinMgr::IsEnabled || CoinMgr::Instance()->mCoin() < cost) {
        return CheckResult::BuildFail(CheckStatus::Fail_CoinNotEnough);
    }
    return CheckResult::DefaultSuccess;
}

bool FactoryInfo::TryUpgradeFactory() {
    if (!CanUpgradeFactory().mSuccess) return false;
    // The cost depends on the level, so it must be taken before OnUpgradeSuccess raises it.
    CoinMgr::Instance()->AddCoin(-mUpgradeCost());
    OnUpgradeSuccess();
    return true;
}

void FactoryInfo::OnUpgradeSuccess() {
    // The new level is stored before the floors reset, so they read the new multiplier. The lowest
    // floor is handled after all resets, and listeners hear of the level-up once the floors are
    // settled.
    mKeyLV->SetVal(mLevel() + 1);
    for (FloorInfo* f : mFloorList) f->ResetForFactoryLevel();
    if (!mFloorList.empty()) mFloorList.front()->OnSuccessUnlocked();
    EventManager::Broadcast(LGEventFactoryUpLevel(mRef->Index));
    GameReports::ReportFactoryUpLevel(mRef->Index, mLevel());
    Seam<CameraReset>::Get().ResetPos();
}

// ---- boss ----

double FactoryInfo::mBossHealth() const {
    // Health grows by a quarter per boss level: 100, 125, then 156.25 at level 3.
    const float health = 100.0f * std::pow(1.25f, static_cast<float>(mBossLevel() - 1));
    // A very high stored level would overflow the float; the boss stays at the largest health.
    return std::isfinite(health) ? static_cast<double>(health) : static_cast<double>(std::numeric_limits<float>::max());
}

void FactoryInfo::UpgradeBoss() { mKeyBossLevel->SetVal(mBossLevel() + 1); }

// ---- lifecycle ----

void FactoryInfo::Init() {
    // Set before the broadcast, so listeners that ask mIsUnlock already get true.
    mKeyUnlocked->SetVal(true);
    if (mRef->Index != 1 && !mFloorList.empty()) mFloorList.front()->OnUnlocked();
    EventManager::Broadcast(LGEventFactoryUnlock(mRef->Index));
    GameReports::ReportFactoryUnlock(mRef->Index);
    GameReports::ReportFloorUnlock(mRef->Index, 1);
}

void FactoryInfo::LogicUpdate() {
    // Only waiting floors have anything to do; the test is kept here so the walk stays cheap.
    for (FloorInfo* f : mFloorList) {
        if (f->mState() == FloorState::WaitCutDown) f->LogicUpdate();
    }
}
