#include "ads/RateMgr.h"

#include "framework/CfgKeys.h"
#include "launch/DataMgr.h"
#include "platform/services/RatingPrompt.h"
#include "platform/Log.h"

RateMgr::RateMgr() = default;
RateMgr::~RateMgr() = default;

void RateMgr::Init() {
    mKeyIsShowRateWindow = std::make_unique<BoolCfgKey>("RateMgr_IsShowRateWindow", false);
    IsEnabled = true;
}

bool RateMgr::TryShowRateWindow(bool force) {
    if (!force && mKeyIsShowRateWindow->Val()) return false;
    mKeyIsShowRateWindow->SetVal(true);
    if (mOpenRateWindow) {
        mOpenRateWindow();
    } else {
        // LATER(rating window): WindowMgr opens RateWindow, whose yes button calls ShowRate().
        platform::Log::Info("RateMgr open RateWindow");
    }
    return true;
}

void RateMgr::ShowRate() {
    platform::Rating().ShowRate();
    DataMgr::Instance()->ShowTip("Thank you for rating Stackworks!");
}
