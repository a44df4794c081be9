#pragma once
// A fresh economy for each test: memory store, a fixed wall clock, a reset frame clock, the
// shipped factory and floor tables, and the managers created in start-up order.
// Restart() destroys the managers and builds them again from the same store, as a restart
// of the game would.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "economy/AutoMgr.h"
#include "economy/BufferMgr.h"
#include "economy/CoinMgr.h"
#include "economy/FactoryDataMgr.h"
#include "economy/FactoryMgr.h"
#include "economy/OfflineMgr.h"
#include "economy/PlayTimeMgr.h"
#include "economy/RefFactory.h"
#include "economy/RefFloor.h"
#include "economy/TouchSpeed.h"
#include "framework/BaseRefDataMgr.h"
#include "framework/CfgKey.h"
#include "framework/D2TableMgr.h"
#include "framework/EventManager.h"
#include "framework/GameTuning.h"
#include "framework/Simulation.h"
#include "framework/Util.h"
#include "platform/Clock.h"
#include "platform/GlobalReset.h"
#include "platform/Log.h"
#include "platform/PrefsStore.h"
#include "platform/Time.h"

class EconomyTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetPrefs(std::make_unique<platform::MemoryPrefsStore>());
        clock = std::make_shared<platform::FixedClock>();
        platform::SetClock(clock);
        platform::Time::Reset();
        platform::GlobalReset::RunAll();
        LoadShippedTables();
    }

    void TearDown() override {
        platform::GlobalReset::RunAll();
        platform::SetClock(std::make_shared<platform::SystemClock>());
    }

    static void LoadShippedTables() {
        RefFactory::cacheMap.Clear();
        RefFloor::cacheMap.Clear();
        LoadTable(RefFactory::cacheMap, "Stackworks/Refdata/Factory");
        LoadTable(RefFloor::cacheMap, "Stackworks/Refdata/Floor");
    }

    template <class TRef>
    static void LoadTable(RefTable<int, TRef>& table, const std::string& path) {
        auto asset = BaseRefDataMgr::ReadTextAsset(path);
        ASSERT_TRUE(asset.has_value()) << "missing asset " << path;
        const RefParsedTable parsed = D2TableMgr::LoadTable(&*asset, 2, 3);
        ASSERT_TRUE(D2TableMgr::LoadByTable(table, parsed));
    }

    // Start-up order: buffs, currencies, then the factory model (which may start a new game).
    void CreateManagers() {
        BufferMgr::Create();
        CoinMgr::Create();
        FactoryDataMgr::Create();
        FactoryMgr::Instance().RegIncome(FactoryDataMgr::Instance());
        FactoryMgr::Instance().RegFactory(FactoryDataMgr::Instance());
    }

    void DestroyManagers() {
        FactoryDataMgr::DestroyInstance();
        OfflineMgr::DestroyInstance();
        PlayTimeMgr::DestroyInstance();
        AutoMgr::DestroyInstance();
        CoinMgr::DestroyInstance();
        BufferMgr::DestroyInstance();
        FactoryMgr::DestroyInstance();
    }

    // Everything rebuilt from the same store, as after quitting and starting again.
    void Restart() {
        DestroyManagers();
        CfgPublicData::Clear();
        EventManager::Clear();
        platform::Time::Reset();
        CreateManagers();
    }

    // n frames of dt seconds; the managers tick in the launcher's order.
    void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) {
            platform::Time::Advance(dt);
            Simulation::Tick();
            if (AutoMgr::IsEnabled) AutoMgr::Instance()->LogicUpdate();
            if (PlayTimeMgr::IsEnabled) PlayTimeMgr::Instance()->LogicUpdate();
            if (BufferMgr::IsEnabled) BufferMgr::Instance()->LogicUpdate();
            if (CoinMgr::IsEnabled) CoinMgr::Instance()->LogicUpdate();
            if (FactoryDataMgr::HasInstance()) FactoryDataMgr::Instance()->LogicUpdate();
        }
    }

    CoinMgr& Coins() { return *CoinMgr::Instance(); }
    FactoryDataMgr& Model() { return *FactoryDataMgr::Instance(); }
    FactoryInfo& Fac(int id) { return *Model().FactoryOfID(id); }
    FloorInfo& Floor(int facID, int floorID) { return *Fac(facID).FloorInfoOfID(floorID); }
    BufferMgr& Buffs() { return *BufferMgr::Instance(); }

    // Opens floors 1..count of factory 1 the way a player would (coins handed in first).
    void OpenFloors(int count) {
        for (int id = 1; id <= count; ++id) {
            FloorInfo& f = Floor(1, id);
            Coins().AddCoin(f.mUnlockCost());
            EXPECT_TRUE(f.TryUnlock());
            if (!f.mIsUnlock()) {
                f.OnSuccessSkipUnlockTime();
                f.LogicUpdate();
            }
        }
    }

    std::shared_ptr<platform::FixedClock> clock;
};

// Counts the records of one class broadcast while it lives.
template <class T>
class EventCounter {
public:
    EventCounter() {
        EventManager::AddListener<T>(this, [this](const T& e) {
            ++count;
            last = e;
        });
    }
    ~EventCounter() { EventManager::RemoveListener<T>(this); }
    EventCounter(const EventCounter&) = delete;
    EventCounter& operator=(const EventCounter&) = delete;
    int count = 0;
    T last{};
};
