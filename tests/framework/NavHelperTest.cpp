// NavHelper: walking a unit along path corners toward a target.
#include <gtest/gtest.h>

#include "framework/NavHelper.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/nav/NavSurface.h"
#include "platform/scene/Scene.h"

using namespace platform;

namespace {

// The helper gets a fake path finder that counts its calls, so tests can check when a path is
// asked for without building a navigation mesh.
class NavHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        unit = scene.CreateNode("Hero(Clone)");
        helper.SetTransform(unit);
        // Paths run through a fixed corner at (0, 0, 5); an empty list means that there is no
        // path. The lambda reads `path` on each call, so a test can switch it at any time.
        helper.SetPathFinder([this](const glm::vec3& from, const glm::vec3& to) {
            ++queries;
            return path ? std::vector<glm::vec3>{from, {0, 0, 5}, to} : std::vector<glm::vec3>{};
        });
    }
    void TearDown() override { Time::Reset(); }
    // Moves frame by frame; the number of frames until arrival, or -1.
    int WalkUntilArrived(float speed, int maxFrames = 1000) {
        for (int i = 1; i <= maxFrames; ++i) {
            // Time has to advance before the move, because the length of a step comes from the
            // frame's duration.
            Time::Advance(1.0f / 60.0f);
            if (helper.MoveByNav(speed, 0.1f, 1.0f)) return i;
        }
        return -1;
    }

    Scene scene;
    Node* unit = nullptr;
    NavHelper helper;
    int queries = 0;
    bool path = true;
};

}  // namespace

TEST_F(NavHelperTest, WithinStopDistanceArrivesWithoutAQuery) {
    unit->SetPosition({1, 0, 1});
    // The distance is about 0.071 (0.05 along both axes), inside the stop distance of 0.1, so the
    // unit is put exactly on the target without a path.
    helper.ResetTarget({1.05f, 0, 1.05f});
    Time::Advance(1.0f / 60.0f);
    EXPECT_TRUE(helper.MoveByNav(3, 0.1f, 1));
    EXPECT_EQ(queries, 0);
    EXPECT_EQ(unit->Position(), glm::vec3(1.05f, 0, 1.05f));
}

TEST_F(NavHelperTest, WalksTheCornersOnceAndArrivesOnTheTarget) {
    helper.ResetTarget({5, 0, 5});
    const int frames = WalkUntilArrived(6.0f);
    ASSERT_GT(frames, 0);
    // The path is 5 units to the corner and 5 more to the target.
    EXPECT_EQ(queries, 1) << "the path is kept until the target changes";
    EXPECT_LT(glm::distance(unit->Position(), glm::vec3(5, 0, 5)), 0.1f + 1e-4f);
    // 10 units at 6 per second: about 100 frames.
    EXPECT_NEAR(frames, 100, 3);
    // Heading on the last leg: toward +x (yaw about 90).
    EXPECT_NEAR(unit->Forward().x, 1.0f, 0.05f);
}

TEST_F(NavHelperTest, SpeedMultiplierScalesTheStep) {
    helper.ResetTarget({0, 0, 20});
    path = true;
    // A single long frame, but the 3 units it yields end short of the corner at 5, so no turn
    // disturbs the result.
    Time::Advance(0.5f);
    helper.MoveByNav(2.0f, 0.1f, 3.0f);  // 0.5 s x 2 x 3 = 3 units toward the first corner
    EXPECT_NEAR(unit->Position().z, 3.0f, 1e-4f);
}

TEST_F(NavHelperTest, NoPathLogsAndStaysThenRetries) {
    path = false;
    unit->SetPosition({0, 0, 0});
    helper.SetLogPrefix("Hero ");
    helper.ResetTarget({30, 0, 0});
    // Opened after the setup, so the first captured line is the one from the failed query.
    LogCapture log;
    Time::Advance(0.1f);
    EXPECT_FALSE(helper.MoveByNav(3, 0.1f, 1));
    EXPECT_FALSE(helper.MoveByNav(3, 0.1f, 1));
    EXPECT_EQ(unit->Position(), glm::vec3(0.0f));
    EXPECT_EQ(queries, 2) << "without a path every move asks again";
    ASSERT_FALSE(log.Texts().empty());
    EXPECT_EQ(log.Texts()[0], "Hero CalculatePath Hero(Clone) (0.00, 0.00, 0.00) (30.00, 0.00, 0.00) no path");
}

TEST_F(NavHelperTest, DefaultFinderUsesTheLiveNavSurfaces) {
    // The build count at the end covers the whole cache, so it has to start empty.
    NavMeshCache::Clear();
    Node* ground = scene.CreateNode("Ground");
    // Walkables are given relative to this node: the one at x 30 lies at 130 in the world, cut off
    // from the ground around 100.
    ground->SetPosition({100, 0, 0});  // queries follow the surface's node
    auto* surface = ground->AddComponent<NavSurface>();
    NavSurfaceDesc d;
    d.walkables.push_back({{0, -0.5f, 0}, {20, 1, 20}, 0});
    d.walkables.push_back({{30, -0.5f, 0}, {4, 1, 4}, 0});
    surface->SetDesc(d, "test/Ground");
    // No path finder is set on this helper, so it falls back to the one that searches the scene's
    // surfaces.
    NavHelper real(unit);
    unit->SetPosition({95, 0, 0});

    real.ResetTarget({105, 0, 5});
    bool arrived = false;
    // About 11.2 units at 5 per second take some 135 frames; 600 is just a cap that keeps a
    // failing walk from looping on.
    for (int i = 0; i < 600 && !arrived; ++i) {
        Time::Advance(1.0f / 60.0f);
        arrived = real.MoveByNav(5, 0.1f, 1);
    }
    EXPECT_TRUE(arrived);
    EXPECT_LT(glm::distance(unit->Position(), glm::vec3(105, 0, 5)), 0.2f);

    LogCapture log;
    real.ResetTarget({130, 0, 0});  // the island
    Time::Advance(0.1f);
    // Taken after the first walk, so the check shows that the failed query moves the unit not even
    // partway.
    const glm::vec3 before = unit->Position();
    EXPECT_FALSE(real.MoveByNav(5, 0.1f, 1));
    EXPECT_EQ(unit->Position(), before);
    EXPECT_EQ(log.Count(LogLevel::Info), 1);

    // A second surface built from the same key reuses the cached mesh.
    auto* twin = scene.CreateNode("Twin")->AddComponent<NavSurface>();
    twin->SetDesc(d, "test/Ground");
    ASSERT_NE(twin->Mesh(), nullptr);
    // Comparing the pointers proves that the mesh is shared and not an equal second copy.
    EXPECT_EQ(twin->Mesh(), surface->Mesh());
    EXPECT_EQ(NavMeshCache::BuildCount(), 1);
}
