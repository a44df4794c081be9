// Ray casts from a camera through screen points against box colliders.
#include <gtest/gtest.h>

#include "platform/physics/Raycast.h"
#include "platform/render/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"

using namespace platform;

namespace {

// A camera at the origin looking down +z at three unit boxes straight ahead: "Near" at z 5
// on layer 7, "Far" at z 10 on layer 8, "Hidden" at z 3 on layer 7 but inactive.
class RaycastTest : public ::testing::Test {
protected:
    void SetUp() override {
        camNode = scene.CreateNode("Camera");
        cam = camNode->AddComponent<Camera>();
        nearBox = AddBox("Near", {0, 0, 5}, 7);
        farBox = AddBox("Far", {0, 0, 10}, 8);
        hidden = AddBox("Hidden", {0, 0, 3}, 7);
        hidden->node()->SetActive(false);
    }
    BoxCollider* AddBox(const char* name, glm::vec3 pos, int layer) {
        Node* n = scene.CreateNode(name);
        n->SetPosition(pos);
        n->SetLayer(layer);
        return n->AddComponent<BoxCollider>();
    }
    glm::vec2 Centre() const { return {375.0f, 667.0f}; }  // of the 750 x 1334 screen

    Scene scene;
    Node* camNode = nullptr;
    Camera* cam = nullptr;
    BoxCollider *nearBox = nullptr, *farBox = nullptr, *hidden = nullptr;
};

}  // namespace

TEST_F(RaycastTest, HonoursLayersAndDistanceNearestFirst) {
    struct Case {
        const char* what;
        float maxDistance;
        int mask;
        const char* expected;  // null: no hit
    } cases[] = {
        {"every layer: the nearest active box", Physics::kInfinity, Physics::kAllLayers, "Near"},
        {"floor layer only", Physics::kInfinity, 1 << 7, "Near"},
        {"chest layer only skips the nearer box", Physics::kInfinity, 1 << 8, "Far"},
        {"unused layer", Physics::kInfinity, 1 << 3, nullptr},
        {"too short for anything", 4.0f, Physics::kAllLayers, nullptr},
        {"long enough for the near box only", 6.0f, 1 << 8, nullptr},
    };
    for (const auto& c : cases) {
        RaycastHit hit;
        const bool got = Physics::RaycastFromScreen(*cam, Centre(), hit, c.maxDistance, c.mask);
        if (!c.expected) {
            EXPECT_FALSE(got) << c.what;
            continue;
        }
        ASSERT_TRUE(got) << c.what;
        EXPECT_EQ(hit.node->Name(), c.expected) << c.what;
        EXPECT_EQ(hit.collider, hit.node->GetComponent<BoxCollider>());
    }
}

TEST_F(RaycastTest, RaycastAllSortsByDistanceAndReportsThePoint) {
    auto hits = Physics::RaycastAll(scene, cam->ScreenPointToRay(Centre()));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].node->Name(), "Near");
    EXPECT_EQ(hits[1].node->Name(), "Far");
    EXPECT_LT(hits[0].distance, hits[1].distance);
    EXPECT_NEAR(hits[0].point.z, 4.5f, 1e-3f);  // the near face of the unit box at z 5
}

TEST_F(RaycastTest, FollowsTheColliderTransformAndIgnoresDisabledOnes) {
    RaycastHit hit;
    // A point off to the right misses everything until the near box is moved there.
    const glm::vec2 right = cam->WorldToScreenPoint({2, 0, 5});
    EXPECT_FALSE(Physics::RaycastFromScreen(*cam, right, hit));
    nearBox->node()->SetPosition({2, 0, 5});
    ASSERT_TRUE(Physics::RaycastFromScreen(*cam, right, hit));
    EXPECT_EQ(hit.node->Name(), "Near");

    // A long thin box turned 45 degrees is hit where its turned shape is. Rays straight down:
    // the first point lies on the unturned box only, the second on the turned one only.
    nearBox->SetSize({4, 1, 0.2f});
    const Ray down1{{3.8f, 10, 5}, {0, -1, 0}}, down2{{3.06f, 10, 3.94f}, {0, -1, 0}};
    EXPECT_TRUE(Physics::Raycast(scene, down1, hit));
    EXPECT_FALSE(Physics::Raycast(scene, down2, hit));
    nearBox->node()->SetLocalEulerAngles({0, 45, 0});
    EXPECT_FALSE(Physics::Raycast(scene, down1, hit));
    EXPECT_TRUE(Physics::Raycast(scene, down2, hit));
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);  // the top face at y 0.5

    farBox->SetEnabled(false);
    EXPECT_FALSE(Physics::RaycastFromScreen(*cam, Centre(), hit, Physics::kInfinity, 1 << 8));
}
