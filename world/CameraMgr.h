#pragma once
// The world camera and its companion camera for world-space interface elements. The camera
// looks at a follow point from a fixed angle and distance; drags move the follow point
// inside a box (gliding on after release) or, in the rotation modes, turn the camera.
// Zoom factors, a fixed picture width on tall screens, camera-facing labels, background.
//
// Call order: the launcher calls Init() once (after the scene settings are in place), then
// LogicUpdate() every frame. Missing scene pieces (cameras, follow point) are created as
// children of the manager's node at Init, so a bare scene still has a working camera.
// Pointer positions are read from platform::Input; vertical drags use an upward y.

#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "framework/KxSingletonComponent.h"
#include "platform/tween/Tween.h"

namespace platform {
class Camera;
class FieldReader;
}  // namespace platform

enum class CtrlMode {
    None = 0,
    PlaneXZ = 1,
    X = 2,
    Y = 3,
    Z = 4,
    RotationFree = 5,
    RotationY = 6,
    PlaneXY = 7,
};

class CameraMgr : public KxSingletonComponent<CameraMgr> {
public:
    static constexpr const char* kTypeName = "CameraMgr";

    // ---- Life ---------------------------------------------------------------------------
    void Init();
    void FixCamera();
    void LogicUpdate();

    // ---- Scene settings (before Init) -----------------------------------------------------
    CtrlMode GetCtrlMode() const { return mCtrlMode; }
    void SetCtrlMode(CtrlMode mode) { mCtrlMode = mode; }
    void SetCameras(platform::Camera* camera, platform::Camera* sceneUICamera);
    void SetBounds(const glm::vec3& lowest, const glm::vec3& highest);
    void SetIsScopeRotated(bool rotated) { mIsScopeRotated = rotated; }
    void SetIsFixedWidth(bool fixed) { mIsFixedWidth = fixed; }
    void SetProjection(bool orthographic, float orthographicSize, float fieldOfView);
    void SetView(const glm::vec3& targetPos, float distance, const glm::vec3& euler);
    void SetSensitivity(float move, float rotate);
    void SetDampTime(float seconds) { mDampTime = seconds; }
    void SetFollowDelay(float seconds) { mFollowDelay = seconds; }

    // ---- Queries ------------------------------------------------------------------------
    platform::Camera* MainCamera() const { return mCamera; }
    platform::Camera* SceneUICamera() const { return mSceneUICamera; }
    platform::Node* CameraFollow() const { return mCameraFollow; }
    const glm::vec3& CameraHighest() const { return mCameraHighest; }
    const glm::vec3& CameraLowest() const { return mCameraLowest; }
    bool IsClosest() const { return mIsClosest; }
    bool IsAutoMove() const { return mAutoMove; }
    float MoveSpeed() const { return mMoveSpeed; }
    float CameraDis() const { return mCameraDis; }
    float CameraBaseDis() const { return mCameraBaseDis; }
    float EffectiveDis() const;
    float LastRatio() const { return mLastRatio; }
    float StandardRatio() const { return mStandardRatio; }
    float CameraStaticScale() const { return mCameraStaticScale; }
    [[nodiscard]] bool CanCtrl() const { return !mCanCtrl || mCanCtrl(); }
    void SetCanCtrl(std::function<bool()> predicate) { mCanCtrl = std::move(predicate); }

    // ---- Operations ---------------------------------------------------------------------
    // Turns obj to the camera's orientation (world-space labels and markers).
    void LookCamera(platform::Node& obj) const;
    // A texture path: the camera keeps colour and the picture shows behind; empty is ignored.
    void SetBackGround(const std::string& texturePath);
    void SetBackGroundColor(const glm::vec4& color);
    void ResetPos();
    void ChangePos(const glm::vec3& pos, bool isLocal);
    void ResetOrth(float size);
    void ResetBaseOrth(float size);
    void ResetFov(float fov);
    void ScaleScene(float multi);
    void ScaleByOrth(float multi);
    void ScaleByDis(float multi);
    void ScaleStaticScene(float multi);
    void ScaleStaticByOrth(float multi);
    void ScaleStaticByDis(float multi);
    void ScaleStaticSceneByDelay(float multi, float delayTime);
    void ForceSetDis(float dis);
    void SetCameraFollow(platform::Node* follow);
    void ResetFollow();
    // Shakes the follow point (10 vibrations, randomness 90, fading out).
    platform::TweenPtr Shake(float secs, float strength);
    glm::vec3 PosOfDis(float dis) const;
    // Screen pixels (top-left origin) at depth mCameraBaseDis.
    glm::vec3 ScreenToWorldPoint(float x, float y) const;
    void RefreshRatio(bool force);

    void Read(platform::FieldReader& r);

private:
    void EnsureSceneParts();
    void MoveUpdate();
    void RotationUpdate();
    void ScaleUpdate();
    void FollowUpdate(bool isDamp);
    void MoveCameraFollow(float dx, float dy);
    void ChangeCamera();
    void ApplyOrth(float size);
    void ApplyFov(float fov);
    glm::vec2 PointerUp() const;  // pointer with y growing upwards

    CtrlMode mCtrlMode = CtrlMode::None;
    bool mIsFixedWidth = true;
    platform::Camera* mSceneUICamera = nullptr;
    platform::Camera* mCamera = nullptr;
    platform::Node* mCameraFollow = nullptr;
    platform::Node* mBornedCameraFollow = nullptr;
    bool mOrthographic = false;
    float mOrthographicSize = 8.0f;
    float mFieldOfView = 60.0f;
    glm::vec3 mCameraTargetPos{0.0f};
    float mCameraDis = 0.0f;
    float mCameraBornDis = 0.0f;
    glm::vec3 mCameraEuler{0.0f};
    glm::vec3 CameraBornPos{0.0f};
    bool mIsScopeRotated = true;
    glm::vec3 mCameraHighest{0.0f};
    glm::vec3 mCameraLowest{0.0f};
    float mMoveSensitive = 10.0f;
    float mRotateSensitive = 180.0f;
    float mDampTime = 0.05f;
    float mFollowDelay = 0.1f;
    std::string mBackGround;
    glm::vec4 mBackGroundColor{1.0f, 0.8f, 0.4f, 1.0f};
    bool mIsClosest = false;
    float mCameraScale = 1.0f;
    float mCameraBaseDis = 0.0f;
    float mCameraDisScale = 1.0f;
    float mCameraBaseOrth = 8.0f;
    float mCameraOrthScale = 1.0f;
    float mCameraStaticScale = 1.0f;
    float mCameraStaticOrthScale = 1.0f;
    float mCameraStaticDisScale = 1.0f;
    float mStandardRatio = 1.778667f;
    float mLastRatio = 0.0f;
    float mCameraBaseFov = 60.0f;
    glm::vec3 mRefFollowVelocity{0.0f};
    glm::vec3 mLastMousePos{0.0f};
    glm::vec3 mMoveDir{0.0f};
    float mMoveSpeed = 0.0f;
    bool mAutoMove = false;
    float mRefAutoMoveVelocity = 0.0f;
    std::function<bool()> mCanCtrl;
    float mScaleStaticTarget = 1.0f;
    float mDelayTime = 0.0f;
    float mScaleVelocity = 0.0f;
    float mRatioTimer = 0.0f;  // the ratio watcher: every 1 s of real time
};

// Registers "CameraMgr" (its scene settings) with the component registry.
void RegisterCameraMgrComponent();
