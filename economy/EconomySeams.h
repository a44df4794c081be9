#pragma once
// What the economy asks of the folders above it, each installed at start-up by its owner
// (see framework/Seam.h). The economy runs without any of them: prices without bonuses, no
// dialogs, no camera, no collection shown, no rating prompt.

#include <string>

#include "economy/BuffTypes.h"
#include "framework/Seam.h"

class Subject;

// The permanent bonuses of upgrades and achievements, by factory. The subjects notify when
// a bonus changes; they are read when a floor's price is first computed, so the bonuses
// must be installed before the factory model is created.
class ProfitBonuses {
public:
    virtual ~ProfitBonuses() = default;
    virtual float UpgradeProfit(ProfitType /*type*/, int /*facID*/) const { return 0.0f; }
    virtual float AchievementProfit(int /*facID*/) const { return 0.0f; }
    virtual Subject* UpgradeSubject() { return nullptr; }
    virtual Subject* AchievementSubject() { return nullptr; }
};
inline const bool kProfitBonusesSeam = SeamRegistry::Declare<ProfitBonuses>("ProfitBonuses");

// The dialogs a model opens: a newly unlocked floor's product, the offline earnings.
class EconomyDialogs {
public:
    virtual ~EconomyDialogs() = default;
    virtual void OpenNewFloorWindow(const std::string& /*prefabPath*/, bool /*showAD*/) {}
    virtual void OpenOfflineWindow(float /*offlineTime*/, float /*maxSecs*/) {}
};
inline const bool kEconomyDialogsSeam = SeamRegistry::Declare<EconomyDialogs>("EconomyDialogs");

// The camera returns to its start when the world changes or the factory levels up.
class CameraReset {
public:
    virtual ~CameraReset() = default;
    virtual void ResetPos() {}
};
inline const bool kCameraResetSeam = SeamRegistry::Declare<CameraReset>("CameraReset");

// The factory view shows a collection of the pot (the world's answer to Collect).
class CollectView {
public:
    virtual ~CollectView() = default;
    virtual void OnCollect() {}
};
inline const bool kCollectViewSeam = SeamRegistry::Declare<CollectView>("CollectView");

// The store's rating prompt (first floor reaching level 5).
class RatePrompt {
public:
    virtual ~RatePrompt() = default;
    virtual void TryShowRateWindow(bool /*force*/) {}
};
inline const bool kRatePromptSeam = SeamRegistry::Declare<RatePrompt>("RatePrompt");
