#pragma once
// Calls from the economy into managers and windows that are built elsewhere. Each slot is
// empty (a neutral no-op) until its owner installs it at start-up; the economy never needs
// them to be set, so tests and the headless simulation run without them.
//
// Owners install once (GameLaunch or the manager's own Init) and reset in tests with
// EconomyHooks::Reset(). The callers keep the owner's IsEnabled test inside the hook.

#include <functional>
#include <string>

#include "economy/BuffTypes.h"

class Subject;

struct EconomyHooks {
    // UpgradeMgr.GetProfit(type, facID); 0 when absent.
    std::function<float(ProfitType, int)> upgradeProfit;
    // AchievementMgr.GetProfit(facID); 0 when absent.
    std::function<float(int)> achievementProfit;
    // The subjects those two managers notify when their bonuses change (null when absent).
    // Read when a floor's price is first computed, so install them before that.
    std::function<Subject*()> upgradeSubject;
    std::function<Subject*()> achievementSubject;
    // GuideMgr.TriggerGuide(conditionLevel, force).
    std::function<void(int, bool)> triggerGuide;
    // RateMgr.TryShowRateWindow(force).
    std::function<void(bool)> tryShowRateWindow;
    // CameraMgr.ResetPos().
    std::function<void()> cameraResetPos;
    // NewFloorWindow.OpenWindow(prefabPath, showAD).
    std::function<void(const std::string&, bool)> openNewFloorWindow;
    // OfflineWindow.OpenWindow(offlineTime, maxSecs).
    std::function<void(float, float)> openOfflineWindow;
    // The message tip with a localized term key (Msg_CheckFailed, Msg_NoEnoughtDiamond).
    // Without it the term key is logged.
    std::function<void(const std::string&)> showTipTerm;
    // The platform's release of unused loaded resources.
    std::function<void()> releaseUnusedResources;

    static EconomyHooks& Get();
    static void Reset() { Get() = EconomyHooks{}; }
};
