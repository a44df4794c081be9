#pragma once
// A camera at its node: looks along the node's forward (+z), up is the node's up.
// Perspective (vertical field of view in degrees) or orthographic (half the visible height
// in world units), near/far planes, what it clears to, and the layers it draws.
//
// Screen points are in pixels with the origin at the top-left, as Input reports them; a
// screen point's z is the distance from the camera along its forward. Every conversion
// takes the screen size explicitly; the overloads without it use Camera::ScreenSize(), the
// backend's drawable size (platform::Screen).
//
// Template fields: "orthographic", "fieldOfView", "orthographicSize", "near", "far",
// "clearFlags" (SolidColor, Depth, Nothing), "backgroundColor", "backgroundTexture",
// "cullingMask" (int), "depth" (draw order), "main" (the camera Camera::Main prefers),
// "allowDynamicResolution" (draws into the scaled target of RenderSettings, see there).

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"

namespace platform {

class FieldReader;

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

enum class CameraClearFlags {
    SolidColor,  // clear colour and depth to the background colour
    Depth,       // keep the colour (a background texture or a camera drawn before), clear depth
    Nothing,
};

class Camera : public Component {
public:
    bool GetsFrames() const override { return false; }  // data only; see Component
    // ---- Settings --------------------------------------------------------------------
    bool Orthographic() const { return mOrthographic; }
    void SetOrthographic(bool ortho) { mOrthographic = ortho; }
    float FieldOfView() const { return mFieldOfView; }
    void SetFieldOfView(float degrees);  // clamped to [1, 179]
    float OrthographicSize() const { return mOrthographicSize; }
    void SetOrthographicSize(float halfHeight);
    float NearClipPlane() const { return mNear; }
    float FarClipPlane() const { return mFar; }
    void SetClipPlanes(float nearPlane, float farPlane);
    CameraClearFlags ClearFlags() const { return mClearFlags; }
    void SetClearFlags(CameraClearFlags flags) { mClearFlags = flags; }
    const glm::vec4& BackgroundColor() const { return mBackgroundColor; }
    void SetBackgroundColor(const glm::vec4& rgba) { mBackgroundColor = rgba; }
    // A resource path of a picture drawn behind the world; empty for none.
    const std::string& BackgroundTexture() const { return mBackgroundTexture; }
    void SetBackgroundTexture(std::string path) { mBackgroundTexture = std::move(path); }
    int CullingMask() const { return mCullingMask; }
    void SetCullingMask(int mask) { mCullingMask = mask; }
    int Depth() const { return mDepth; }
    void SetDepth(int depth) { mDepth = depth; }
    bool IsMain() const { return mIsMain; }
    void SetMain(bool isMain) { mIsMain = isMain; }
    bool AllowDynamicResolution() const { return mAllowDynamicResolution; }
    void SetAllowDynamicResolution(bool allow) { mAllowDynamicResolution = allow; }

    // ---- Matrices and conversions ------------------------------------------------------
    // View maps world to camera space (x right, y up, z forward); projection maps camera
    // space to clip space (OpenGL depth range). Degenerate screens (0 wide or high) are
    // treated as 1 x 1.
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(glm::vec2 screenSize) const;
    float Aspect(glm::vec2 screenSize) const;

    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen, glm::vec2 screenSize) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world, glm::vec2 screenSize) const;
    Ray ScreenPointToRay(glm::vec2 screen, glm::vec2 screenSize) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const { return ScreenToWorldPoint(screen, ScreenSize()); }
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const { return WorldToScreenPoint(world, ScreenSize()); }
    Ray ScreenPointToRay(glm::vec2 screen) const { return ScreenPointToRay(screen, ScreenSize()); }

    // ---- Cameras in the scene -----------------------------------------------------------
    // Live cameras in the order they became live. Main(): the first live camera marked
    // main, else the first live one, else null.
    static const std::vector<Camera*>& AllCameras();
    static Camera* Main();
    // platform::Screen's size as a vector.
    static glm::vec2 ScreenSize();

    void Read(FieldReader& r);
    ~Camera() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool mOrthographic = false;
    float mFieldOfView = 60.0f;
    float mOrthographicSize = 5.0f;
    float mNear = 0.3f;
    float mFar = 1000.0f;
    CameraClearFlags mClearFlags = CameraClearFlags::SolidColor;
    glm::vec4 mBackgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    std::string mBackgroundTexture;
    int mCullingMask = -1;
    int mDepth = 0;
    bool mIsMain = false;
    bool mAllowDynamicResolution = false;
};

// Keeps its node turned to a camera's orientation every frame (world-space labels and
// panels): forward = camera forward, up = camera up. The camera is the referenced one
// ("camera" field, a node path) or Camera::Main().
class Billboard : public Component {
public:
    Camera* Target() const { return mCamera; }
    void SetTarget(Camera* camera) { mCamera = camera; }
    // Turns `node` to face `camera` now (what the component does each frame).
    static void Face(Node& node, const Camera& camera);

    void Read(FieldReader& r);

protected:
    void Update() override;

private:
    Camera* mCamera = nullptr;
};

// Registers "Camera", "Billboard" with the component registry.
void RegisterCameraComponents();

}  // namespace platform
