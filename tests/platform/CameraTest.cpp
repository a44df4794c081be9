// Camera projection: screen and world conversions, rays, matrices, billboards.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"

using namespace platform;

namespace {

// The camera stands off the origin and is turned about two axes, so a conversion that ignores its
// position or rotation fails.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        node = scene.CreateNode("Camera");
        node->SetPosition({1, 2, -10});
        node->SetLocalEulerAngles({20, 30, 0});
        cam = node->AddComponent<Camera>();
    }
    Scene scene;
    Node* node = nullptr;
    Camera* cam = nullptr;
    // A portrait screen, so the aspect ratio is below 1 and the centre is at (375, 667).
    const glm::vec2 screen{750, 1334};
};

// Compares by distance with a strict less-than, which also fails when a component is NaN.
void ExpectNear(glm::vec3 a, glm::vec3 b, float tol, const char* what) {
    EXPECT_LT(glm::distance(a, b), tol) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                        << ", " << b.y << ", " << b.z << ")";
}

}  // namespace

TEST_F(CameraTest, ScreenAndWorldPointsRoundTripInBothProjections) {
    for (bool ortho : {false, true}) {
        cam->SetOrthographic(ortho);
        cam->SetOrthographicSize(6);
        // The third component is the depth in front of the camera, not a pixel value.
        const glm::vec3 screens[] = {{375, 667, 10}, {0, 0, 5}, {750, 1334, 25}, {100, 900, 0.5f}};
        for (const auto& s : screens) {
            const glm::vec3 world = cam->ScreenToWorldPoint(s, screen);
            // A round trip only shows that the two conversions undo each other; the next test ties
            // them to real positions.
            ExpectNear(cam->WorldToScreenPoint(world, screen), s, 1e-2f, ortho ? "ortho" : "perspective");
        }
    }
}

TEST_F(CameraTest, ScreenCentreLiesOnTheForwardAxisAndTopLeftIsUpLeft) {
    const glm::vec3 centre = cam->ScreenToWorldPoint({375, 667, 10}, screen);
    ExpectNear(centre, node->Position() + node->Forward() * 10.0f, 1e-3f, "centre");
    // Screen y grows downwards: the top-left corner is up and to the left of the centre.
    const glm::vec3 local = glm::conjugate(node->Rotation()) * (cam->ScreenToWorldPoint({0, 0, 10}, screen) - node->Position());
    EXPECT_LT(local.x, 0);
    EXPECT_GT(local.y, 0);
    // With a 60 degree vertical field of view, the top edge at depth 10 is 10 tan 30 up.
    EXPECT_NEAR(local.y, 10.0f * std::tan(glm::radians(30.0f)), 1e-3f);
    // The top edge is about 5.77 up, and the left edge is that times the aspect ratio: 5.77 * 750
    // / 1334, about 3.25 to the left.
    EXPECT_NEAR(local.x, -local.y * 750.0f / 1334.0f, 1e-3f);
}

TEST_F(CameraTest, RaysStartOnTheNearPlaneAndPassThroughTheScreenPoint) {
    for (bool ortho : {false, true}) {
        cam->SetOrthographic(ortho);
        const glm::vec2 p{200, 300};
        const Ray ray = cam->ScreenPointToRay(p, screen);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        // A second point under the same pixel, at depth 40. The line from the ray's origin to it
        // must run along the ray's direction, so the dot product of the two unit vectors is 1.
        const glm::vec3 far = cam->ScreenToWorldPoint({p.x, p.y, 40}, screen);
        const glm::vec3 toFar = glm::normalize(far - ray.origin);
        EXPECT_NEAR(glm::dot(toFar, ray.direction), 1.0f, 1e-4f) << (ortho ? "ortho" : "perspective");
        if (ortho) ExpectNear(ray.direction, node->Forward(), 1e-5f, "ortho rays run along forward");
    }
}

TEST_F(CameraTest, ViewProjectionMatchesTheConversions) {
    const glm::vec3 world = cam->ScreenToWorldPoint({500, 400, 12}, screen);
    const glm::vec4 clip = cam->ProjectionMatrix(screen) * cam->ViewMatrix() * glm::vec4(world, 1.0f);
    // Dividing by w gives coordinates from -1 to 1 with y upwards, while screen y grows downwards;
    // hence 1 - y below, but x + 1.
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    EXPECT_NEAR((ndc.x + 1) * 0.5f * 750, 500, 0.05f);
    EXPECT_NEAR((1 - ndc.y) * 0.5f * 1334, 400, 0.05f);
    EXPECT_GT(ndc.z, -1.0f);
    EXPECT_LT(ndc.z, 1.0f);
    // The degenerate screen does not produce NaNs.
    const glm::vec3 odd = cam->ScreenToWorldPoint({0, 0, 1}, {0, 0});
    EXPECT_FALSE(std::isnan(odd.x));
}

TEST_F(CameraTest, MainPrefersTheMarkedLiveCamera) {
    Node* other = scene.CreateNode("Other");
    Camera* second = other->AddComponent<Camera>();
    // With no camera marked, the first one created is the main one.
    EXPECT_EQ(Camera::Main(), cam);
    second->SetMain(true);
    EXPECT_EQ(Camera::Main(), second);
    // The mark stays on the second camera, but with its node inactive it no longer counts, neither
    // for Main nor in AllCameras.
    other->SetActive(false);
    EXPECT_EQ(Camera::Main(), cam);
    EXPECT_EQ(Camera::AllCameras().size(), 1u);
}

TEST_F(CameraTest, BillboardTakesTheCameraOrientation) {
    Node* label = scene.CreateNode("Label");
    auto* bb = label->AddComponent<Billboard>();
    bb->SetTarget(cam);
    // The billboard turns its node during the scene's update, so the checks have to come after it.
    // It copies the camera's orientation and does not aim at the camera's position, which is why
    // the forward vectors are equal.
    scene.Update();
    ExpectNear(label->Forward(), node->Forward(), 1e-5f, "forward");
    ExpectNear(label->Up(), node->Up(), 1e-5f, "up");
}
