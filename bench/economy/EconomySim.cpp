// Headless economy simulation: plays the real factory and floor models, with the upgrades and
// achievements, greedily at high speed, without views, and prints when each world and floor
// was unlocked.
//
// The player collects the current factory's pot every few seconds and then buys, as long as
// something is affordable, the cheapest of: a floor unlock, a floor upgrade, a level of one of
// the world's upgrades, and (once the factory is complete) the next world, which it then
// enters. Production follows the floor view's clock (economy/ProductionClock.h). Waits run on
// the (simulated) wall clock and are not skipped.
//
//   bench_economy_EconomySim [--collect SECS] [--touch SPEED] [--boss] [--days N] [--missions]
//                            [--no-upgrades] [--no-achievements] [--diamonds-per-hour N]
//                            [--purchases]
//
// --boss adds the boss fight: every product also strikes the boss for its price, and a
// killed boss pays the next boss's health into the pot after an 8.5 s pause (chest and
// respawn). The default leaves the boss out, as a player who only collects and buys.
//
// --missions adds the missions (bench/support/SimMissions.h): every claimable mission is
// claimed after each step, and the claims are printed with their times.
//
// Upgrades and achievements (bench/support/SimFeatures.h; on unless switched off, both off
// plays the economy alone): the
// world's Common upgrades that raise the price join the purchases, every reached goal is
// claimed at once, and diamonds, earned at --diamonds-per-hour (default 0), buy the Epic
// price upgrades. Upgrades whose effect the simulation does not model (hero speed, longer
// buffs) are not bought. Each upgrade bought is listed with its payback time (price over the
// income it adds) next to the median payback of the floor upgrades bought in the hour before.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/SimFeatures.h"
#include "bench/support/SimMissions.h"
#include "economy/BufferMgr.h"
#include "economy/CoinMgr.h"
#include "economy/EconomyEvents.h"
#include "economy/FactoryDataMgr.h"
#include "economy/FactoryMgr.h"
#include "economy/ProductionClock.h"
#include "economy/RefFactory.h"
#include "economy/RefFloor.h"
#include "economy/TouchSpeed.h"
#include "framework/BaseRefDataMgr.h"
#include "framework/D2TableMgr.h"
#include "framework/EventManager.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/PrefsStore.h"

namespace {

struct Options {
    double collectSecs = 5.0;
    float touchSpeed = 1.0f;
    bool boss = false;
    double days = 60.0;
    bool missions = false;
    bool upgrades = true;
    bool achievements = true;
    double diamondsPerHour = 0.0;
    bool purchases = false;
};

std::string Clock(double secs) {
    const long s = static_cast<long>(secs);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%ld:%02ld:%02ld", s / 3600, (s / 60) % 60, s % 60);
    return buf;
}

template <class TRef>
bool LoadTable(RefTable<int, TRef>& table, const std::string& path) {
    auto asset = BaseRefDataMgr::ReadTextAsset(path);
    if (!asset) {
        std::fprintf(stderr, "cannot read %s (set STACKWORKS_ASSETS to the assets folder)\n", path.c_str());
        return false;
    }
    return D2TableMgr::LoadByTable(table, D2TableMgr::LoadTable(&*asset, 2, 3));
}

class Sim {
public:
    explicit Sim(const Options& o) : opt(o), features({o.upgrades, o.achievements, o.diamondsPerHour}) {}

    bool Setup() {
        platform::SetPrefs(std::make_unique<platform::MemoryPrefsStore>());
        clock = std::make_shared<platform::FixedClock>();
        platform::SetClock(clock);
        if (!LoadTable(RefFactory::cacheMap, "Stackworks/Refdata/Factory")) return false;
        if (!LoadTable(RefFloor::cacheMap, "Stackworks/Refdata/Floor")) return false;
        TouchSpeed::Defaults().mTouchSpeed = opt.touchSpeed;
        EventManager::AddListener<LGEventFloorUnlock>(
            this, [this](const LGEventFloorUnlock& e) { floorTimes[e.mFloorID] = now; });
        BufferMgr::Create();
        CoinMgr::Create();
        if (!features.Setup([](auto& table, const std::string& path) { return LoadTable(table, path); })) return false;
        FactoryDataMgr::Create();
        FactoryMgr::Instance().RegIncome(FactoryDataMgr::Instance());
        FactoryMgr::Instance().RegFactory(FactoryDataMgr::Instance());
        worldTimes[1] = 0.0;
        if (opt.missions && !missions.Setup([](auto& table, const std::string& path) { return LoadTable(table, path); }))
            return false;
        return true;
    }

    void Teardown() {
        if (opt.missions) missions.Teardown();
        EventManager::RemoveListener<LGEventFloorUnlock>(this);
        FactoryDataMgr::DestroyInstance();
        features.Teardown();
        CoinMgr::DestroyInstance();
        BufferMgr::DestroyInstance();
        FactoryMgr::DestroyInstance();
    }

    // Runs until every world is complete or the horizon; returns the simulated seconds.
    double Run() {
        FactoryDataMgr& model = *FactoryDataMgr::Instance();
        const double horizon = opt.days * 86400.0;
        const double step = opt.collectSecs;
        minCost = -1.0;
        while (now < horizon) {
            FactoryInfo* fac = model.CurFactoryInfo();
            Produce(*fac, step);
            now += step;
            clock->Advance(step);
            model.LogicUpdate();  // unlock waits
            features.Step(fac->mRefFactoryID(), step, now);
            if (fac->mCoin() > 0.0) fac->CollectCoin();  // nothing to collect otherwise
            if (opt.missions) missions.Step(now);
            if (Buy(model)) {
                FactoryInfo* last = model.FactoryOfID(model.MaxFactoryID);
                if (last && last->mIsCompleted()) break;
            }
        }
        return now;
    }

    void Print() const {
        FactoryDataMgr& model = *FactoryDataMgr::Instance();
        for (const auto& [facID, fac] : model.mFactoryDic()) {
            auto w = worldTimes.find(facID);
            if (w == worldTimes.end()) {
                std::printf("world %d  not unlocked\n", facID);
                continue;
            }
            std::printf("world %d  unlocked at %s\n", facID, Clock(w->second).c_str());
            for (const auto& [floorID, floor] : fac->mFloorDic()) {
                auto t = floorTimes.find(floorID);
                std::printf("  floor %2d (id %2d)  %s\n", floor->mFloorNum(), floorID,
                            t == floorTimes.end() ? "-" : Clock(t->second).c_str());
            }
        }
        std::printf("coins at the end: %.3g, base income %.3g/s\n", CoinMgr::Instance()->mCoin(),
                    model.IncomeBasePerSec());
        if (opt.missions) missions.Print(Clock);
        else std::printf("missions off\n");
        std::printf("\nworld  unlocked  floor 2   floor 5   floor 10  goals claimed (bonus)\n");
        for (const auto& [facID, fac] : model.mFactoryDic()) {
            auto w = worldTimes.find(facID);
            if (w == worldTimes.end()) continue;
            auto at = [&](int num) {
                for (const auto& [floorID, floor] : fac->mFloorDic())
                    if (floor->mFloorNum() == num)
                        if (auto t = floorTimes.find(floorID); t != floorTimes.end()) return Clock(t->second);
                return std::string("-");
            };
            const auto c = features.claims.find(facID);
            const auto b = features.claimBonus.find(facID);
            std::printf("%5d  %8s  %8s  %8s  %8s  %d (+%.0f%%)\n", facID, Clock(w->second).c_str(), at(2).c_str(),
                        at(5).c_str(), at(10).c_str(), c == features.claims.end() ? 0 : c->second,
                        b == features.claimBonus.end() ? 0.0 : 100.0 * b->second);
        }
        PrintPurchases();
    }

    // Each upgrade level bought (with --purchases), else one line per upgrade and world.
    void PrintPurchases() const {
        if (features.commonLog.empty() && features.epicLog.empty()) return;
        std::printf("\nupgrade levels bought: payback (price / income added) against the median payback of the\n"
                    "floor upgrades bought in the hour before\n");
        if (opt.purchases) {
            for (const auto& b : features.commonLog)
                std::printf("  %9s  %-18s lv %2d  cost %9.3g  payback %8.0f s  floors %8.0f s\n", Clock(b.time).c_str(),
                            b.name.c_str(), b.level, b.cost, b.payback, b.floorPayback);
        } else {
            std::map<std::string, std::vector<const SimFeatures::Bought*>> byName;
            for (const auto& b : features.commonLog) byName[b.name].push_back(&b);
            for (const auto& [name, list] : byName) {
                std::vector<double> ratio;
                int cheaper = 0;
                for (const auto* b : list) {
                    if (b->floorPayback <= 0.0) continue;
                    ratio.push_back(b->payback / b->floorPayback);
                    if (b->payback <= b->floorPayback) ++cheaper;
                }
                std::sort(ratio.begin(), ratio.end());
                std::printf("  %-18s %3zu levels, first at %s, last at %s; payback / floors' median %.2f, "
                            "paid back sooner than the floors %d of %zu\n",
                            name.c_str(), list.size(), Clock(list.front()->time).c_str(), Clock(list.back()->time).c_str(),
                            ratio.empty() ? 0.0 : ratio[ratio.size() / 2], cheaper, ratio.size());
            }
        }
        for (const auto& b : features.epicLog)
            std::printf("  %9s  %-18s lv %2d  %g diamonds\n", Clock(b.time).c_str(), b.name.c_str(), b.level, b.cost);
    }

private:
    void Produce(FactoryInfo& fac, double dt) {
        const double speed = fac.mBaseSpeedMulti();
        double gain = 0.0;
        std::vector<FloorInfo*>& floors = FloorsOf(fac);
        for (FloorInfo* floor : floors) {
            if (!floor->mIsUnlock()) continue;
            const int floorID = floor->mRefFloorID();
            const double period = ProductionClock::SecondsPerProduct(floor->mLevel());
            if (floorID >= static_cast<int>(floorProgress.size())) floorProgress.resize(floorID + 1, 0.0);
            double& progress = floorProgress[floorID];
            progress += dt * speed;
            if (progress < period) continue;
            const double products = std::floor(progress / period);
            progress -= products * period;
            const double price = floor->mUnitPrice();
            gain += products * price;
            features.Produced(fac.mRefFactoryID(), floorID, products);
            if (opt.boss) {
                // Every product is carried to the boss by a hero.
                for (double i = 0; i < products; ++i) SimFeatures::HeroSent(fac.mRefFactoryID(), floorID);
                StrikeBoss(fac, products, price);
            }
        }
        if (opt.boss && bossPause > 0.0) bossPause -= dt;
        if (gain > 0.0) fac.AddCoin(gain);
    }

    void StrikeBoss(FactoryInfo& fac, double products, double price) {
        if (bossPause > 0.0) return;
        if (bossHealth <= 0.0) bossHealth = fac.mBossHealth();
        bossHealth -= products * price;
        if (bossHealth <= 0.0) {
            fac.UpgradeBoss();
            fac.AddCoin(fac.mBossHealth());
            SimFeatures::BossKilled();
            bossPause = 8.5;
            bossHealth = 0.0;
        }
    }

    std::vector<FloorInfo*>& FloorsOf(FactoryInfo& fac) {
        std::vector<FloorInfo*>& floors = floorsOf[fac.mRefFactoryID()];
        if (floors.empty()) {
            for (const auto& [floorID, floor] : fac.mFloorDic()) floors.push_back(floor.get());
        }
        return floors;
    }

    // Coins per second the world's open floors make now, at the view's production clock.
    double Income(FactoryInfo& fac) {
        double sum = 0.0;
        const double speed = fac.mBaseSpeedMulti();
        for (FloorInfo* floor : FloorsOf(fac))
            if (floor->mIsUnlock()) sum += floor->mUnitPrice() * speed / ProductionClock::SecondsPerProduct(floor->mLevel());
        return sum;
    }

    double MedianFloorPayback(double until) const {
        std::vector<double> recent;
        for (const auto& [t, p] : floorPaybacks)
            if (t > until - 3600.0 && t <= until) recent.push_back(p);
        if (recent.empty()) return 0.0;
        std::nth_element(recent.begin(), recent.begin() + recent.size() / 2, recent.end());
        return recent[recent.size() / 2];
    }

    enum class Kind { Unlock, FloorUpgrade, World, Upgrade };
    struct Offer {
        double cost = -1.0;
        Kind kind = Kind::Unlock;
        FloorInfo* floor = nullptr;
        UpgradeInfo* upgrade = nullptr;
    };

    // The cheapest affordable purchase, repeatedly; returns whether it bought anything.
    // minCost remembers the cheapest price seen so that steps with too few coins skip the search.
    bool Buy(FactoryDataMgr& model) {
        CoinMgr& coins = *CoinMgr::Instance();
        if (minCost >= 0.0 && coins.mCoin() < minCost) return false;
        bool bought = false;
        for (;;) {
            FactoryInfo& fac = *model.CurFactoryInfo();
            Offer best;
            double cheapest = -1.0;
            auto consider = [&](const Offer& o, bool affordable) {
                if (cheapest < 0.0 || o.cost < cheapest) cheapest = o.cost;
                if (affordable && (best.cost < 0.0 || o.cost < best.cost)) best = o;
            };
            for (const auto& [floorID, floor] : fac.mFloorDic()) {
                if (floor->mState() == FloorState::Lock) {
                    consider({floor->mUnlockCost(), Kind::Unlock, floor.get(), nullptr}, floor->CanUnlock().mSuccess);
                } else if (floor->mIsUnlock() && !floor->mIsMaxLevel()) {
                    consider({floor->mUpgradeCost(), Kind::FloorUpgrade, floor.get(), nullptr},
                             floor->mCanUpgrade().mSuccess);
                }
            }
            for (UpgradeInfo* u : features.CommonOffers(fac.mRefFactoryID())) {
                if (u->IsMax()) continue;
                const CheckResult check = u->CanUpgrade();
                if (check.mCheckStatus == CheckStatus::Fail_MAX) continue;
                consider({u->UpCost(), Kind::Upgrade, nullptr, u}, check.mSuccess);
            }
            const int next = model.mCurFacID() + 1;
            if (fac.mIsCompleted() && model.FactoryOfID(next)) {
                consider({model.UnlockCost(next), Kind::World}, model.CanUnlock(next).mSuccess);
            }
            minCost = cheapest;
            if (best.cost < 0.0) return bought;
            bought = true;
            const double before = best.kind == Kind::World ? 0.0 : Income(fac);
            switch (best.kind) {
                case Kind::World:
                    model.NextFactor(true);
                    model.UnlockCurWorld();
                    worldTimes[next] = now;
                    floorProgress.clear();
                    bossHealth = 0.0;
                    continue;
                case Kind::FloorUpgrade: (void)best.floor->TryUpgrade(); break;  // chosen because it is affordable
                case Kind::Unlock: (void)best.floor->TryUnlock(); break;
                case Kind::Upgrade: {
                    const int level = best.upgrade->Level() + 1;
                    best.upgrade->Upgrade();
                    const double gain = Income(fac) - before;
                    features.commonLog.push_back({now, best.upgrade->mRefUpgrade->Name, level, best.cost,
                                                  gain > 0.0 ? best.cost / gain : INFINITY, MedianFloorPayback(now)});
                    continue;
                }
            }
            if (best.kind == Kind::FloorUpgrade) {
                const double gain = Income(fac) - before;
                if (gain > 0.0) floorPaybacks.emplace_back(now, best.cost / gain);
            }
        }
    }

    Options opt;
    std::shared_ptr<platform::FixedClock> clock;
    double now = 0.0;
    double minCost = -1.0;
    double bossHealth = 0.0;
    double bossPause = 0.0;
    std::map<int, std::vector<FloorInfo*>> floorsOf;
    std::vector<double> floorProgress;  // by floor id: the view's work-cycle progress
    std::map<int, double> floorTimes;
    std::map<int, double> worldTimes;
    std::vector<std::pair<double, double>> floorPaybacks;  // (time, payback) of each floor upgrade
    SimMissions missions;

public:
    SimFeatures features;
};

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : "0"; };
        if (a == "--collect") {
            opt.collectSecs = std::atof(next());
        } else if (a == "--touch") {
            opt.touchSpeed = static_cast<float>(std::atof(next()));
        } else if (a == "--boss") {
            opt.boss = true;
        } else if (a == "--days") {
            opt.days = std::atof(next());
        } else if (a == "--missions") {
            opt.missions = true;
        } else if (a == "--no-upgrades") {
            opt.upgrades = false;
        } else if (a == "--no-achievements") {
            opt.achievements = false;
        } else if (a == "--diamonds-per-hour") {
            opt.diamondsPerHour = std::atof(next());
        } else if (a == "--purchases") {
            opt.purchases = true;
        } else {
            std::printf("usage: %s [--collect SECS] [--touch SPEED] [--boss] [--days N] [--missions]\n"
                        "          [--no-upgrades] [--no-achievements] [--diamonds-per-hour N] [--purchases]\n",
                        argv[0]);
            return a == "--help" ? 0 : 2;
        }
    }
    if (opt.collectSecs <= 0.0) opt.collectSecs = 5.0;
    platform::Log::SetConsole(false);

    Sim sim(opt);
    if (!sim.Setup()) return 1;
    const auto start = std::chrono::steady_clock::now();
    const double simulated = sim.Run();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("collect every %.1f s, touch speed %.2f, boss %s, upgrades %s, achievements %s, %g diamonds/h\n",
                opt.collectSecs, opt.touchSpeed, opt.boss ? "on" : "off", opt.upgrades ? "on" : "off",
                opt.achievements ? "on" : "off", opt.diamondsPerHour);
    sim.Print();
    std::printf("simulated %.1f h in %.3f s of wall time: %.0f simulated hours per second\n", simulated / 3600.0, wall,
                simulated / 3600.0 / wall);
    sim.Teardown();
    return 0;
}
