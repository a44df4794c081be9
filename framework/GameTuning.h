#pragma once
// The game's tuning constants with their shipped defaults: one plain record that every
// subsystem reads through GameTuning::Current(). DataMgr is a GameTuning (so the scene and
// tests set them as DataMgr members) and installs itself while it exists; before that
// (tests of a single subsystem, the balancing simulator) a default record answers, which a
// test may change through Defaults().

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "framework/CommonAdType.h"
#include "framework/FlyRewardType.h"

// Debug message texts.
struct HitStrings {
    std::string DebugForRewardAD = "Show Reward AD";
    std::string DebugForNoRewardAD = "No Reward AD";
    std::string DebugForIntertitialAd = "Show Intertitial AD";
    std::string DebugForNoIntertitialAd = "No Intertitial AD";
};

// Per-kind daily limits of rewarded ads; designer data, empty by default.
using CommonAd2CountDict = std::map<CommonAdType, int32_t>;

struct GameTuning {
    HitStrings Strings;
    int32_t MaxShowFlyTime = 60;
    int32_t MaxAdBtnSecs = 15;
    std::vector<FlyRewardType> FlyRewardTypes{FlyRewardType::AddHero, FlyRewardType::Boost, FlyRewardType::Coin,
                                              FlyRewardType::Profit};
    float FlyCashRewardMinSeconds = 60.0f;
    float FlyCashRewardMaxSeconds = 90.0f;
    float GoldCashRewardMinSeconds = 30.0f;
    float GoldCashRewardMaxSeconds = 90.0f;
    bool mIsShowBanner = false;
    int32_t TriggerAdAfterSecs = 120;
    int32_t TriggerAdAfterClickCount = 20;
    int64_t OfflineRewardMinSeconds = 60;
    int64_t OfflineRewardMaxSeconds = 300;
    float OfflineRewardDefaultMulti = 0.1f;
    int32_t MaxAutoCollectSecs = 60;
    float IntervalOfAutoCollectSecs = 0.5f;
    int32_t MaxProfitSecs = 60;
    float MAX_BOOST_TIME = 60.0f;
    bool mIsShowFlyTxt = true;
    bool mShowDecimal = false;
    glm::vec3 FlyEarnTxtOffset{0.0f, 0.8f, 0.0f};
    float FlyEarnTxtRandom = 0.2f;
    float FlyTxtBaseScale = 0.1f;
    float FlyTxtMultiByLevel = 0.01f;
    int32_t mDefaultAdLimitCount = 10;
    CommonAd2CountDict mCommonAd2CountDict;
    // Diamonds are earned and spent in several places, so the bar shows them as the game ships.
    bool mEnableDiamond = true;
    // The vault's permanent bonuses: off as the game ships; on, the start-up loads the vault
    // table and creates the vault, whose bonuses then change offline earnings and gifts.
    bool mEnableVault = false;
    // The frame-rate governor: a level it chose holds at least QualityDwellSeconds (real time)
    // before it may change again; a step just undone (Normal -> High -> Normal) is not tried
    // again for QualityBackoffSeconds, doubled on each repeat up to QualityBackoffMaxSeconds.
    float QualityDwellSeconds = 5.0f;
    float QualityBackoffSeconds = 20.0f;
    float QualityBackoffMaxSeconds = 160.0f;

    // Refuses every value out of its range (negative, NaN, absurd), logging a line that names
    // the key and the value, and puts the shipped default back. Returns how many it refused.
    int Sanitize();

    // The record in force: the installed one, else Defaults().
    static const GameTuning& Current();
    static GameTuning& Defaults();
    // The owner installs itself for its lifetime (null removes it).
    static void Install(const GameTuning* tuning);
};
