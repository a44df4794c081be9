/*
 * Pays the player for time away. A pause saves the current time; the resume takes the difference,
 * caps it, and a second later adds a share of the base income to the coins, opening a window for
 * longer absences. Init must run before OnPause, because it creates the saved key. Income comes
 * through FactoryMgr, so nothing is paid while no income source is registered.
 */
#include "economy/OfflineMgr.h"

#include <algorithm>

#include "economy/CoinMgr.h"
#include "economy/EconomySeams.h"
#include "economy/FactoryMgr.h"
#include "economy/OfflineBonuses.h"
#include "framework/GameTuning.h"
#include "framework/Simulation.h"
#include "framework/TrustedClock.h"
#include "framework/Util.h"
#include "platform/Log.h"

OfflineMgr::~OfflineMgr() { IsEnabled = false; }

void OfflineMgr::Init() {
    mKeyLastTimes = std::make_unique<LongCfgKey>("Global_LastTime", 0);
    IsEnabled = true;
}

void OfflineMgr::OnPause(bool pauseStatus) {
    const int64_t now = TrustedClock::Seconds();
    const int64_t stored = mKeyLastTimes->Val();
    // The moment never moves backwards: a back-dated one would pay for time not spent away
    // once the clock is set right again.
    if (pauseStatus) {
        mKeyLastTimes->SetVal(std::max(now, stored));
        return;
    }
    // Without a saved pause there is nothing to measure from, so a first start pays nothing.
    if (stored < 1) return;
    int64_t secs = now - stored;
    mKeyLastTimes->SetVal(std::max(now, stored));
    platform::Log::Info("passTime " + std::to_string(secs));
    if (secs < 0) {
        platform::Log::Warning("OfflineMgr: the clock went back " + std::to_string(-secs) +
                               " s since the last pause; no offline payment");
        secs = 0;
    }
    OnOfflineSecondsLogic(secs);
    // Listeners receive the full time away; the cap applies to the payment alone.
    OnOfflineSeconds.Invoke(secs);
}

double OfflineMgr::Payout(double secs, double share) {
    return FactoryMgr::Instance().IncomeBasePerSec() * secs * share;
}

void OfflineMgr::OnOfflineSecondsLogic(int64_t secs) {
    // The vault (when the game runs it) lengthens the cap and raises the share.
    const OfflineBonuses& bonuses = Seam<OfflineBonuses>::Get();
    int64_t maxSecs = GameTuning::Current().OfflineRewardMaxSeconds;
    if (std::optional<float> timeMulti = bonuses.OfflineTimeMulti())
        maxSecs = static_cast<int64_t>(static_cast<float>(maxSecs) * *timeMulti);
    secs = std::clamp<int64_t>(secs, 0, std::max<int64_t>(0, maxSecs));
    auto call = Simulation::ScheduleCall(1.0f);
    // The seconds are fixed at resume, but income and share are read when the call runs.
    call->Action = [secs, maxSecs] {
        float share = GameTuning::Current().OfflineRewardDefaultMulti;
        if (std::optional<float> valMulti = Seam<OfflineBonuses>::Get().OfflineValMulti()) share *= *valMulti;
        const double pay = Payout(static_cast<double>(secs), static_cast<double>(share));
        if (CoinMgr::IsEnabled && pay > 0.0) CoinMgr::Instance()->AddCoin(pay);
        // The minimum decides about the window only; shorter absences are still paid.
        if (secs > GameTuning::Current().OfflineRewardMinSeconds) {
            Seam<EconomyDialogs>::Get().OpenOfflineWindow(static_cast<float>(secs), static_cast<float>(maxSecs));
        }
    };
}
