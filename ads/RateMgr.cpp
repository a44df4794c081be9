#include "ads/RateMgr.h"

#include "economy/EconomySeams.h"
#include "framework/CfgKeys.h"
#include "framework/MessageTips.h"
#include "platform/Log.h"
#include "platform/services/RatingPrompt.h"

namespace {
// The economy asks for the prompt when the first floor reaches level 5.
class RatePromptOfRateMgr : public RatePrompt {
public:
    void TryShowRateWindow(bool force) override {
        if (RateMgr::IsEnabled) static_cast<void>(RateMgr::Instance()->TryShowRateWindow(force));
    }
};
RatePromptOfRateMgr gRatePrompt;
}  // namespace

RateMgr::RateMgr() = default;
RateMgr::~RateMgr() = default;

void RateMgr::Init() {
    mKeyIsShowRateWindow = std::make_unique<BoolCfgKey>("RateMgr_IsShowRateWindow", false);
    IsEnabled = true;
    Seam<RatePrompt>::Install(&gRatePrompt);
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
    MessageTips::Show("Thank you for rating Stackworks!");
}
