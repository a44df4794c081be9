#pragma once
// The upgrades and achievements in the economy simulation (on unless --no-upgrades /
// --no-achievements): the real managers with the shipped tables, answering the prices'
// bonuses. The simulated player claims every reached goal at once, buys the world's Common
// price upgrades as one more purchase (the simulation asks CommonOffers), and with a diamond
// income (--diamonds-per-hour) the cheapest Epic price upgrade it can pay. Upgrades whose
// effect the simulation does not model (hero speed, buffs, tips) are not bought.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "economy/CoinMgr.h"
#include "features/FeatureBonuses.h"
#include "features/achievements/AchievementMgr.h"
#include "features/achievements/RefAchievement.h"
#include "features/upgrades/RefUpgrade.h"
#include "features/upgrades/UpgradeMgr.h"
#include "framework/EventManager.h"
#include "framework/Seam.h"
#include "world/WorldEvents.h"

class SimFeatures {
public:
    struct Options {
        bool upgrades = true;
        bool achievements = true;
        double diamondsPerHour = 0.0;
    };
    explicit SimFeatures(const Options& o) : opt(o) {}

    // Before the factory model is created: its prices read the bonuses from their first use.
    template <class LoadTableFn>
    bool Setup(LoadTableFn loadTable) {
        if (opt.upgrades && !loadTable(RefUpgrade::cacheMap, "refdata/upgrade")) return false;
        if (opt.achievements && !loadTable(RefAchievement::cacheMap, "refdata/achievement")) return false;
        if (opt.upgrades) UpgradeMgr::Create();
        if (opt.achievements) AchievementMgr::Create();
        Seam<ProfitBonuses>::Install(&bonuses);
        return true;
    }
    void Teardown() {
        Seam<ProfitBonuses>::Install(nullptr);
        AchievementMgr::DestroyInstance();
        UpgradeMgr::DestroyInstance();
    }

    void Produced(int facID, int floorID, double products) {
        if (opt.achievements && products > 0.0)
            AchievementMgr::Instance()->AddAchievement(facID, floorID, static_cast<int>(products));
    }

    // The battle's moments the features count (missions of heroes and bosses): the world
    // announces them in the game, the simulator here.
    static void HeroSent(int facID, int floorID) { EventManager::Broadcast(LGEventAddHero(facID, floorID)); }
    static void BossKilled() { EventManager::Broadcast(LGEventKillBoss()); }

    // Claims every reached goal of the world; diamonds come in and buy Epic price upgrades.
    void Step(int facID, double dt, double now) {
        if (opt.achievements) {
            for (AchievementData* a : Goals(facID)) {
                if (!a->mCanComplete()) continue;
                a->Complete();
                ++claims[facID];
                claimBonus[facID] += a->mRefAchievement->Profit;
            }
        }
        if (!opt.upgrades || opt.diamondsPerHour <= 0.0) return;
        CoinMgr::Instance()->AddDiamond(opt.diamondsPerHour * dt / 3600.0);
        for (;;) {
            UpgradeInfo* best = nullptr;
            for (UpgradeInfo* u : Offers(UpgradeType::Epic, facID))
                if (u->CanUpgrade().mSuccess && (!best || u->UpCost() < best->UpCost())) best = u;
            if (!best) return;
            epicLog.push_back({now, best->mRefUpgrade->Name, best->Level() + 1, best->UpCost(), 0.0, 0.0});
            best->Upgrade();
        }
    }

    // The world's Common upgrades the simulation can value.
    std::vector<UpgradeInfo*> CommonOffers(int facID) const {
        if (!opt.upgrades) return {};
        return Offers(UpgradeType::Common, facID);
    }

    struct Bought {
        double time;
        std::string name;
        int level;
        double cost;
        double payback;       // seconds of the income it adds to pay for itself
        double floorPayback;  // median payback of the floor upgrades of the hour before
    };
    std::vector<Bought> commonLog;
    std::vector<Bought> epicLog;
    std::map<int, int> claims;
    std::map<int, double> claimBonus;

private:
    // The managers' lists, asked once per world: they do not change during a run, and the
    // managers log every time they are asked (as the windows want).
    const std::vector<AchievementData*>& Goals(int facID) {
        auto it = goalsOf.find(facID);
        if (it == goalsOf.end()) it = goalsOf.emplace(facID, AchievementMgr::Instance()->GetDataList(facID)).first;
        return it->second;
    }
    const std::vector<UpgradeInfo*>& Offers(UpgradeType type, int facID) const {
        auto it = offersOf.find({type, facID});
        if (it == offersOf.end()) {
            std::vector<UpgradeInfo*> modelled;
            for (UpgradeInfo* u : UpgradeMgr::Instance()->GetTypeList(type, facID))
                if (Modelled(*u)) modelled.push_back(u);
            it = offersOf.emplace(std::pair{type, facID}, std::move(modelled)).first;
        }
        return it->second;
    }

    static bool Modelled(const UpgradeInfo& u) {
        const ProfitType t = u.mRefUpgrade->ProfitType;
        return t == ProfitType::ProductPrice || t == ProfitType::Revenue || t == ProfitType::ResearchCost;
    }

    Options opt;
    FeatureBonuses bonuses;
    std::map<int, std::vector<AchievementData*>> goalsOf;
    mutable std::map<std::pair<UpgradeType, int>, std::vector<UpgradeInfo*>> offersOf;
};
