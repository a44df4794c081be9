// A session owns the managers created while it is open: Instance() answers with them, and
// closing it destroys them newest first and switches them off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/EnabledFlag.h"
#include "framework/EventManager.h"
#include "framework/KxSingleton.h"
#include "framework/ManagerSession.h"
#include "platform/GlobalReset.h"
#include "platform/Log.h"

namespace {

// Exercises the lifetime of managers held by a ManagerSession, using two small managers that leave
// traces of their own destruction. Create registers a manager with the open session, Init switches
// its class on, and closing the session destroys the managers in reverse order of creation. The
// traces sit in gDestroyed and in static members because they are read after the managers are
// gone. This event lets the tests see whether a manager is still subscribed.
struct BossKilled : GameEvent {};

std::vector<std::string> gDestroyed;

// A manager that notes its destruction and whether its class still answered with it then.
template <class Self>
class ProbeMgr : public LogicSingleton<Self> {
public:
    // A static member of a template exists once per Self, so each manager class has its own
    // switch.
    static inline EnabledFlag<Self> IsEnabled;
    void Init() override { IsEnabled = true; }
    ~ProbeMgr() override {
        // The plain names expected by the tests mean the class must stop answering with the
        // manager before this destructor runs.
        gDestroyed.push_back(std::string(Self::kTypeName) + (LogicSingleton<Self>::HasInstance() ? "(still reachable)" : ""));
    }
};
class FirstMgr : public ProbeMgr<FirstMgr> {
public:
    static constexpr const char* kTypeName = "FirstMgr";
    // The base manager the second one reads while it is destroyed.
    int mValue = 7;
};
class SecondMgr : public ProbeMgr<SecondMgr> {
public:
    static constexpr const char* kTypeName = "SecondMgr";
    // Gives 7 if the first manager is still alive at this point and -1 if it has already gone,
    // which reveals the order of destruction.
    ~SecondMgr() override { seenOnDestroy = FirstMgr::HasInstance() ? FirstMgr::Instance()->mValue : -1; }
    static inline int seenOnDestroy = 0;
    void Init() override {
        // This override hides the base version, so without this call the class would never be
        // switched on.
        ProbeMgr::Init();
        // The lambda captures this and is registered with this as owner, so the subscription must
        // not outlive the manager.
        EventManager::AddListener<BossKilled>(this, [this](const BossKilled&) { ++kills; });
    }
    int kills = 0;
};

class ManagerSessionTest : public ::testing::Test {
protected:
    void SetUp() override { gDestroyed.clear(); }
    void TearDown() override { platform::GlobalReset::RunAll(); }
};

TEST_F(ManagerSessionTest, ClosingDestroysNewestFirstAndSwitchesEachOff) {
    {
        // The inner block exists so that the session closes at its end, before the checks that
        // follow.
        ManagerSession session;
        FirstMgr::Create();
        SecondMgr* second = SecondMgr::Create();
        EXPECT_EQ(ManagerSession::Current(), &session);
        EXPECT_EQ(session.Count(), 2);
        EXPECT_TRUE(session.Holds(second));
        EXPECT_EQ(SecondMgr::Instance(), second);
        EXPECT_TRUE(FirstMgr::IsEnabled && SecondMgr::IsEnabled);
    }
    EXPECT_EQ(gDestroyed, (std::vector<std::string>{"SecondMgr", "FirstMgr"}));
    EXPECT_EQ(SecondMgr::seenOnDestroy, 7) << "a manager goes before the one it was built on";
    EXPECT_FALSE(FirstMgr::HasInstance() || SecondMgr::HasInstance());
    // Switch() reads the bare switch. The flag itself also needs a live manager to be true, so
    // testing it here would not show that closing turned the switch off.
    EXPECT_FALSE(FirstMgr::IsEnabled.Switch() || SecondMgr::IsEnabled.Switch());
    EXPECT_EQ(ManagerSession::Current(), nullptr);
    platform::LogCapture log;
    EXPECT_EQ(FirstMgr::Instance(), nullptr);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1) << "asked for after the session closed";
}

TEST_F(ManagerSessionTest, ADestroyedManagerLeavesTheSessionAndHearsNoMoreEvents) {
    ManagerSession session;
    SecondMgr::Create();
    // Creating a second one destroys the first, which gives up its place in the session and its
    // subscription; so the count stays 1 and one broadcast gives one kill.
    SecondMgr* fresh = SecondMgr::Create();  // replaces the first one
    EXPECT_EQ(gDestroyed, std::vector<std::string>{"SecondMgr"});
    EXPECT_EQ(session.Count(), 1);
    EXPECT_TRUE(session.Holds(fresh));
    EventManager::Broadcast(BossKilled());
    EXPECT_EQ(fresh->kills, 1);
    SecondMgr::DestroyInstance();
    EXPECT_EQ(session.Count(), 0);
    EXPECT_FALSE(SecondMgr::IsEnabled) << "nothing runs without a manager";
    EXPECT_TRUE(SecondMgr::IsEnabled.Switch()) << "only closing the session switches a manager off";
    EXPECT_EQ(EventManager::ListenerCount<BossKilled>(), 0);
}

TEST_F(ManagerSessionTest, AResetEmptiesOpenSessionsAndManagersWithoutOneStillWork) {
    FirstMgr* loose = FirstMgr::Create();  // no session: the class keeps it
    EXPECT_EQ(FirstMgr::Instance(), loose);
    ManagerSession session;
    SecondMgr::Create();
    // The reset reaches both the manager held by the session and the loose one, newest first,
    // while the session object itself stays open and empty.
    platform::GlobalReset::RunAll();
    EXPECT_EQ(session.Count(), 0);
    EXPECT_FALSE(FirstMgr::HasInstance() || SecondMgr::HasInstance());
    EXPECT_FALSE(FirstMgr::IsEnabled.Switch() || SecondMgr::IsEnabled.Switch());
    EXPECT_EQ(gDestroyed, (std::vector<std::string>{"SecondMgr", "FirstMgr"}));
}

}  // namespace
