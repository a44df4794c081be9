/*
 * Converts between world space and screen pixels for perspective and orthographic cameras, and
 * keeps the list of live cameras from which Main picks one. Both conversion directions work from
 * half the visible height at a given depth, so their formulas must stay inverse to each other and
 * agree with ProjectionMatrix. Screen rays are built on ScreenToWorldPoint. Billboard uses the
 * same camera node to copy its rotation each frame.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/assets/ComponentRegistry.h"
#include "platform/Input.h"
#include "platform/assets/FieldReader.h"

namespace platform {

namespace {
// Holds raw pointers in the order of enabling. OnDisable and the destructor both erase, so a
// destroyed camera cannot linger in it.
std::vector<Camera*>& LiveCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
// Replaces each side that is not above zero by 1, separately, so the divisions by width, height
// and aspect stay finite.
glm::vec2 Safe(glm::vec2 s) { return {s.x > 0.0f ? s.x : 1.0f, s.y > 0.0f ? s.y : 1.0f}; }
}  // namespace

Camera::~Camera() { std::erase(LiveCameras(), this); }

void Camera::OnEnable() {
    auto& cams = LiveCameras();
    if (std::find(cams.begin(), cams.end(), this) == cams.end()) cams.push_back(this);
}

void Camera::OnDisable() { std::erase(LiveCameras(), this); }

const std::vector<Camera*>& Camera::AllCameras() { return LiveCameras(); }

Camera* Camera::Main() {
    const auto& cams = LiveCameras();
    for (Camera* c : cams)
        if (c->mIsMain) return c;
    return cams.empty() ? nullptr : cams.front();
}

glm::vec2 Camera::ScreenSize() {
    return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

void Camera::SetFieldOfView(float degrees) { mFieldOfView = std::clamp(degrees, 1.0f, 179.0f); }
void Camera::SetOrthographicSize(float halfHeight) { mOrthographicSize = std::max(halfHeight, 1e-4f); }
// The far plane is clamped against the already corrected near plane, so near < far holds: 0 and 0
// become 0.0001 and 0.0011. A near plane above zero also gives ScreenPointToRay a usable
// direction.
void Camera::SetClipPlanes(float nearPlane, float farPlane) {
    mNear = std::max(nearPlane, 1e-4f);
    mFar = std::max(farPlane, mNear + 1e-3f);
}

float Camera::Aspect(glm::vec2 screenSize) const {
    const glm::vec2 s = Safe(screenSize);
    return s.x / s.y;
}

// Inverts the node's pose by hand: move by the negated position, then turn by the conjugate, which
// is the inverse of a unit quaternion. The node's scale is left out on purpose of viewing only
// position and rotation.
glm::mat4 Camera::ViewMatrix() const {
    const glm::quat q = node()->Rotation();
    return glm::mat4_cast(glm::conjugate(q)) * glm::translate(glm::mat4(1.0f), -node()->Position());
}

glm::mat4 Camera::ProjectionMatrix(glm::vec2 screenSize) const {
    const float aspect = Aspect(screenSize);
    if (mOrthographic) {
        const float h = mOrthographicSize, w = h * aspect;
        return glm::orthoLH_NO(-w, w, -h, h, mNear, mFar);
    }
    return glm::perspectiveLH_NO(glm::radians(mFieldOfView), aspect, mNear, mFar);
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen, glm::vec2 screenSize) const {
    const glm::vec2 s = Safe(screenSize);
    const float aspect = s.x / s.y;
    const float ndcX = 2.0f * screen.x / s.x - 1.0f;
    // Pixels count downwards while camera space has y up, hence the flip. On an 800 x 600 screen,
    // pixel (800, 0) becomes (1, 1), the top right corner.
    const float ndcY = 1.0f - 2.0f * screen.y / s.y;
    // Perspective widens with depth: at 60 degrees and z = 10 half the height is 10 * tan(30°),
    // about 5.77. Orthographic height does not depend on z.
    const float halfH = mOrthographic ? mOrthographicSize : screen.z * std::tan(glm::radians(mFieldOfView) * 0.5f);
    const glm::vec3 local{ndcX * halfH * aspect, ndcY * halfH, screen.z};
    return node()->Position() + node()->Rotation() * local;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, glm::vec2 screenSize) const {
    const glm::vec2 s = Safe(screenSize);
    const float aspect = s.x / s.y;
    const glm::vec3 local = glm::conjugate(node()->Rotation()) * (world - node()->Position());
    float halfH = mOrthographicSize;
    if (!mOrthographic) {
        // A point in the camera's plane has no screen position; keep the result finite.
        const float z = std::abs(local.z) < 1e-6f ? 1e-6f : local.z;
        // Behind the camera z is negative and so is halfH, which mirrors x and y. Callers should
        // check the returned z before using the pixel position.
        halfH = z * std::tan(glm::radians(mFieldOfView) * 0.5f);
    }
    const float ndcX = local.x / (halfH * aspect);
    const float ndcY = local.y / halfH;
    return {(ndcX + 1.0f) * 0.5f * s.x, (1.0f - ndcY) * 0.5f * s.y, local.z};
}

Ray Camera::ScreenPointToRay(glm::vec2 screen, glm::vec2 screenSize) const {
    Ray ray;
    // The ray starts on the near plane, so nothing between the camera and that plane can be hit.
    ray.origin = ScreenToWorldPoint({screen.x, screen.y, mNear}, screenSize);
    if (mOrthographic) {
        ray.direction = node()->Forward();
    } else {
        // Perspective rays fan out from the node's position through the near-plane point;
        // orthographic rays all run parallel to the forward axis.
        ray.direction = glm::normalize(ray.origin - node()->Position());
    }
    return ray;
}

void Camera::Read(FieldReader& r) {
    mOrthographic = r.ReadBool("orthographic", mOrthographic);
    SetFieldOfView(r.ReadFloat("fieldOfView", mFieldOfView));
    SetOrthographicSize(r.ReadFloat("orthographicSize", mOrthographicSize));
    const float nearPlane = r.ReadFloat("near", mNear);
    // Both planes are set in one call, so far is checked against the new near and not the old one.
    SetClipPlanes(nearPlane, r.ReadFloat("far", mFar));
    // The names must stay in the order of CameraClearFlags, because the chosen index is cast
    // straight to the enum.
    mClearFlags = static_cast<CameraClearFlags>(
        r.ReadChoice("clearFlags", {"SolidColor", "Depth", "Nothing"}, static_cast<int>(mClearFlags)));
    mBackgroundColor = r.ReadColor("backgroundColor", mBackgroundColor);
    mBackgroundTexture = r.ReadString("backgroundTexture", mBackgroundTexture);
    mCullingMask = r.ReadInt("cullingMask", mCullingMask);
    mDepth = r.ReadInt("depth", mDepth);
    mIsMain = r.ReadBool("main", mIsMain);
    mAllowDynamicResolution = r.ReadBool("allowDynamicResolution", mAllowDynamicResolution);
}

void Billboard::Face(Node& node, const Camera& camera) {
    const glm::vec3 forward = camera.node()->Forward();
    const glm::vec3 up = camera.node()->Up();
    // Parallel forward and up give no orientation.
    if (glm::length(glm::cross(forward, up)) < 1e-6f) return;
    node.SetRotation(camera.node()->Rotation());
}

void Billboard::Update() {
    // Main is looked up again on each update, so a billboard without its own camera follows a
    // change of main camera.
    Camera* cam = mCamera ? mCamera : Camera::Main();
    if (cam) Face(*node(), *cam);
}

void Billboard::Read(FieldReader& r) { r.ReadComponentRef<Camera>("camera", mCamera); }

void RegisterCameraComponents() {
    auto& reg = ComponentRegistry::Instance();
    reg.Register<Camera>("Camera", [](Camera& c, FieldReader& r) { c.Read(r); });
    reg.Register<Billboard>("Billboard", [](Billboard& b, FieldReader& r) { b.Read(r); });
}

}  // namespace platform
