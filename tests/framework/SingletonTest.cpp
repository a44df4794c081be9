// The three singleton bases: KxSingleton (plain, made on first use), LogicSingleton (made by
// Create()) and KxSingletonComponent (a scene component found or made in the current scene).

#include <gtest/gtest.h>

#include <memory>

#include "framework/EventManager.h"
#include "framework/KxSingleton.h"
#include "framework/KxSingletonComponent.h"
#include "platform/Log.h"
#include "platform/scene/Scene.h"

namespace {

// Checks when each singleton base builds its object, how often it initialises it, and what remains
// after it is destroyed. Small subclasses record constructions, init calls and received events,
// and the tests read those records back. Static counters and stored instances outlive a single
// test, so tests clear the ones they depend on before measuring. The component cases work inside a
// scene that their fixture makes current, because that is where the instance is looked up or
// created.
struct CoinRecord : GameEvent {};

class Registry : public KxSingleton<Registry> {
public:
    int value = 0;
    // Static, so it survives DestroyInstance() and shows rebuilds that the per-object value
    // cannot.
    static inline int constructed = 0;

private:
    // The constructor is private, so the base needs friendship to build the object, and other code
    // has to go through Instance().
    friend class KxSingleton<Registry>;
    Registry() { ++constructed; }
};

class CoinKeeper : public LogicSingleton<CoinKeeper> {
public:
    static constexpr const char* kTypeName = "CoinKeeper";
    static inline int inits = 0;
    static inline bool sawInstanceInInit = false;
    int coinEvents = 0;

    void Init() override {
        ++inits;
        // HasInstance() is asked first because Instance() logs an error when nothing is stored.
        // The flag turns true only if the object was stored before Init() ran.
        sawInstanceInInit = HasInstance() && Instance() == this;
        // Init() subscribes and nothing in this class unsubscribes; dropping the subscription is
        // left to the base when the manager is destroyed or replaced.
        EventManager::AddListener(this, &CoinKeeper::OnCoin);
    }
    void OnCoin(const CoinRecord&) { ++coinEvents; }
};

// Declares no kTypeName, which forces the error text to fall back on the class name.
class Unnamed : public LogicSingleton<Unnamed> {};

}  // namespace

TEST(KxSingleton, CreatedOnFirstUseAndFreshAfterDestroy) {
    Registry::DestroyInstance();
    Registry::constructed = 0;
    EXPECT_FALSE(Registry::HasInstance());
    Registry::Instance().value = 5;
    EXPECT_EQ(Registry::Instance().value, 5);
    EXPECT_EQ(Registry::constructed, 1);
    Registry::DestroyInstance();
    // This read itself builds the second object: value is 0 rather than the 5 written earlier, and
    // the construction count goes from 1 to 2.
    EXPECT_EQ(Registry::Instance().value, 0);
    EXPECT_EQ(Registry::constructed, 2);
    Registry::DestroyInstance();
}

TEST(LogicSingleton, InstanceBeforeCreateLogsAndReturnsNull) {
    CoinKeeper::DestroyInstance();
    platform::LogCapture capture;
    EXPECT_EQ(CoinKeeper::Instance(), nullptr);
    EXPECT_EQ(capture.Texts(platform::LogLevel::Error), (std::vector<std::string>{"CoinKeeper has not InitInstance!"}));
    EXPECT_FALSE(CoinKeeper::HasInstance());  // asking quietly logs nothing
    // Still the one error from Instance() above, so HasInstance() added none.
    EXPECT_EQ(capture.Count(platform::LogLevel::Error), 1);
    // Without a declared name the class name is used.
    EXPECT_EQ(Unnamed::Instance(), nullptr);
    EXPECT_TRUE(capture.Has(platform::LogLevel::Error, "Unnamed has not InitInstance!"));
}

TEST(LogicSingleton, CreateStoresThenInits) {
    CoinKeeper::inits = 0;
    CoinKeeper* keeper = CoinKeeper::Create();
    EXPECT_EQ(CoinKeeper::Instance(), keeper);
    EXPECT_EQ(CoinKeeper::inits, 1);
    EXPECT_TRUE(CoinKeeper::sawInstanceInInit);
    CoinKeeper::DestroyInstance();
}

// A destroyed (or replaced) manager is unsubscribed, so a later broadcast cannot reach it.
TEST(LogicSingleton, DestroyAndRecreateDropOldSubscriptions) {
    EventManager::Clear();
    CoinKeeper::Create();
    // Creates again without destroying first, which is the replacement case.
    CoinKeeper* second = CoinKeeper::Create();
    EventManager::Broadcast(CoinRecord());
    EXPECT_EQ(second->coinEvents, 1);
    // A count of 2 here would mean the replaced keeper was still subscribed.
    EXPECT_EQ(EventManager::ListenerCount<CoinRecord>(), 1);
    CoinKeeper::DestroyInstance();
    EXPECT_EQ(EventManager::ListenerCount<CoinRecord>(), 0);
    EventManager::Broadcast(CoinRecord());  // would touch freed memory otherwise
}

// --- KxSingletonComponent ---

namespace {

class ViewMgr : public KxSingletonComponent<ViewMgr> {
public:
    static constexpr const char* kTypeName = "ViewMgr";
    int initSingletonCalls = 0;

protected:
    void InitSingleton() override { ++initSingletonCalls; }
};

class SceneSingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = std::make_unique<platform::Scene>();
        platform::Scene::SetCurrent(scene.get());
    }
    void TearDown() override {
        // Destroys the scene while it is still current, then clears the current pointer so the
        // next test does not see a dead scene.
        scene.reset();
        platform::Scene::SetCurrent(nullptr);
    }
    std::unique_ptr<platform::Scene> scene;
};

}  // namespace

TEST_F(SceneSingletonTest, InstanceCreatesANamedNodeOnceAndInitsOnce) {
    EXPECT_FALSE(ViewMgr::IsEnabled());
    ViewMgr* mgr = ViewMgr::Instance();
    ASSERT_NE(mgr, nullptr);
    EXPECT_TRUE(ViewMgr::IsEnabled());
    EXPECT_EQ(mgr->node()->Name(), "ViewMgr");
    EXPECT_EQ(ViewMgr::Instance(), mgr);
    EXPECT_EQ(mgr->initSingletonCalls, 1);
    // One child after two Instance() calls: the second call found the component instead of making
    // another node.
    EXPECT_EQ(scene->Root().ChildCount(), 1u);
}

TEST_F(SceneSingletonTest, ComponentAlreadyInTheSceneBecomesTheInstance) {
    platform::Node* launcher = scene->CreateNode("GameLaunch");
    ViewMgr* placed = launcher->AddComponent<ViewMgr>();
    EXPECT_EQ(ViewMgr::Instance(), placed);
    // Exactly one init, although the component was added by hand and then also asked for through
    // Instance().
    EXPECT_EQ(placed->initSingletonCalls, 1);
    EXPECT_EQ(scene->Root().ChildCount(), 1u);  // no extra node made
}

// A second one that wakes logs three errors, switches itself off and keeps out of the way.
TEST_F(SceneSingletonTest, SecondComponentDisablesItselfOnWaking) {
    // Made first, so it already holds the singleton place when the second component wakes.
    ViewMgr* first = ViewMgr::Instance();
    platform::LogCapture capture;
    platform::Node* other = scene->CreateNode("Other");
    ViewMgr* second = other->AddComponent<ViewMgr>();
    EXPECT_EQ(capture.Count(platform::LogLevel::Error), 3);
    EXPECT_FALSE(second->Enabled());
    // The whole node goes inactive, not just the component, so anything else on that node stops
    // with it.
    EXPECT_FALSE(other->ActiveSelf());
    EXPECT_EQ(second->initSingletonCalls, 0);
    EXPECT_EQ(ViewMgr::Instance(), first);
    const auto errors = capture.Texts(platform::LogLevel::Error);
    EXPECT_NE(errors[1].find("ViewMgr"), std::string::npos);
    EXPECT_NE(errors[2].find("Other"), std::string::npos);
}

TEST_F(SceneSingletonTest, DestroyedSceneForgetsTheInstance) {
    ViewMgr::Instance();
    // Clearing the scene's nodes is enough to drop the instance, even while the scene itself is
    // still current.
    scene->Clear();
    EXPECT_FALSE(ViewMgr::IsEnabled());
    platform::Scene::SetCurrent(nullptr);
    platform::LogCapture capture;
    EXPECT_EQ(ViewMgr::Instance(), nullptr);  // no scene: an error, no crash
    EXPECT_EQ(capture.Count(platform::LogLevel::Error), 1);
}
