/*
 * Records the coin balance and income at play-time changes, and the play second at which named
 * events occur. Init restores the event items from the stored name list before subscribing, so the
 * handlers find their keys ready. Play-time events also set the clock value that OnReportEvent
 * stamps on its entries.
 */
#include "ads/ReportMgr.h"

#include <algorithm>

#include <fmt/format.h>

#include "ads/AdEvents.h"
#include "economy/CoinMgr.h"
#include "economy/EconomyEvents.h"
#include "economy/FactoryMgr.h"
#include "framework/CfgKeys.h"
#include "framework/EventManager.h"
#include "platform/Log.h"

ReportEventItem::ReportEventItem(const std::string& name) : mEventName(name) {
    mTimes = std::make_unique<IntListCfgKey>("ReportMgr_Dynamic_" + name, std::vector<int32_t>{});
}

ReportEventItem::~ReportEventItem() = default;

void ReportEventItem::Add(int playSeconds) {
    mTimes->ValRef().push_back(playSeconds);
    mTimes->Save();
}

ReportMgr::ReportMgr() = default;

ReportMgr::~ReportMgr() {
}

void ReportMgr::Init() {
    mHistoryCoins = std::make_unique<DoubleListCfgKey>("ReportMgr_HistoryCoins", std::vector<double>{});
    mHistoryIncomes = std::make_unique<DoubleListCfgKey>("ReportMgr_HistoryIncomes", std::vector<double>{});
    mReportKeys = std::make_unique<StrListCfgKey>("ReportMgr_ReportKeys", std::vector<std::string>{});
    for (const std::string& name : mReportKeys->Val()) {
        // Skips a name that already has an item, so no second item is built on the same storage
        // key.
        if (!mItems.count(name)) mItems.emplace(name, std::make_unique<ReportEventItem>(name));
    }
    mSubs += EventManager::Subscribe(this, &ReportMgr::OnPlayTimeChange);
    mSubs += EventManager::Subscribe(this, &ReportMgr::OnReportEvent);
    IsEnabled = true;
}

double ReportMgr::PlaySeconds() const {
    return mLastPlaySeconds;
}

bool ReportMgr::IsEnableRecord() const {
    // With the default limit of 14400 s, a play time of 14399 is still recorded and 14400 is not.
    return PlaySeconds() < sRecordLimitSecs;
}

ReportEventItem& ReportMgr::GetOrCreateReport(const std::string& name) {
    auto it = mItems.find(name);
    if (it != mItems.end()) return *it->second;
    std::vector<std::string>& keys = mReportKeys->ValRef();
    // The name list is what lets Init rebuild the items after a restart, so a new name is saved
    // before its item is created.
    if (std::find(keys.begin(), keys.end(), name) == keys.end()) {
        keys.push_back(name);
        mReportKeys->Save();
    }
    return *mItems.emplace(name, std::make_unique<ReportEventItem>(name)).first->second;
}

void ReportMgr::OnPlayTimeChange(const LGPlayTimeChange& evt) {
    // Must come first, since IsEnableRecord reads this value; it also keeps advancing after the
    // history limit.
    mLastPlaySeconds = evt.mNewVal;
    if (!IsEnableRecord()) return;
    // A balance of 0 is recorded while CoinMgr is not enabled, so both lists still grow by one
    // entry per event.
    const double coins = CoinMgr::IsEnabled ? CoinMgr::Instance()->mCoin() : 0.0;
    mHistoryCoins->ValRef().push_back(coins);
    mHistoryCoins->Save();
    mHistoryIncomes->ValRef().push_back(FactoryMgr::Instance().IncomeBasePerSec());
    mHistoryIncomes->Save();
}

void ReportMgr::OnReportEvent(const LGEventReportEvent& evt) {
    if (evt.mReportType.empty()) {
        platform::Log::Warning("ReportMgr ignores a report without a name");
        return;
    }
    // Fractions are dropped: an event at 125.9 s is stored as 125. Before the first play-time
    // change the stamp is 0.
    GetOrCreateReport(evt.mReportType).Add(static_cast<int>(PlaySeconds()));
}

void ReportMgr::LogHistory() const {
    platform::Log::Info(fmt::format("ReportMgr coins:{0} incomes:{1}", mHistoryCoins->Val().size(),
                                    mHistoryIncomes->Val().size()));
    for (const auto& [name, item] : mItems) {
        platform::Log::Info(fmt::format("ReportMgr {0}:{1}", name, fmt::join(item->mTimes->Val(), ",")));
    }
}
