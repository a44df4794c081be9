#pragma once
// The advertising records on the main bus: an advert loaded, shown or paid, and the no-ads purchase.

#include <string>
#include <utility>

#include "framework/EventManager.h"

class LGRVLoadSucceed : public GameEvent {};

class LGRVRewardUser : public GameEvent {
public:
    int mRewardType;  // the reason the advert was shown for (a CommonAdType value)
    explicit LGRVRewardUser(int rewardType = 0) : mRewardType(rewardType) {}
};

class LGInterShown : public GameEvent {};

class LGEventNoAdChange : public GameEvent {
public:
    bool mIsNoAd;
    explicit LGEventNoAdChange(bool isNoAd = false) : mIsNoAd(isNoAd) {}
};

class LGEventReportEvent : public GameEvent {
public:
    std::string mReportType;
    explicit LGEventReportEvent(std::string reportType = {}) : mReportType(std::move(reportType)) {}
};
