/*
 * Sets up process-wide state, builds a scene on top of it and lets a test step the battle by hand.
 * BattleScene's constructor prepares storage, clock, tables and managers before it creates nodes,
 * and its destructor undoes this, so two scenes must not exist at once. Bind then hands the host,
 * the factory and the nodes to BattleField. Game time moves when Frames, Seconds or Until step the
 * app, which reaches Tick through the driver component. What the battle reports goes into the
 * host's lists, where tests read amounts and times.
 */
#pragma once
// A small hand-made factory scene for the battle, shared by the battle tests and benchmark:
// the real economy (memory store, shipped tables, factory 1 with two open floors), the real
// hero, boss and chest templates, a walkable ground with a real navigation mesh, and two
// floors whose products appear on demand. A driver component ticks the battle in the
// factory view's order: dispatch timer, the floors' heroes (last floor first), the boss.
//
// Layout (world units): hero parent at the origin, pick-up points at z = 2, battle
// positions in a row at z = 11, attack line at z = 10, boss at z = 14, chest at (5, 0, 12).
//
// No test framework here, so the benchmark can use it too.

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "economy/BufferMgr.h"
#include "economy/CoinMgr.h"
#include "economy/FactoryDataMgr.h"
#include "economy/FactoryInfo.h"
#include "economy/FactoryMgr.h"
#include "economy/FloorInfo.h"
#include "economy/RefFactory.h"
#include "economy/RefFloor.h"
#include "economy/TouchSpeed.h"
#include "framework/BaseRefDataMgr.h"
#include "framework/CfgKey.h"
#include "framework/D2TableMgr.h"
#include "framework/EventManager.h"
#include "framework/GameTuning.h"
#include "framework/ObjectPool.h"
#include "framework/Simulation.h"
#include "platform/App.h"
#include "platform/Clock.h"
#include "platform/GlobalReset.h"
#include "platform/PrefsStore.h"
#include "platform/Random.h"
#include "platform/Routine.h"
#include "platform/Time.h"
#include "platform/anim/Animator.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/Resources.h"
#include "platform/nav/NavSurface.h"
#include "platform/scene/Node.h"
#include "world/BattleComponents.h"
#include "world/BattleField.h"
#include "world/BattleHost.h"
#include "world/Boss.h"
#include "world/Hero.h"
#include "world/Treasure.h"

namespace battle_test {

// A floor: counters, a pick-up point and its heroes.
class TestFloor : public HeroFloor {
public:
    // Points into the factory data; the floor does not own it.
    FloorInfo* mInfo = nullptr;
    platform::Node* mEquip = nullptr;
    // Products lying on the floor, booked ones included.
    int mProductNum = 0;
    int mBookNum = 0;
    // Holds Hero components only: BattleScene::Heroes casts the entries without a check.
    std::vector<platform::Component*> mHeroes;

    FloorInfo* HeroFloorInfo() const override { return mInfo; }
    glm::vec3 mHeroEquipPos() const override { return mEquip->Position(); }
    // With 3 products and 2 booked, 1 is free for another hero.
    int mFreeProductNum() const override { return mProductNum - mBookNum; }
    // Booking leaves the product in place and takes it out of the free count.
    void OnHeroBooked() override { ++mBookNum; }
    // Both counters drop, so the free count stays as it was: 3 - 2 becomes 2 - 1. A booking must
    // have come before, or the booked count goes negative.
    void RemoveProduct() override {
        --mProductNum;
        --mBookNum;
    }
    std::vector<platform::Component*>& HeroList() override { return mHeroes; }
};

// One recorded call to show an amount, stamped with the game time at which it came.
struct Shown {
    glm::vec3 position;
    double amount;
    double time;  // game seconds
};

// Stands in for the view: it lends out floors and battle positions, and records amounts where a
// view would display them.
class TestHost : public BattleHost {
public:
    // Borrowed pointers; BattleScene::mFloors owns the floors and keeps them in the same order.
    std::vector<TestFloor*> mFloors;
    BattlePositions mPositions;
    // These grow for the life of the scene and survive a new Bind, so tests compare sizes before
    // and after.
    std::vector<Shown> mEarns, mHeals, mDamages;

    int HeroFloorCount() const override { return static_cast<int>(mFloors.size()); }
    // The index must lie in 0 to HeroFloorCount() - 1; it is not checked.
    HeroFloor* HeroFloorAt(int index) const override { return mFloors[static_cast<size_t>(index)]; }
    platform::Node* GetBattlePos() override { return mPositions.Reserve(); }
    void SetBattlePosUsage(platform::Node* pos, bool isUsed) override { mPositions.SetUsage(pos, isUsed); }
    bool HasFreeBattlePos() const override { return mPositions.HasFree(); }
    void ShowEarn(const glm::vec3& p, double v) override { mEarns.push_back({p, v, platform::Time::TimeSinceStart()}); }
    void ShowHeal(const glm::vec3& p, double v) override { mHeals.push_back({p, v, platform::Time::TimeSinceStart()}); }
    void ShowDamage(const glm::vec3& p, double v) override {
        mDamages.push_back({p, v, platform::Time::TimeSinceStart()});
    }
};

class BattleScene;

// Ticks the battle once a frame in the factory view's order.
class BattleDriver : public platform::Component {
public:
    BattleScene* mScene = nullptr;
    // Set to false, it halts the battle's tick while the app goes on stepping the rest of the
    // scene.
    bool mRun = true;

protected:
    void Update() override;
};

// Battle positions start at x = -3 and stand 2 units apart. By default they lie one unit beyond
// the attack line, 11 against 10.
struct Layout {
    int positions = 4;
    float positionZ = 11.0f;
    float lineZ = 10.0f;
};

class BattleScene {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit BattleScene(Layout layout = {}) : mLayout(layout) {
        if (const char* root = std::getenv("STACKWORKS_ASSETS")) platform::Resources::SetRoot(root);
        // Saved values live in memory, so a scene neither reads nor leaves stored progress.
        platform::SetPrefs(std::make_unique<platform::MemoryPrefsStore>());
        platform::SetClock(std::make_shared<platform::FixedClock>());
        platform::Time::Reset();
        // A fixed seed gives each scene the same random sequence.
        platform::Random::InitState(7);
        // Clears what an earlier test left in global objects, so it has to run before the tables
        // and managers below are filled.
        platform::GlobalReset::RunAll();
        LoadTables();
        BufferMgr::Create();
        CoinMgr::Create();
        FactoryDataMgr::Create();
        FactoryMgr::Instance().RegIncome(FactoryDataMgr::Instance());
        FactoryMgr::Instance().RegFactory(FactoryDataMgr::Instance());
        // Needs the tables and managers from above; Build later points its floors at the two
        // opened here.
        OpenFloors(2);

        mApp = std::make_unique<platform::App>();
        platform::Scene::SetCurrent(&mApp->GetScene());
        // Registration comes before Build, which instantiates the chest template and adds
        // components to nodes.
        platform::RegisterBuiltinComponents();
        platform::RegisterNavComponents();
        RegisterBattleComponents();
        // A pool left from an earlier scene could still refer to nodes of an app that is gone.
        ObjectPool::DestroyInstance();
        ObjectPool::Instance().Init();
        Build();
    }

    ~BattleScene() {
        // The field refers to nodes owned by the app, so it lets go of them before the app is
        // destroyed.
        mField.ClearData();
        platform::Routines().StopAll();
        mApp.reset();
        platform::GlobalReset::RunAll();
        platform::NavMeshCache::Clear();
        // Puts real time back for tests that run later in the same process without this scene.
        platform::SetClock(std::make_shared<platform::SystemClock>());
        platform::Time::Reset();
    }

    // The driver stores this scene's address and the field is given the host's, so a copy would be
    // wired to the original.
    BattleScene(const BattleScene&) = delete;
    BattleScene& operator=(const BattleScene&) = delete;

    // ---- the factory ----
    FactoryInfo& Info() { return *FactoryDataMgr::Instance()->FactoryOfID(1); }
    FloorInfo& FloorModel(int id) { return *Info().FloorInfoOfID(id); }
    BattleField& Field() { return mField; }
    TestHost& Host() { return mHost; }
    TestFloor& FloorView(int i) { return *mFloors[static_cast<size_t>(i)]; }
    // Null from the killing blow until the next boss appears, and before the first Bind.
    Boss* CurBoss() { return mField.mCurBoss; }
    Treasure& Chest() { return *mTreasure; }
    BattleDriver& Driver() { return *mDriver; }
    platform::Node& Root() { return *mRoot; }
    platform::Node* BattlePoint(int i) { return mBattlePoints->Child(static_cast<size_t>(i)); }

    // Binds the field as a factory view's SetData does.
    void Bind() {
        // Positions are rebuilt before SetData, so the field starts on a host whose positions are
        // ready.
        mHost.mPositions.Rebuild(mBattlePoints);
        mField.SetData(&mHost, &Info(), mNodes);
    }

    // ---- time ----
    void Frames(int n) {
        for (int i = 0; i < n; ++i) mApp->Step(kFrame);
    }
    // Whole frames covering `seconds` of game time.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }
    // Steps until `done` holds or `maxSeconds` pass; returns whether it held.
    template <class Pred> bool Until(Pred done, double maxSeconds) {
        const int frames = static_cast<int>(maxSeconds / kFrame + 0.5);
        // The condition is tested before each step, so one that already holds costs no frame, and
        // once more after the last step.
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            mApp->Step(kFrame);
        }
        return done();
    }

    // ---- heroes and products ----
    std::vector<Hero*> Heroes() const {
        // A copy of the pointers, floor by floor, so a caller can walk it even if the floors' own
        // lists change.
        std::vector<Hero*> out;
        for (const auto& f : mFloors)
            for (platform::Component* c : f->mHeroes) out.push_back(static_cast<Hero*>(c));
        return out;
    }
    int HeroCount() const { return static_cast<int>(Heroes().size()); }
    int CountInState(HeroState s) const {
        int n = 0;
        for (Hero* h : Heroes()) n += h->mHeroState == s ? 1 : 0;
        return n;
    }
    // The floor index starts at 0, while factory floor ids start at 1.
    void AddProducts(int floor, int n) { mFloors[static_cast<size_t>(floor)]->mProductNum += n; }
    // Products keep appearing: one per floor every `seconds` (0: off).
    void SetProduction(float seconds) { mProduceEvery = seconds; }

    // Every node in the scene (live objects, pooled ones included).
    size_t NodeCount() const { return CountNodes(mApp->GetScene().Root()); }

    // Production comes first, so a product made in this frame is already there for the dispatch.
    void Tick() {
        if (mProduceEvery > 0.0f) {
            mProduceTimer += platform::Time::DeltaTime();
            if (mProduceTimer >= mProduceEvery) {
                // Time past the interval is dropped, not carried over, so an interval can run up
                // to a frame long and a tick adds at most one product per floor.
                mProduceTimer = 0.0f;
                for (auto& f : mFloors) ++f->mProductNum;
            }
        }
        mField.TickDispatch();
        // The index is tested and then lowered, so the body sees size - 1 down to 0, and an empty
        // list is skipped without unsigned wrap-around.
        for (size_t i = mFloors.size(); i-- > 0;) mFloors[i]->UpdateHeroes();
        mField.UpdateBattle();
    }

private:
    // Counts the node itself plus its subtrees: a root with two leaves gives 3.
    static size_t CountNodes(const platform::Node& n) {
        size_t count = 1;
        for (const auto& c : n.Children()) count += CountNodes(*c);
        return count;
    }

    static void LoadTables() {
        // The maps are static and keep their rows from one scene to the next.
        RefFactory::cacheMap.Clear();
        RefFloor::cacheMap.Clear();
        LoadTable(RefFactory::cacheMap, "Stackworks/Refdata/Factory");
        LoadTable(RefFloor::cacheMap, "Stackworks/Refdata/Floor");
    }
    template <class TRef> static void LoadTable(RefTable<int, TRef>& table, const std::string& path) {
        auto asset = BaseRefDataMgr::ReadTextAsset(path);
        // An unreadable asset leaves the table empty, and nothing is reported here.
        if (!asset) return;
        const RefParsedTable parsed = D2TableMgr::LoadTable(&*asset, 2, 3);
        D2TableMgr::LoadByTable(table, parsed);
    }
    static void OpenFloors(int count) {
        FactoryInfo& fac = *FactoryDataMgr::Instance()->FactoryOfID(1);
        for (int id = 1; id <= count; ++id) {
            FloorInfo& f = *fac.FloorInfoOfID(id);
            // The price is credited first so that the unlock can be paid for.
            CoinMgr::Instance()->AddCoin(f.mUnlockCost());
            // Paid for above; a floor that waits is opened at once.
            if (f.TryUnlock() && !f.mIsUnlock()) {
                f.OnSuccessSkipUnlockTime();
                f.LogicUpdate();
            }
        }
    }

    // The nodes belong to the app's scene; the raw pointers kept here are valid until mApp is
    // reset.
    void Build() {
        platform::Scene& scene = mApp->GetScene();
        mRoot = scene.CreateNode("Factory");
        mDriver = mRoot->AddComponent<BattleDriver>();
        mDriver->mScene = this;

        platform::Node* ground = mRoot->CreateChild("Ground");
        auto* surface = ground->AddComponent<platform::NavSurface>();
        platform::NavSurfaceDesc desc;
        desc.walkables.push_back({glm::vec3(0.0f, -0.1f, 8.0f), glm::vec3(24.0f, 0.2f, 20.0f), 0.0f});
        surface->SetDesc(desc, "battle-test-ground");

        // Tests look up "Heroes" and "BossBorn" by name under the root, so these names must stay.
        mNodes.mAllHeroes = mRoot->CreateChild("Heroes");
        mBattlePoints = mRoot->CreateChild("BattlePoints");
        for (int i = 0; i < mLayout.positions; ++i) {
            platform::Node* p = mBattlePoints->CreateChild("BattlePoint (" + std::to_string(i + 1) + ")");
            // The four default positions stand at x = -3, -1, 1 and 3; six positions reach x = 7.
            p->SetLocalPosition({-3.0f + 2.0f * static_cast<float>(i), 0.0f, mLayout.positionZ});
        }
        mNodes.mHeroBattlePoints = mBattlePoints;
        mNodes.mBossBorn = mRoot->CreateChild("BossBorn");
        mNodes.mBossBorn->SetLocalPosition({0.0f, 0.0f, 14.0f});
        mNodes.mBossUltLine = mRoot->CreateChild("BossUltLine");
        mNodes.mBossUltLine->SetLocalPosition({0.0f, 0.0f, mLayout.lineZ});
        platform::Node* chest = platform::Resources::Instantiate("Stackworks/Other/Treasure", mRoot);
        chest->SetLocalPosition({5.0f, 0.0f, 12.0f});
        mTreasure = chest->GetComponent<Treasure>();
        mNodes.mTreasure = mTreasure;

        for (int i = 0; i < 2; ++i) {
            auto floor = std::make_unique<TestFloor>();
            floor->mInfo = &FloorModel(i + 1);
            floor->mEquip = mRoot->CreateChild("HeroEquip (" + std::to_string(i + 1) + ")");
            // The two pick-up points lie at x = -4 and x = 4.
            floor->mEquip->SetLocalPosition({-4.0f + 8.0f * static_cast<float>(i), 0.0f, 2.0f});
            // The raw pointer is taken before the move; it stays valid because moving a unique_ptr
            // does not move the floor.
            mHost.mFloors.push_back(floor.get());
            mFloors.push_back(std::move(floor));
        }
    }

    Layout mLayout;
    std::unique_ptr<platform::App> mApp;
    platform::Node* mRoot = nullptr;
    platform::Node* mBattlePoints = nullptr;
    BattleDriver* mDriver = nullptr;
    Treasure* mTreasure = nullptr;
    BattleNodes mNodes;
    TestHost mHost;
    std::vector<std::unique_ptr<TestFloor>> mFloors;
    // Declared after the host and the floors, so it is destroyed before them.
    BattleField mField;
    float mProduceEvery = 0.0f;
    float mProduceTimer = 0.0f;
};

// Defined down here because calling Tick needs the complete BattleScene.
inline void BattleDriver::Update() {
    if (mRun && mScene) mScene->Tick();
}

}  // namespace battle_test
