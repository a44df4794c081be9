// The event buses: EventManager (typed records), Send (keyed by SendType) and Subject/Observer.

#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/EventManager.h"
#include "framework/Send.h"
#include "framework/Subject.h"

namespace {

// Records of the bus's own, shaped like the game's balance and floor records.
struct CoinRecord : GameEvent {
    double mNewVal, mOldVal, mChangeVal;
    explicit CoinRecord(double newVal = 0, double oldVal = 0, double changeVal = 0)
        : mNewVal(newVal), mOldVal(oldVal), mChangeVal(changeVal) {}
};
struct FloorUnlockRecord : GameEvent {
    int mFactoryID, mFloorID;
    explicit FloorUnlockRecord(int factoryID = 0, int floorID = 0) : mFactoryID(factoryID), mFloorID(floorID) {}
};
struct FloorUpgradeRecord : FloorUnlockRecord {
    using FloorUnlockRecord::FloorUnlockRecord;
};
struct WorldUnlockRecord : GameEvent {
    int mFactoryID;
    explicit WorldUnlockRecord(int factoryID = 0) : mFactoryID(factoryID) {}
};

// Shared by the listeners and the free function, so one vector shows the order of calls across
// several subscribers. The fixture empties it before each test.
std::vector<std::string> gCalls;

// A subscriber that records which of its methods ran, with the record's data.
class Listener {
public:
    explicit Listener(std::string name) : mName(std::move(name)) {}
    void OnCoin(const CoinRecord& e) { gCalls.push_back(mName + ".OnCoin " + std::to_string(int(e.mChangeVal))); }
    void OnCoinAgain(const CoinRecord&) { gCalls.push_back(mName + ".OnCoinAgain"); }
    void OnUnlock(const FloorUnlockRecord& e) {
        gCalls.push_back(mName + ".OnUnlock " + std::to_string(e.mFactoryID) + "/" + std::to_string(e.mFloorID));
    }
    void OnFactoryChange(const SendArgs& args) { gCalls.push_back(mName + ".OnFactoryChange " + std::to_string(args.size())); }
    std::string mName;
};

void FreeOnCoin(const CoinRecord&) { gCalls.push_back("free"); }
void FreeOnFactoryChange(const SendArgs&) { gCalls.push_back("free"); }

// Both buses are reached through static calls and outlive a test, while the listeners are locals
// of the test body. Clearing on both sides keeps pointers to dead listeners out of the next test.
class EventBusTest : public ::testing::Test {
protected:
    void SetUp() override {
        EventManager::Clear();
        Send::DestroyInstance();
        gCalls.clear();
    }
    void TearDown() override {
        EventManager::Clear();
        Send::DestroyInstance();
    }
};

}  // namespace

TEST_F(EventBusTest, SubscribersRunInSubscriptionOrderWithTheRecord) {
    Listener a("a"), b("b");
    EventManager::AddListener(&b, &Listener::OnCoin);
    EventManager::AddListener(&a, &Listener::OnCoin);
    EventManager::AddListener(&a, &Listener::OnCoinAgain);  // a second method of one object
    EventManager::AddListener(&FreeOnCoin);
    EventManager::Broadcast(CoinRecord(10, 3, 7));
    EXPECT_EQ(gCalls, (std::vector<std::string>{"b.OnCoin 7", "a.OnCoin 7", "a.OnCoinAgain", "free"}));
}

TEST_F(EventBusTest, SameCallbackTwiceIsOneSubscriptionAndOneRemoveClearsIt) {
    Listener a("a");
    EventManager::AddListener(&a, &Listener::OnCoin);
    EventManager::AddListener(&a, &Listener::OnCoin);
    EventManager::Broadcast(CoinRecord(1, 0, 1));
    EXPECT_EQ(gCalls.size(), 1u);
    EXPECT_EQ(EventManager::ListenerCount<CoinRecord>(), 1);

    EventManager::RemoveListener(&a, &Listener::OnCoin);
    EventManager::Broadcast(CoinRecord(1, 0, 1));
    EXPECT_EQ(gCalls.size(), 1u);
    EXPECT_EQ(EventManager::ListenerCount<CoinRecord>(), 0);
}

// Identity is object + method: removing one of them leaves the others.
TEST_F(EventBusTest, RemoveNamesExactlyOneSubscriber) {
    Listener a("a"), b("b");
    EventManager::AddListener(&a, &Listener::OnCoin);
    EventManager::AddListener(&a, &Listener::OnCoinAgain);
    EventManager::AddListener(&b, &Listener::OnCoin);
    EventManager::RemoveListener(&a, &Listener::OnCoin);
    EventManager::RemoveListener(&FreeOnCoin);                 // never added: nothing happens
    EventManager::RemoveListener(&b, &Listener::OnUnlock);     // never added: nothing happens
    EventManager::Broadcast(CoinRecord());
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.OnCoinAgain", "b.OnCoin 0"}));
}

// Delivery is by exact record class; a record nobody subscribed to is dropped silently.
TEST_F(EventBusTest, DeliveryIsByExactRecordClass) {
    Listener a("a");
    EventManager::AddListener(&a, &Listener::OnUnlock);
    EventManager::Broadcast(FloorUpgradeRecord(1, 2));    // same fields, other class
    EventManager::Broadcast(WorldUnlockRecord(1));      // no subscribers at all
    EXPECT_TRUE(gCalls.empty());
    const GameEvent& asBase = FloorUnlockRecord(4, 5);    // dispatched by its real class
    EventManager::Broadcast(asBase);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.OnUnlock 4/5"}));
}

// The list is fixed when a broadcast starts: a subscriber removed by an earlier one still
// runs this time and not next time; one added during it runs from the next broadcast.
TEST_F(EventBusTest, ChangesDuringABroadcastApplyFromTheNextOne) {
    struct Mutator {
        Listener* victim;
        Listener* late;
        void OnCoin(const CoinRecord&) {
            gCalls.push_back("mutator");
            EventManager::RemoveListener(this, &Mutator::OnCoin);  // removes itself
            EventManager::RemoveListener(victim, &Listener::OnCoin);
            EventManager::AddListener(late, &Listener::OnCoin);
        }
    };
    Listener victim("victim"), late("late");
    Mutator m{&victim, &late};
    EventManager::AddListener(&m, &Mutator::OnCoin);
    EventManager::AddListener(&victim, &Listener::OnCoin);

    EventManager::Broadcast(CoinRecord());
    EXPECT_EQ(gCalls, (std::vector<std::string>{"mutator", "victim.OnCoin 0"}));
    gCalls.clear();
    EventManager::Broadcast(CoinRecord());
    EXPECT_EQ(gCalls, (std::vector<std::string>{"late.OnCoin 0"}));
}

// A failing subscriber ends the broadcast; the failure reaches the broadcaster.
TEST_F(EventBusTest, ThrowingSubscriberEndsTheBroadcast) {
    struct Thrower {
        void OnCoin(const CoinRecord&) { throw std::runtime_error("bad"); }
    };
    Thrower t;
    Listener after("after");
    EventManager::AddListener(&t, &Thrower::OnCoin);
    EventManager::AddListener(&after, &Listener::OnCoin);
    EXPECT_THROW(EventManager::Broadcast(CoinRecord()), std::runtime_error);
    EXPECT_TRUE(gCalls.empty());
}

TEST_F(EventBusTest, OwnerTaggedLambdasAndRemoveAllListeners) {
    Listener a("a");
    int lambdaCalls = 0;
    EventManager::AddListener<CoinRecord>(&a, [&](const CoinRecord&) { ++lambdaCalls; });
    EventManager::AddListener<CoinRecord>(&a, [&](const CoinRecord&) { lambdaCalls += 100; });  // same owner: ignored
    EventManager::AddListener(&a, &Listener::OnUnlock);
    EventManager::Broadcast(CoinRecord());
    EXPECT_EQ(lambdaCalls, 1);

    EventManager::RemoveAllListeners(&a);
    EventManager::Broadcast(CoinRecord());
    EventManager::Broadcast(FloorUnlockRecord());
    EXPECT_EQ(lambdaCalls, 1);
    EXPECT_TRUE(gCalls.empty());
}

// --- Send ---

TEST_F(EventBusTest, SendCallsRegisteredCallbacksOfTheKeyInOrder) {
    Listener a("a"), b("b");
    Send::RegisterMsg(SendType::FactoryChange, &a, &Listener::OnFactoryChange);
    Send::RegisterMsg(SendType::FactoryChange, &b, &Listener::OnFactoryChange);
    Send::RegisterMsg(SendType::FactoryChange, &a, &Listener::OnFactoryChange);  // duplicate ignored
    Send::SendMsg(SendType::FactoryChange);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.OnFactoryChange 0", "b.OnFactoryChange 0"}));

    Send::UnregisterMsg(SendType::FactoryChange, &a, &Listener::OnFactoryChange);
    Send::UnregisterMsg(SendType::FactoryChange, &FreeOnFactoryChange);  // never registered: nothing
    gCalls.clear();
    Send::SendMsg(SendType::FactoryChange);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"b.OnFactoryChange 0"}));
}

TEST_F(EventBusTest, SendPassesArgumentsAndWorksOnACopyOfTheList) {
    static std::vector<std::any> received;
    static Listener* lateListener = nullptr;
    received.clear();
    Listener late("late");
    lateListener = &late;
    struct Handler {
        static void OnProgress(const SendArgs& args) {
            received = args;
            Send::RegisterMsg(SendType::FactoryChange, lateListener, &Listener::OnFactoryChange);
            Send::UnregisterMsg(SendType::FactoryChange, &Handler::OnProgress);
        }
    };
    Send::RegisterMsg(SendType::FactoryChange, &Handler::OnProgress);
    Send::SendMsg(SendType::FactoryChange, 0.25f, std::string("tables"));
    ASSERT_EQ(received.size(), 2u);
    EXPECT_FLOAT_EQ(std::any_cast<float>(received[0]), 0.25f);
    EXPECT_EQ(std::any_cast<std::string>(received[1]), "tables");
    EXPECT_TRUE(gCalls.empty());  // added during the send: not called by it

    Send::SendMsg(SendType::FactoryChange, 1);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"late.OnFactoryChange 1"}));
    EXPECT_EQ(received.size(), 2u);  // removed during the first send
}

// --- Subject / Observer ---

namespace {
// Appends its name to a list it does not own; the list must outlive the observer's last
// notification.
struct CountingObserver : Observer {
    std::vector<std::string>* out;
    std::string name;
    CountingObserver(std::vector<std::string>* o, std::string n) : out(o), name(std::move(n)) {}
    void ReCompute() override { out->push_back(name); }
};
}  // namespace

TEST(SubjectTest, NotifyTellsObserversInOrderWithDuplicates) {
    std::vector<std::string> out;
    CountingObserver a(&out, "a"), b(&out, "b");
    Subject s;
    s.Register(&a);
    s.Register(&b);
    s.Register(&a);  // no duplicate check: told twice
    s.Notify();
    EXPECT_EQ(out, (std::vector<std::string>{"a", "b", "a"}));
    // Takes out the first `a` and leaves the second, so the order turns from a, b, a into b, a.
    s.UnRegister(&a);  // first occurrence only
    out.clear();
    s.Notify();
    EXPECT_EQ(out, (std::vector<std::string>{"b", "a"}));
}

// Unregistering during Notify stops the observer being told; one registered is told next time.
TEST(SubjectTest, ChangesDuringNotifyAreSafe) {
    std::vector<std::string> out;
    Subject s;
    CountingObserver later(&out, "later"), victim(&out, "victim");
    // Drops an observer still waiting for its turn and adds another, both from inside the
    // notification.
    struct Mutating : Observer {
        Subject* s;
        Observer* victim;
        Observer* later;
        std::vector<std::string>* out;
        void ReCompute() override {
            out->push_back("mutating");
            s->UnRegister(victim);
            s->Register(later);
        }
    } m;
    m.s = &s;
    m.victim = &victim;
    m.later = &later;
    m.out = &out;
    s.Register(&m);
    s.Register(&victim);
    s.Notify();
    // Differs from EventManager, where a subscriber removed during a broadcast still gets its
    // call: here `victim` is skipped at once. `later` was added too late for this round.
    EXPECT_EQ(out, (std::vector<std::string>{"mutating"}));
    // Two were registered, one left and one joined: the mutating observer and `later` remain.
    EXPECT_EQ(s.ObserverCount(), 2);
}
