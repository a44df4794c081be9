/*
 * Keeps the one running session in a function-local static and fills it with managers, first those
 * that a start creates regardless of feature switches, then those whose switch is on. Open closes
 * the earlier session, makes an empty one and registers its reset; CreateManagers then has to run
 * on it after the launcher has set the switches.
 */
#include "launch/GameSession.h"

#include <memory>

#include "ads/AdTriggerMgr.h"
#include "ads/NoAdMgr.h"
#include "ads/RateMgr.h"
#include "ads/ReportMgr.h"
#include "economy/AutoMgr.h"
#include "economy/BufferMgr.h"
#include "economy/CoinMgr.h"
#include "economy/OfflineMgr.h"
#include "economy/PlayTimeMgr.h"
#include "features/achievements/AchievementMgr.h"
#include "features/guide/GuideMgr.h"
#include "features/missions/MissionMgr.h"
#include "features/shop/ShopMgr.h"
#include "features/spin/SpinMgr.h"
#include "features/tips/TipMgr.h"
#include "features/upgrades/UpgradeMgr.h"
#include "features/vault/VaultMgr.h"
#include "framework/DebugMgr.h"
#include "framework/GameTuning.h"
#include "launch/StartupWindows.h"
#include "platform/GlobalReset.h"
#include "world/FlyMgr.h"

namespace {
std::unique_ptr<GameSession>& TheSession() {
    static std::unique_ptr<GameSession> session;
    return session;
}
}  // namespace

GameSession& GameSession::Open() {
    // The old session is destroyed before the new one is built. Without this line the assignment
    // below would construct the new session while the old managers were still alive.
    TheSession().reset();
    TheSession() = std::make_unique<GameSession>();
    platform::GlobalReset::Register(platform::ResetPhase::Managers, &TheSession(), [] { TheSession().reset(); });
    return *TheSession();
}

// These switches are static and separate from the session, so this also works when none is open.
void GameSession::SwitchOffFeatures() {
    UpgradeMgr::IsEnabled = false;
    MissionMgr::IsEnabled = false;
    AchievementMgr::IsEnabled = false;
    ShopMgr::IsEnabled = false;
    SpinMgr::IsEnabled = false;
}

GameSession* GameSession::Current() { return TheSession().get(); }

void GameSession::CreateManagers() {
    // Reporting needs both a debug build or mode and its own switch. Being created first, it is
    // destroyed last.
    if (DebugMgr::IsDebug() && ReportMgr::IsEnabled.Switch()) ReportMgr::Create();

    GuideMgr::Create();
    AutoMgr::Create();
    PlayTimeMgr::Create();
    NoAdMgr::Create();
    RateMgr::Create();
    BufferMgr::Create();
    CoinMgr::Create();

    // From here on a manager may be left out, so its users have to test IsEnabled before they call
    // Instance(), as Launch::Update does for TipMgr, FlyMgr and AdTriggerMgr.
    if (UpgradeMgr::IsEnabled.Switch()) UpgradeMgr::Create();
    if (TipMgr::IsEnabled.Switch()) TipMgr::Create();
    if (MissionMgr::IsEnabled.Switch()) MissionMgr::Create();
    if (AchievementMgr::IsEnabled.Switch()) AchievementMgr::Create();
    if (ShopMgr::IsEnabled.Switch()) ShopMgr::Create();
    if (SpinMgr::IsEnabled.Switch()) SpinMgr::Create();
    if (OfflineMgr::IsEnabled.Switch()) OfflineMgr::Create();
    if (FlyMgr::IsEnabled.Switch()) {
        FlyMgr::Create();
        StartupWindows::Open("FlyWrapperWindow");
    }
    if (AdTriggerMgr::IsEnabled.Switch()) AdTriggerMgr::Create();
    // The vault is off as the game ships; the tuning switch creates it before the offline
    // time is settled, so its offline bonuses apply to the first payment.
    if (GameTuning::Current().mEnableVault) VaultMgr::Create();
}
