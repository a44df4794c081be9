#pragma once
// Play-time history: when (in play seconds) named events happened, and the coin balance and
// income over play time. This game's start-up never creates it, so it stays inert there.

#include <map>
#include <memory>
#include <string>

#include "framework/EnabledFlag.h"
#include "framework/KxSingleton.h"
#include "platform/Subscription.h"

class DoubleListCfgKey;
class IntListCfgKey;
class StrListCfgKey;
class LGPlayTimeChange;
class LGEventReportEvent;

// The play-time moments of one named event: "ReportMgr_Dynamic_" + name.
class ReportEventItem {
public:
    explicit ReportEventItem(const std::string& name);
    ~ReportEventItem();
    void Add(int playSeconds);
    const std::string& mName() const { return mEventName; }
    std::unique_ptr<IntListCfgKey> mTimes;

private:
    std::string mEventName;
};

class ReportMgr : public LogicSingleton<ReportMgr> {
public:
    static constexpr const char* kTypeName = "ReportMgr";
    static inline EnabledFlag<ReportMgr> IsEnabled;
    // Recording stops after this many play seconds.
    static inline double sRecordLimitSecs = 4.0 * 3600.0;

    // Known event names.
    static constexpr const char* kUnlockFloor = "UnlockFloor";
    static constexpr const char* kUpgradeFloor = "UpgradeFloor";
    static constexpr const char* kUpgradeIncome = "UpgradeIncome";
    static constexpr const char* kAddHero = "AddHero";
    static constexpr const char* kMergeHero = "MergeHero";

    ReportMgr();
    ~ReportMgr() override;

    // Init creates the keys, restores the recorded items, subscribes and sets IsEnabled.
    void Init() override;
    void Clear() {}

    bool IsEnableRecord() const;
    ReportEventItem& GetOrCreateReport(const std::string& name);
    // Debug output: one log line per recorded list.
    void LogHistory() const;

    std::unique_ptr<DoubleListCfgKey> mHistoryCoins;    // "ReportMgr_HistoryCoins"
    std::unique_ptr<DoubleListCfgKey> mHistoryIncomes;  // "ReportMgr_HistoryIncomes"
    std::unique_ptr<StrListCfgKey> mReportKeys;         // "ReportMgr_ReportKeys"
    std::map<std::string, std::unique_ptr<ReportEventItem>> mItems;

private:
    void OnPlayTimeChange(const LGPlayTimeChange& evt);
    void OnReportEvent(const LGEventReportEvent& evt);
    double PlaySeconds() const;

    double mLastPlaySeconds = 0.0;  // play seconds of the last LGPlayTimeChange
    platform::Subscriptions mSubs;
};
