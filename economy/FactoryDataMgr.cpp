/*
 * Builds the factories from the two tables, remembers which one is shown and directs unlocks,
 * navigation and bus events to them. Init joins floor rows to factory rows, sets the id bounds,
 * clamps the stored id to them and only then subscribes, so the handlers meet a complete model. An
 * unlock is checked first, then paid for, then carried out by FactoryInfo::Init. The map owns the
 * factories, while the list holds plain pointers to the same objects and must not outlive them.
 */
#include "economy/FactoryDataMgr.h"

#include <algorithm>

#include "economy/CoinMgr.h"
#include "economy/EconomyEvents.h"
#include "economy/EconomySeams.h"
#include "economy/RefFactory.h"
#include "economy/RefFloor.h"
#include "framework/EventManager.h"
#include "framework/MessageTips.h"
#include "framework/Send.h"
#include "framework/Util.h"
#include "platform/Log.h"
#include "platform/PrefsStore.h"
#include "platform/SaveProgress.h"

FactoryDataMgr::~FactoryDataMgr() {
    // Lowered first, so that code testing the flag, such as FactoryInfo::mIsSelected, no longer
    // reaches for this instance while the factories are torn down.
    IsEnabled = false;
    FactoryMgr& registry = FactoryMgr::Instance();
    // A slot is emptied only while it still points here; another object registered since then
    // keeps its place.
    if (registry.mIModeIncomeSlot() == this) registry.RegIncome(nullptr);
    if (registry.mIModeFacorySlot() == this) registry.RegFactory(nullptr);
    mFactoryList.clear();
    mFactories.clear();
}

void FactoryDataMgr::Init() {
    // Floor rows grouped by factory, in table order.
    std::map<int, std::vector<const RefFloor*>> floorsOf;
    for (const auto& entry : RefFloor::cacheMap) {
        const RefFloor* row = entry.row.get();
        if (!RefFactory::cacheMap.Contains(row->Factory)) {
            platform::Log::Error("Refdata/Floor row " + std::to_string(row->line) + ": floor " +
                                 std::to_string(row->FloorID) + " names factory " + std::to_string(row->Factory) +
                                 ", which Refdata/Factory does not have");
            continue;
        }
        floorsOf[row->Factory].push_back(row);
    }
    for (const auto& entry : RefFactory::cacheMap) {
        const RefFactory* row = entry.row.get();
        auto floors = floorsOf.find(row->Index);
        if (floors == floorsOf.end()) {
            platform::Log::Error("Refdata/Factory row " + std::to_string(row->line) + ": factory " +
                                 std::to_string(row->Index) + " has no rows in Refdata/Floor; it is left out");
            continue;
        }
        mFactories[row->Index] = std::make_unique<FactoryInfo>(row, floors->second);
    }
    // The map iterates by ascending id, so the list and the walks over it follow the same order.
    for (auto& [id, fac] : mFactories) mFactoryList.push_back(fac.get());
    if (mFactories.empty()) {
        platform::Log::Error("FactoryDataMgr: the factory and floor tables give no factory");
    } else {
        MinFactoryID = mFactories.begin()->first;
        MaxFactoryID = mFactories.rbegin()->first;
    }

    mKeyCurFacID = std::make_unique<IntCfgKey>("Fac_CurFacID", 1);
    const int stored = mKeyCurFacID->Val();
    // With ids 1 to 3, a stored 7 becomes 3 and a stored 0 becomes 1. Without factories both
    // bounds stay 0, the id becomes 0 and CurFactoryInfo returns null.
    int cur = std::min(stored, MaxFactoryID);
    cur = std::max(cur, MinFactoryID);
    if (cur != stored) {
        platform::Log::Warning("Fac_CurFacID " + std::to_string(stored) + " is outside the factory table, clamped to " +
                               std::to_string(cur));
        mKeyCurFacID->SetVal(cur);
    }

    if (FactoryInfo* first = FactoryOfID(1); first && !first->mIsUnlock()) StartNewGameOrRepair(*first);

    mSubs += EventManager::Subscribe(this, &FactoryDataMgr::OnPrestigeUpgrade);
    mSubs += EventManager::Subscribe(this, &FactoryDataMgr::OnAutoCollectTrigger);
    IsEnabled = true;
}

// Factory 1 reads as locked. In a fresh save that is a new game: 100 coins and factory 1
// unlocked. In a save with progress it can only be a damaged or edited entry (a new game
// unlocks factory 1 before anything else can happen), so the entry is repaired and the
// progress kept instead of resetting the money.
void FactoryDataMgr::StartNewGameOrRepair(FactoryInfo& first) {
    if (SaveHasProgress()) {
        const std::string& key = first.KeyUnlocked().Key();
        const auto& entries = platform::Prefs().Entries();
        const auto it = entries.find(key);
        std::string found = "is missing";
        if (it != entries.end()) {
            if (const int32_t* i = std::get_if<int32_t>(&it->second)) found = "holds " + std::to_string(*i);
            else if (const float* f = std::get_if<float>(&it->second)) found = "holds the float " + Util::NumberText(*f);
            else found = "holds the text \"" + std::get<std::string>(it->second) + "\"";
        }
        platform::Log::Warning(key + " " + found + " in a save with progress; repaired to unlocked, progress kept");
        // Only the key is written. Calling Init here would announce and report an unlock for a
        // world the player already had.
        first.KeyUnlocked().SetVal(true);
        return;
    }
    if (mCurFacID() != 1) return;
    platform::Log::Info("Init Fac Data");
    if (CoinMgr::IsEnabled) CoinMgr::Instance()->mCoinBean().ForceSetMoney(100.0);
    first.Init();
}

// The save's own entries decide, by the rule the store also uses to pick a backup.
bool FactoryDataMgr::SaveHasProgress() { return platform::ProgressOf(platform::Prefs().Entries()).any; }

void FactoryDataMgr::LogicUpdate() {
    // Every factory is updated, not just the one shown, so floors waiting to open in other worlds
    // keep being served.
    for (FactoryInfo* fac : mFactoryList) fac->LogicUpdate();
}

FactoryInfo* FactoryDataMgr::FactoryOfID(int facID) {
    auto it = mFactories.find(facID);
    return it == mFactories.end() ? nullptr : it->second.get();
}

double FactoryDataMgr::IncomeBasePerSec() {
    double sum = 0.0;
    for (FactoryInfo* fac : mFactoryList) sum += fac->mIncomeBasePerSec();
    return sum;
}

// ---- unlocking ----

double FactoryDataMgr::UnlockCost(int facID) const {
    // An unknown id costs 0 and would look affordable, which is why CanUnlock looks up the factory
    // before comparing the price.
    const RefFactory* row = RefFactory::cacheMap.Find(facID);
    return row ? static_cast<double>(row->UnlockCost) : 0.0;
}

CheckResult FactoryDataMgr::CanUnlock(int facID) {
    FactoryInfo* fac = FactoryOfID(facID);
    if (!fac) return CheckResult::BuildFail(CheckStatus::Fail_NotExisted);
    if (fac->mIsUnlock()) return CheckResult::DefaultFail;
    // A balance equal to the cost is enough. Refusing when CoinMgr is absent also lets
    // TryUnlockByGlobal use its instance without another test.
    if (!CoinMgr::IsEnabled || UnlockCost(facID) > CoinMgr::Instance()->mCoin()) {
        return CheckResult::BuildFail(CheckStatus::Fail_CoinNotEnough);
    }
    return CheckResult::DefaultSuccess;
}

void FactoryDataMgr::ShowCheckFailedTip() {
    MessageTips::ShowTerm("Msg_CheckFailed");
}

bool FactoryDataMgr::TryUnlockByGlobal(int facID) {
    if (!CanUnlockByGlobal(facID).mSuccess) {
        ShowCheckFailedTip();
        return false;
    }
    // Spending is adding a negative amount. The check above has already shown that both CoinMgr
    // and the factory exist.
    CoinMgr::Instance()->AddCoin(-UnlockCost(facID));
    FactoryOfID(facID)->Init();
    return true;
}

bool FactoryDataMgr::UnlockCurWorld() {
    if (!TryUnlockByGlobal(mCurFacID())) return false;
    // The id shown stays the same, but its state has changed, so views are told just as they are
    // after a step to another world.
    Send::SendMsg(SendType::FactoryChange);
    return true;
}

// ---- navigation ----

bool FactoryDataMgr::IsShowPre() const { return mCurFacID() - 1 >= MinFactoryID; }

// Requires the current world to be unlocked, so a player stepping forward can look at the first
// locked world but not past it.
bool FactoryDataMgr::IsShowNext() {
    FactoryInfo* cur = CurFactoryInfo();
    return mCurFacID() != MaxFactoryID && cur && cur->mIsUnlock();
}

// With worlds 1 and 2 open and 3 locked, this is true only on 2: from 1 the next world is already
// open, and on 3 IsShowNext is false.
bool FactoryDataMgr::IsShowUnlock() {
    FactoryInfo* next = FactoryOfID(mCurFacID() + 1);
    return IsShowNext() && next && !next->mIsUnlock();
}

void FactoryDataMgr::NextFactor(bool isNext) {
    const int target = mCurFacID() + (isNext ? 1 : -1);
    if (target < MinFactoryID || target > MaxFactoryID) {
        platform::Log::Error("NextFactor: factory " + std::to_string(target) + " is outside the factory table");
        return;
    }
    // Stored before the message goes out, so that receivers asking for the current factory get the
    // new one.
    mKeyCurFacID->SetVal(target);
    Send::SendMsg(SendType::FactoryChange);
    Seam<CameraReset>::Get().ResetPos();
}

// ---- events ----

void FactoryDataMgr::OnPrestigeUpgrade(const UIEventPrestigeUpgrade& evt) {
    FactoryInfo* cur = CurFactoryInfo();
    // A request for a world other than the one shown is dropped, as is one naming a floor this
    // factory lacks.
    if (!cur || evt.mFactoryID != cur->mRefFactoryID()) return;
    if (FloorInfo* floor = cur->FloorInfoOfID(evt.mFloorID)) floor->OnSuccessPrestigeUpgrade();
}

void FactoryDataMgr::OnAutoCollectTrigger(const LGEventAutoCollectTrigger& /*evt*/) {
    // Only the shown factory's pot is emptied; pots of other worlds keep their coins.
    if (FactoryInfo* cur = CurFactoryInfo()) cur->CollectCoin();
}
