#pragma once
// The tuning constants the economy reads from DataMgr, and the production interval table
// of GameLaunch. Reads DataMgr's values while it exists; before that (tests, the headless
// simulation) the shipped defaults in Fallback() apply, which a test may change.

#include <cstdint>
#include <string>

struct EconomyTuning {
    struct Values {
        float mTouchSpeed = 1.0f;
        int64_t OfflineRewardMinSeconds = 60;
        int64_t OfflineRewardMaxSeconds = 300;
        float OfflineRewardDefaultMulti = 0.1f;
        int32_t MaxAutoCollectSecs = 60;
        float IntervalOfAutoCollectSecs = 0.5f;
        int32_t MaxProfitSecs = 60;
        float MAX_BOOST_TIME = 60.0f;
    };
    static Values& Fallback();

    static float TouchSpeed();
    static int64_t OfflineRewardMinSeconds();
    static int64_t OfflineRewardMaxSeconds();
    static float OfflineRewardDefaultMulti();
    static int32_t MaxAutoCollectSecs();
    static float IntervalOfAutoCollectSecs();
    static int32_t MaxProfitSecs();
    static float MAX_BOOST_TIME();

    // Base production interval of a floor level (1..25); the table's ends outside that range.
    static float ProduceInterval(int level);
    // DataMgr.ProjectResPath: the project's resource folder + "/" + path.
    static std::string ProjectResPath(const std::string& path);
};
