// Navigation mesh: build from boxes, ask for corner points.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Log.h"
#include "platform/nav/NavMesh.h"

using platform::NavBox;
using platform::NavMesh;
using platform::NavSurfaceDesc;

namespace {

// A 20 x 20 floor with a wall across its middle that leaves a gap at the far end (z > 6),
// plus a 4 x 4 island nowhere near it.
NavSurfaceDesc WalledFloorWithIsland() {
    NavSurfaceDesc d;
    d.walkables.push_back({{0, -0.5f, 0}, {20, 1, 20}, 0});
    d.walkables.push_back({{30, -0.5f, 0}, {4, 1, 4}, 0});
    d.obstacles.push_back({{0, 1, -2}, {1, 2, 16}, 0});  // x in [-0.5, 0.5], z in [-10, 6]
    return d;
}

// Does the segment a-b cross the rectangle [minX, maxX] x [minZ, maxZ] (on the ground plane)?
bool SegmentHitsRect(glm::vec3 a, glm::vec3 b, float minX, float maxX, float minZ, float maxZ) {
    const int steps = 200;
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / steps;
        const float x = a.x + (b.x - a.x) * t, z = a.z + (b.z - a.z) * t;
        if (x > minX && x < maxX && z > minZ && z < maxZ) return true;
    }
    return false;
}

class NavMeshTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        mesh = new NavMesh();
        ASSERT_TRUE(mesh->Build(WalledFloorWithIsland(), "test floor"));
    }
    static void TearDownTestSuite() { delete mesh; }
    static NavMesh* mesh;
};
NavMesh* NavMeshTest::mesh = nullptr;

}  // namespace

TEST_F(NavMeshTest, CornersGoAroundAnObstacle) {
    const glm::vec3 from{-5, 0, 0}, to{5, 0, 0};
    auto corners = mesh->FindPath(from, to);
    ASSERT_GE(corners.size(), 3u) << "a wall in the way needs at least one turning corner";
    EXPECT_NEAR(corners.front().x, from.x, 0.2f);
    EXPECT_NEAR(corners.back().x, to.x, 0.2f);
    EXPECT_NEAR(corners.back().z, to.z, 0.2f);
    // The way round is through the gap past the wall's end, clear of the wall itself.
    const bool passesGap = std::any_of(corners.begin(), corners.end(), [](auto& c) { return c.z > 6.0f; });
    EXPECT_TRUE(passesGap);
    for (size_t i = 0; i + 1 < corners.size(); ++i)
        EXPECT_FALSE(SegmentHitsRect(corners[i], corners[i + 1], -0.5f, 0.5f, -10.0f, 6.0f)) << "segment " << i;
}

TEST_F(NavMeshTest, OpenGroundGivesStraightLine) {
    auto corners = mesh->FindPath({-5, 0, -5}, {-5, 0, 5});
    ASSERT_EQ(corners.size(), 2u);
    EXPECT_NEAR(corners[1].z, 5.0f, 0.2f);
}

TEST_F(NavMeshTest, UnreachableTargetsGiveNoPath) {
    struct Case {
        const char* what;
        glm::vec3 from, to;
    } cases[] = {
        {"target on an unconnected island", {-5, 0, 0}, {30, 0, 0}},
        {"start on the island", {30, 0, 0}, {-5, 0, 0}},
        {"target far off any surface", {-5, 0, 0}, {100, 0, 100}},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(mesh->FindPath(c.from, c.to).empty()) << c.what;
    }
    EXPECT_TRUE(mesh->IsOnMesh({30, 0, 0}));
    EXPECT_FALSE(mesh->IsOnMesh({100, 0, 100}));
}

TEST(NavMesh, BadDescriptionsFailWithTheirLabel) {
    struct Case {
        const char* what;
        NavSurfaceDesc desc;
    };
    NavSurfaceDesc empty;
    NavSurfaceDesc tooSmall;
    tooSmall.walkables.push_back({{0, 0, 0}, {0.3f, 1, 0.3f}, 0});  // eroded away by the agent radius
    NavSurfaceDesc badQuad;
    badQuad.quads.push_back({{0, 0, 0}, {1, 0, 0}});
    Case cases[] = {{"nothing walkable", empty}, {"too small", tooSmall}, {"two-corner quad", badQuad}};
    for (auto& c : cases) {
        platform::LogCapture log;
        NavMesh mesh;
        EXPECT_FALSE(mesh.Build(c.desc, "Factory/Broken")) << c.what;
        EXPECT_FALSE(mesh.IsBuilt());
        EXPECT_TRUE(mesh.FindPath({0, 0, 0}, {1, 0, 1}).empty());
        ASSERT_EQ(log.Count(platform::LogLevel::Error), 1) << c.what;
        EXPECT_NE(log.Texts()[0].find("Factory/Broken"), std::string::npos) << log.Texts()[0];
    }
}

TEST(NavMesh, RotatedWalkableBoxFollowsItsYaw) {
    // A long thin strip turned 90 degrees runs along z instead of x.
    NavSurfaceDesc d;
    d.walkables.push_back({{0, -0.5f, 0}, {20, 1, 2}, 90});
    NavMesh mesh;
    ASSERT_TRUE(mesh.Build(d, "strip"));
    EXPECT_EQ(mesh.FindPath({0, 0, -8}, {0, 0, 8}).size(), 2u);
    EXPECT_TRUE(mesh.FindPath({0, 0, 0}, {8, 0, 0}).empty());
}
