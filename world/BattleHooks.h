#pragma once
// Ties of the battle to features built elsewhere (the tutorial guide). Empty hooks mean
// the feature is absent: guide level 0, nothing triggered.

#include <functional>

struct BattleHooks {
    static constexpr int kGuideClickTreasure = 5;

    std::function<int()> guideLevel;            // the guide's current level
    std::function<void(int)> triggerGuide;      // the guide step of that type was done

    static BattleHooks& Get();
    static void Reset() { Get() = BattleHooks{}; }
    static int GuideLevel() { return Get().guideLevel ? Get().guideLevel() : 0; }
};
