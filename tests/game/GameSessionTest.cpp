// The real start-up puts its managers in the game session, and a reset closes it.
#include <gtest/gtest.h>

#include "economy/CoinMgr.h"
#include "economy/FactoryDataMgr.h"
#include "features/guide/GuideMgr.h"
#include "features/missions/MissionMgr.h"
#include "launch/GameSession.h"
#include "platform/GlobalReset.h"
#include "tests/game/GameFixture.h"

namespace {

// Boots the game and checks that the managers made at start-up are held by the current session,
// then that a global reset closes the session and removes the managers checked here.
class GameSessionTest : public GameFixture {};

TEST_F(GameSessionTest, TheStartUpsManagersLiveInTheSessionUntilAReset) {
    ASSERT_TRUE(Boot());
    GameSession* session = GameSession::Current();
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(ManagerSession::Current(), session);
    for (const ILogicSingleton* m : std::initializer_list<const ILogicSingleton*>{
             GuideMgr::Instance(), CoinMgr::Instance(), MissionMgr::Instance(), FactoryDataMgr::Instance()})
        EXPECT_TRUE(session->Holds(m));
    // A lower bound, so adding a manager does not break the test.
    EXPECT_GE(session->Count(), 10);

    platform::GlobalReset::RunAll();
    // From here the test asks only static lookups and does not touch the old session pointer.
    EXPECT_EQ(GameSession::Current(), nullptr);
    EXPECT_EQ(ManagerSession::Current(), nullptr);
    EXPECT_FALSE(CoinMgr::HasInstance() || FactoryDataMgr::HasInstance() || MissionMgr::HasInstance());
    EXPECT_FALSE(MissionMgr::IsEnabled);
}

}  // namespace
