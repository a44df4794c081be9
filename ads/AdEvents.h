#pragma once
// The advertising records on the main bus: an advert loaded, shown or paid, and the no-ads purchase.

#include <string>
#include <utility>

#include "framework/CommonAdType.h"
#include "framework/EventManager.h"

class LGRVLoadSucceed : public GameEvent {};

class LGRVRewardUser : public GameEvent {
public:
    CommonAdType mRewardType;  // the reason the advert was shown for
    explicit LGRVRewardUser(CommonAdType rewardType = {}) : mRewardType(rewardType) {}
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
