/*
 * Decides whether the rating window may open and remembers that it was shown and answered in two
 * stored flags. The economy reaches it through the RatePrompt seam, whose adapter forwards to
 * TryShowRateWindow; the window reports back through OnAnswer and ShowRate.
 */
#include "ads/RateMgr.h"

#include "ads/RateWindow.h"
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
        // The result is dropped on purpose: the seam's caller gets no answer, and the cast
        // satisfies nodiscard.
        if (RateMgr::IsEnabled) static_cast<void>(RateMgr::Instance()->TryShowRateWindow(force));
    }
};
RatePromptOfRateMgr gRatePrompt;
}  // namespace

RateMgr::RateMgr() = default;
RateMgr::~RateMgr() = default;

void RateMgr::Init() {
    mKeyIsShowRateWindow = std::make_unique<BoolCfgKey>("RateMgr_IsShowRateWindow", false);
    mKeyAnswered = std::make_unique<BoolCfgKey>("RateMgr_Answered", false);
    IsEnabled = true;
    // Installed last, when the keys that TryShowRateWindow reads exist. The adapter is a static
    // object, so the pointer stays valid after Init.
    Seam<RatePrompt>::Install(&gRatePrompt);
}

bool RateMgr::TryShowRateWindow(bool force) {
    if (IsAnswered()) return false;
    // Force skips this shown-before test but not the answered test above it.
    if (!force && mKeyIsShowRateWindow->Val()) return false;
    mKeyIsShowRateWindow->SetVal(true);
    platform::Log::Info("RateMgr open RateWindow");
    RateWindow::OpenWindow();
    return true;
}

void RateMgr::ShowRate() {
    platform::Rating().ShowRate();
    MessageTips::Show("Thank you for rating Stackworks!");
}

void RateMgr::OnAnswer(bool yes) {
    platform::Log::Info(yes ? "RateMgr answer Yes" : "RateMgr answer No");
    if (mKeyAnswered) mKeyAnswered->SetVal(true);
}

bool RateMgr::IsAnswered() const { return mKeyAnswered && mKeyAnswered->Val(); }
