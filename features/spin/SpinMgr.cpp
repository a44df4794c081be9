#include "features/spin/SpinMgr.h"

#include <algorithm>

#include <fmt/format.h>

#include "economy/CoinMgr.h"
#include "economy/CurrencyType.h"
#include "economy/EconomyEvents.h"
#include "economy/FactoryMgr.h"
#include "framework/EventManager.h"
#include "framework/GameTexts.h"
#include "framework/GameTuning.h"
#include "framework/MessageTips.h"
#include "framework/ScriptLocalization.h"
#include "framework/Simulation.h"
#include "framework/Util.h"
#include "platform/Log.h"

namespace {
constexpr int64_t kMaxTotalWeight = INT32_MAX;

// The balance a segment pays into, for the log line.
double BalanceOf(RewardType t) {
    CoinMgr* c = CoinMgr::Instance();
    return t == RewardType::Diamond ? c->mDiamond() : t == RewardType::BizPoint ? c->mBiz() : c->mCoin();
}
}  // namespace

// A TimeWarp row holds seconds, so its worth moves with the factory: a Value of 60 at a base
// income of 5 per second is 300 coins.
double SpinInfo::GetRewardValue() const {
    if (refSpin.RewardType == RewardType::TimeWarp) return refSpin.Value * FactoryMgr::Instance().IncomeBasePerSec();
    return refSpin.Value;
}

void SpinInfo::GetReward() const {
    if (!CoinMgr::IsEnabled) return;
    // Read once, so the amount paid and the amount logged agree.
    const double value = GetRewardValue();
    const RewardType t = refSpin.RewardType;
    const double before = BalanceOf(t);
    switch (t) {
        case RewardType::TimeWarp: CoinMgr::Instance()->AddCoin(value); break;
        case RewardType::Diamond: CoinMgr::Instance()->AddDiamond(value); break;
        case RewardType::BizPoint: CoinMgr::Instance()->AddBiz(value); break;
        default: return;
    }
    platform::Log::Info(fmt::format("Spin paid {0} {1}, balance {2} -> {3}", Util::NumberText(value), EnumToName(t),
                                    Util::NumberText(before), Util::NumberText(BalanceOf(t))));
}

SpinMgr::~SpinMgr() {
    IsEnabled = false;
    // Frees the keys, so a rebuilt wheel binds them again without a duplicate report.
    for (const auto* key : {mKeySpinADFreeNum.get(), mKeyPendingSpin.get()})
        if (key) CfgPublicData::Unregister(key->Key());
}

void SpinMgr::Init() {
    mKeySpinADFreeNum = std::make_unique<IntCfgKey>("Fac_SpinADFreeNum", kMaxFreeSpins);
    // Nothing in the game gives more than the first free spin: a larger stored count is a
    // damaged or edited save.
    if (const int stored = mKeySpinADFreeNum->Val(); stored > kMaxFreeSpins) {
        platform::Log::Warning(fmt::format("Fac_SpinADFreeNum: {0} free spins stored, {1} is the most; {1} is used",
                                           stored, kMaxFreeSpins));
        mKeySpinADFreeNum->SetVal(kMaxFreeSpins);
    }
    mKeyPendingSpin = std::make_unique<IntCfgKey>("Spin_PendingIndex", kNoPendingSpin);
    infoList.clear();
    int64_t total = 0;
    for (const auto& e : RefSpin::cacheMap) {
        const RefSpin& row = *e.row;
        if (!row.Drawable()) continue;  // reported by the row
        if (total + row.Probability > kMaxTotalWeight) {
            platform::Log::Error(fmt::format("SpinMgr: RefSpin line {0} (Index {1}) would take the total weight past {2}; "
                                             "left off the wheel",
                                             row.line, row.Index, kMaxTotalWeight));
            continue;
        }
        total += row.Probability;
        infoList.push_back(std::make_unique<SpinInfo>(row));
    }
    totalProbability = static_cast<int>(total);
    if (totalProbability <= 0) platform::Log::Error("SpinMgr: no segment of RefSpin can be drawn; the wheel is off");
    IsEnabled = true;
    if (HasPendingSpin()) {
        // Paid once the factory's income is known and the currency bar is up.
        auto call = Simulation::ScheduleCall(1.0f);
        call->Action = [] {
            if (SpinMgr::IsEnabled) SpinMgr::Instance()->PayInterruptedSpin();
        };
    }
}

int SpinMgr::GetSpinIndex() const {
    if (totalProbability <= 0) return 0;
    const int r = Util::RangeWithMax(1, totalProbability);
    int64_t sum = 0;
    for (const auto& info : infoList) {
        sum += info->refSpin.Probability;
        if (sum >= r) return info->refSpin.Index;
    }
    return 0;
}

SpinInfo* SpinMgr::GetSpinInfo(int index) const {
    for (const auto& info : infoList)
        if (info->refSpin.Index == index) return info.get();
    return nullptr;
}

int SpinMgr::BeginSpin() {
    mKeySpinADFreeNum->SetVal(mKeySpinADFreeNum->Val() - 1);
    const int index = GetSpinIndex();
    platform::Log::Info(fmt::format("Get Spin: {0}", index));
    mKeyPendingSpin->SetVal(index);
    return index;
}

const SpinInfo* SpinMgr::FinishSpin() {
    if (!HasPendingSpin()) return nullptr;
    const int index = mKeyPendingSpin->Val();
    mKeyPendingSpin->SetVal(kNoPendingSpin);  // forgotten before paying: it is paid once
    const SpinInfo* info = GetSpinInfo(index);
    if (info) info->GetReward();
    return info;
}

void SpinMgr::PayInterruptedSpin() {
    if (!HasPendingSpin()) return;
    platform::Log::Info(fmt::format("SpinMgr pays the spin left turning at the last quit: {0}", mKeyPendingSpin->Val()));
    const SpinInfo* info = FinishSpin();
    if (!info) return;
    // From the middle of the screen into the bar, as the wheel would have sent it.
    BroadcastSpinFly(*info, glm::vec3(375.0f, 667.0f, 0.0f));
}

void BroadcastSpinFly(const SpinInfo& info, const glm::vec3& from) {
    // One icon per diamond or point, up to a handful; coins always as a burst of 20.
    constexpr int kMaxIcons = 30;
    const int count = std::clamp(static_cast<int>(info.GetRewardValue()), 1, kMaxIcons);
    const RewardType t = info.refSpin.RewardType;
    if ((t == RewardType::Diamond || t == RewardType::BizPoint) && !GameTuning::Current().mEnableDiamond) {
        // The bar shows no diamonds to fly to: the prize is told instead.
        if (t == RewardType::Diamond)
            MessageTips::Show(GameTexts::Get(ScriptTerms::Add__0__Diamond_, {std::to_string(info.refSpin.Value)}));
        return;
    }
    switch (t) {
        case RewardType::BizPoint:
            EventManager::Broadcast(LGCoinFly(CurrencyType::Biz, from, count));
            break;
        case RewardType::Diamond:
            EventManager::Broadcast(LGCoinFly(CurrencyType::Diamond, from, count));
            break;
        default:
            EventManager::Broadcast(LGCoinFly(CurrencyType::Coin, from, 20));
            break;
    }
}
