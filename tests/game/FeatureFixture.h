#pragma once
// The real game with its interface and the factory view, as the main-screen tests boot it,
// optionally with the test's own upgrade and achievement tables in place of the shipped
// ones (loaded by the start-up's table routine, right after the shipped tables, so the
// managers are built from them as from shipped data).
//
//   ASSERT_TRUE(BootFeatures(kUpgrades));          // "" keeps a shipped table
//   Restart();                                     // same store, a fresh process

#include <map>
#include <string>
#include <variant>

#include "economy/CoinMgr.h"
#include "economy/FactoryDataMgr.h"
#include "features/achievements/AchievementMgr.h"
#include "features/achievements/RefAchievement.h"
#include "features/upgrades/RefUpgrade.h"
#include "features/upgrades/UpgradeMgr.h"
#include "framework/D2TableMgr.h"
#include "platform/Routine.h"
#include "tests/game/MainScreenFixture.h"

class FeatureLaunch : public NoBattleLaunch {
public:
    static inline std::string sUpgrades;
    static inline std::string sAchievements;

protected:
    void OnProcessRefDatas(std::vector<platform::Routine>& co_list) override {
        NoBattleLaunch::OnProcessRefDatas(co_list);
        co_list.push_back(ReplaceTables());
    }

private:
    static platform::Routine ReplaceTables() {
        if (!sUpgrades.empty()) {
            RefUpgrade::cacheMap.Clear();
            D2TableMgr::LoadByTable(RefUpgrade::cacheMap, D2TableMgr::LoadTableByText("upgrade", sUpgrades));
        }
        if (!sAchievements.empty()) {
            RefAchievement::cacheMap.Clear();
            D2TableMgr::LoadByTable(RefAchievement::cacheMap,
                                    D2TableMgr::LoadTableByText("achievement", sAchievements));
        }
        co_return;
    }
};

class FeatureTest : public MainScreenTest {
protected:
    bool BootFeatures(const std::string& upgrades = "", const std::string& achievements = "") {
        mUpgrades = upgrades;
        mAchievements = achievements;
        FeatureLaunch::sUpgrades = upgrades;
        FeatureLaunch::sAchievements = achievements;
        Harness().CreateLauncherAs<FeatureLaunch>();
        if (!BootUi()) return false;
        AdvanceFrames(40);  // the panels' first periodic refresh
        return true;
    }
    // Quits and starts again on the same store and tables.
    bool Restart() {
        const std::map<std::string, platform::PrefValue> saved = Store().Entries();
        TearDown();
        SetUp();
        for (const auto& [key, value] : saved) {
            if (const int32_t* i = std::get_if<int32_t>(&value)) Store().SetInt(key, *i);
            else if (const float* f = std::get_if<float>(&value)) Store().SetFloat(key, *f);
            else Store().SetString(key, std::get<std::string>(value));
        }
        return BootFeatures(mUpgrades, mAchievements);
    }

    UpgradeMgr& Upgrades() { return *UpgradeMgr::Instance(); }
    AchievementMgr& Achievements() { return *AchievementMgr::Instance(); }
    UpgradeInfo* UpgradeOf(int index) {
        for (const auto& [type, list] : Upgrades().upgradeDic)
            for (const auto& u : list)
                if (u->mRefUpgrade->Index == index) return u.get();
        return nullptr;
    }
    AchievementData* AchievementOf(int index) {
        for (const auto& [fac, list] : Achievements().mInfoDic)
            for (const auto& a : list)
                if (a->mAchievementID() == index) return a.get();
        return nullptr;
    }
    void SetCoins(double v) { CoinMgr::Instance()->AddCoin(v - CoinMgr::Instance()->mCoin()); }
    void SetDiamonds(double v) { CoinMgr::Instance()->AddDiamond(v - CoinMgr::Instance()->mDiamond()); }

private:
    std::string mUpgrades, mAchievements;
};

// Table text as the loader reads it: a free first line, the columns, then the rows.
inline const std::string kUpgradeColumns =
    "Upgrades for a test\nIndex\tFactoryID\tUpgradeType\tName\tIconStr\tDesc\tBaseCost\tProfit\tProfitType\tMax\t"
    "GrindRate\n";
inline const std::string kAchievementColumns =
    "Achievements for a test\nIndex\tFactoryID\tDesc\tFloorID\tCondition\tDifficulty\tProfit\n";
