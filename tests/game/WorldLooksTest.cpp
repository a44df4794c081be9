// The whole game with its battle: every world fields a boss in that world's own look.
#include <string>
#include <vector>

#include "economy/FactoryDataMgr.h"
#include "economy/RefFactory.h"
#include "platform/scene/Node.h"
#include "tests/game/GameFixture.h"
#include "world/Boss.h"
#include "world/Factory.h"
#include "world/GameViewMgr.h"

namespace {

class WorldLooksTest : public GameFixture {};

// Walks up to the last world and back: the pool hands a boss of another world back on the
// way down, and it must change its look.
TEST_F(WorldLooksTest, EachWorldsBossShowsThatWorldsLook) {
    Store().SetInt("Global_GuideLevel", 6);
    ASSERT_TRUE(Boot());
    AdvanceSeconds(0.5);
    const int worlds = static_cast<int>(RefFactory::cacheMap.Count());
    ASSERT_GE(worlds, 2);
    for (int step = 0; step < 2 * worlds - 1; ++step) {
        if (step > 0) FactoryDataMgr::Instance()->NextFactor(step < worlds);
        AdvanceFrames(2);
        Factory* view = GameViewMgr::Instance()->mCurFacView;
        ASSERT_NE(view, nullptr);
        const int world = view->FactoryIndex();
        SCOPED_TRACE("world " + std::to_string(world));
        ASSERT_EQ(world, step < worlds ? step + 1 : 2 * worlds - 1 - step);
        Boss* boss = view->mBossBorn->GetComponentInChildren<Boss>();
        ASSERT_NE(boss, nullptr);
        ASSERT_NE(boss->mLooks, nullptr);
        std::vector<std::string> shown;
        for (const auto& look : boss->mLooks->Children())
            if (look->ActiveSelf()) shown.push_back(look->Name());
        EXPECT_EQ(shown, std::vector<std::string>{"World_" + std::to_string(world)});
    }
}

}  // namespace
