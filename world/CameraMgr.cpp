/*
 * Moves the game camera by way of a follow point: drags and glides shift the point, and the camera
 * is then placed behind it along its own view direction. Init builds missing scene parts and
 * records the start values, after which LogicUpdate runs each frame in the order input, zoom,
 * follow. Zoom is a product of a base value, a static factor and a dynamic factor, acting on the
 * size in orthographic mode and on the distance in perspective mode. RefreshRatio also widens the
 * view on tall screens. The interface camera gets the same lens settings and pose.
 */
#include "world/CameraMgr.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/FieldReader.h"
#include "platform/render/Camera.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/SmoothDamp.h"

using platform::Camera;
using platform::Input;
using platform::Node;
using platform::Screen;
using platform::Time;

namespace {
// Gives the level direction of v, so (0, -0.8, 0.6) becomes (0, 0, 1). A vector pointing straight
// up or down has none and yields zero instead of a division by zero.
glm::vec3 Flat(glm::vec3 v) {
    v.y = 0.0f;
    const float len = glm::length(v);
    return len > 1e-6f ? v / len : glm::vec3(0.0f);
}
}  // namespace

void CameraMgr::SetCameras(Camera* camera, Camera* sceneUICamera) {
    mCamera = camera;
    mSceneUICamera = sceneUICamera;
}

// Each component of lowest must not exceed that of highest, because both go to glm::clamp in
// ChangeCamera.
void CameraMgr::SetBounds(const glm::vec3& lowest, const glm::vec3& highest) {
    mCameraLowest = lowest;
    mCameraHighest = highest;
}

// Only stores the values. FixCamera passes them to the cameras, and Init takes them as the base
// for zoom and ratio.
void CameraMgr::SetProjection(bool orthographic, float orthographicSize, float fieldOfView) {
    mOrthographic = orthographic;
    mOrthographicSize = orthographicSize;
    mFieldOfView = fieldOfView;
}

// FixCamera has to follow for this to show, because FollowUpdate overwrites all three values from
// the live camera at the end of each frame.
void CameraMgr::SetView(const glm::vec3& targetPos, float distance, const glm::vec3& euler) {
    mCameraTargetPos = targetPos;
    mCameraDis = distance;
    mCameraEuler = euler;
}

void CameraMgr::SetSensitivity(float move, float rotate) {
    mMoveSensitive = move;
    mRotateSensitive = rotate;
}

// A base of 20 with factors 1.5 and 0.5 gives 15.
float CameraMgr::EffectiveDis() const { return mCameraBaseDis * mCameraStaticDisScale * mCameraDisScale; }

void CameraMgr::EnsureSceneParts() {
    if (!mCamera) {
        Node* n = node()->CreateChild("Main Camera");
        mCamera = n->AddComponent<Camera>();
        mCamera->SetMain(true);
    }
    if (!mSceneUICamera) {
        Node* n = mCamera->node()->CreateChild("SceneUICamera");
        mSceneUICamera = n->AddComponent<Camera>();
        // Drawn after the world camera and clearing depth only, so the world picture stays behind
        // the interface.
        mSceneUICamera->SetClearFlags(platform::CameraClearFlags::Depth);
        mSceneUICamera->SetDepth(mCamera->Depth() + 1);
    }
    if (!mCameraFollow) mCameraFollow = node()->CreateChild("CameraFollow");
}

void CameraMgr::Init() {
    EnsureSceneParts();
    // Places the follow point and the camera first, because the start position below is read from
    // that point.
    FixCamera();
    mBornedCameraFollow = mCameraFollow;
    CameraBornPos = mCameraFollow->LocalPosition();
    mCameraBornDis = mCameraBaseDis = mCameraDis;
    mCameraBaseOrth = mOrthographicSize;
    mCameraBaseFov = mFieldOfView;
    // The colour goes before the texture: it picks a solid clear only if no texture is set, and
    // the texture then sets its own clear mode.
    SetBackGroundColor(mBackGroundColor);
    SetBackGround(mBackGround);
    // Forced, since the base size and field of view have just changed even if the screen has not.
    RefreshRatio(true);
    mRatioTimer = 0.0f;
    platform::Log::Info(fmt::format("CameraMgr init ratio {0:.7g} {1}/{2}", mLastRatio, Screen::Height(),
                                    Screen::Width()));
}

void CameraMgr::FixCamera() {
    EnsureSceneParts();
    for (Camera* cam : {mCamera, mSceneUICamera}) {
        cam->SetOrthographic(mOrthographic);
        cam->SetFieldOfView(mFieldOfView);
        cam->SetOrthographicSize(mOrthographicSize);
    }
    mCameraFollow->SetLocalPosition(mCameraTargetPos);
    Node* camNode = mCamera->node();
    // The rotation must be set before the position, which depends on the camera's forward
    // direction. With the point at the origin, forward (0, 0, 1) and distance 10, the camera
    // stands at (0, 0, -10).
    camNode->SetEulerAngles(mCameraEuler);
    mCameraBaseDis = mCameraDis;
    camNode->SetPosition(mCameraFollow->Position() - camNode->Forward() * mCameraDis);
}

void CameraMgr::LogicUpdate() {
    if (!mCamera || !mCameraFollow) return;  // before Init
    // Unscaled time keeps the once-a-second screen check going while the game time is slowed or
    // stopped.
    mRatioTimer += Time::UnscaledDeltaTime();
    if (mRatioTimer >= 1.0f) {
        mRatioTimer = 0.0f;
        RefreshRatio(false);
    }
    const bool rotating = mCtrlMode == CtrlMode::RotationFree || mCtrlMode == CtrlMode::RotationY;
    if (rotating) {
        RotationUpdate();
    } else if (mCtrlMode != CtrlMode::None) {
        MoveUpdate();
    }
    ScaleUpdate();
    // While rotating, the camera is set straight onto its orbit. Damping there would let it lag
    // behind its own new direction.
    FollowUpdate(!rotating);
}

// Returns a position, unlike Input::PointerUp, which reports a release. The y value is mirrored,
// so 100 on a screen 1000 high becomes 900.
glm::vec2 CameraMgr::PointerUp() const {
    const glm::vec2 p = Input::PointerPosition();
    return {p.x, static_cast<float>(Screen::Height()) - p.y};
}

void CameraMgr::MoveUpdate() {
    const glm::vec3 local = mCameraFollow->LocalPosition();
    // The flag is true while the point is more than 6 units below the upper bound of the mode's
    // axis. With a bound of 20 it is true at 13 and false at 14.
    switch (mCtrlMode) {
        case CtrlMode::X: mIsClosest = local.x < mCameraHighest.x - 6.0f; break;
        case CtrlMode::Y: mIsClosest = local.y < mCameraHighest.y - 6.0f; break;
        case CtrlMode::Z: mIsClosest = local.z < mCameraHighest.z - 6.0f; break;
        default: mIsClosest = false; break;
    }
    if (CanCtrl()) {
        const glm::vec2 p = PointerUp();
        // Taking the press as the new start makes the first held frame a drag of zero, which also
        // stops a glide that is still running.
        if (Input::PointerDown()) {
            mLastMousePos = glm::vec3(p, 0.0f);
            mAutoMove = false;
        }
        const float dt = Time::DeltaTime();
        // The drag is divided by dt below, so a frame without time must be skipped.
        if (Input::PointerHeld() && dt > 0.0f) {
            const float width = static_cast<float>(Screen::Width() > 0 ? Screen::Width() : 1);
            // The minus sign moves the view against the drag, so the scene goes along with the
            // finger. Dividing by dt gives a speed that ChangeCamera multiplies by dt again: 108
            // of 1080 pixels at sensitivity 30 shift the point by 3 units at any frame rate. Both
            // axes use the width, so a pixel counts the same in each direction.
            const glm::vec2 v = -(p - glm::vec2(mLastMousePos)) / width * mMoveSensitive / dt;
            MoveCameraFollow(v.x, v.y);
            mLastMousePos = glm::vec3(p, 0.0f);
        }
        // The speed of the last drag is kept on release and fades out in the glide below.
        if (Input::PointerUp()) {
            mAutoMove = true;
            mRefAutoMoveVelocity = 0.0f;
        }
    }
    if (mAutoMove) {
        mMoveSpeed = platform::SmoothDamp(mMoveSpeed, 0.0f, mRefAutoMoveVelocity, mDampTime, Time::DeltaTime());
        // Damping only creeps towards zero, so the glide is cut off below 0.1.
        if (mMoveSpeed < 0.1f) {
            mMoveSpeed = 0.0f;
            mAutoMove = false;
        } else {
            ChangeCamera();
        }
    }
}

void CameraMgr::MoveCameraFollow(float dx, float dy) {
    const Node* cam = mCamera->node();
    // Flattened axes keep the point at its height when a tilted camera is dragged across the
    // ground.
    const glm::vec3 right = Flat(cam->Right());
    const glm::vec3 forward = Flat(cam->Forward());
    const glm::vec3 up{0.0f, 1.0f, 0.0f};
    glm::vec3 v{0.0f};
    switch (mCtrlMode) {
        case CtrlMode::X: v = dx * right; break;
        case CtrlMode::Y: v = dy * up; break;
        case CtrlMode::Z: v = dy * forward; break;
        case CtrlMode::PlaneXZ: v = dx * right + dy * forward; break;
        case CtrlMode::PlaneXY: v = dx * right + dy * up; break;
        default: break;
    }
    mMoveSpeed = glm::length(v);
    // With no movement the old direction stays, which avoids dividing by zero.
    if (mMoveSpeed > 0.0f) mMoveDir = v / mMoveSpeed;
    ChangeCamera();
}

void CameraMgr::ChangeCamera() {
    mCameraFollow->SetPosition(mCameraFollow->Position() + mMoveDir * mMoveSpeed * Time::DeltaTime());
    // Local clamping lets the bounds turn with the point's parent, while world clamping keeps them
    // on the world axes.
    if (mIsScopeRotated) {
        mCameraFollow->SetLocalPosition(glm::clamp(mCameraFollow->LocalPosition(), mCameraLowest, mCameraHighest));
    } else {
        mCameraFollow->SetPosition(glm::clamp(mCameraFollow->Position(), mCameraLowest, mCameraHighest));
    }
}

void CameraMgr::RotationUpdate() {
    if (!CanCtrl()) return;
    const glm::vec2 p = PointerUp();
    if (Input::PointerDown()) mLastMousePos = glm::vec3(p, 0.0f);
    if (!Input::PointerHeld()) return;
    const float width = static_cast<float>(Screen::Width() > 0 ? Screen::Width() : 1);
    // A drag across the full screen width turns the camera by mRotateSensitive degrees.
    const glm::vec2 deg = (p - glm::vec2(mLastMousePos)) / width * mRotateSensitive;
    mLastMousePos = glm::vec3(p, 0.0f);
    Node* cam = mCamera->node();
    if (mCtrlMode == CtrlMode::RotationFree) {
        // Turn about the camera's own axes: pitch from vertical, yaw from horizontal drags.
        const glm::quat turn = glm::angleAxis(glm::radians(deg.x), glm::vec3(0, 1, 0)) *
                               glm::angleAxis(glm::radians(-deg.y), glm::vec3(1, 0, 0));
        cam->SetRotation(cam->Rotation() * turn);
    } else {
        // Adding 360 before the remainder keeps the angle positive after a small turn to the left:
        // 10 - 30 + 360 gives 340. Pitch stays at its stored value and roll at 0.
        const float yaw = std::fmod(cam->EulerAngles().y + deg.x + 360.0f, 360.0f);
        cam->SetEulerAngles({mCameraEuler.x, yaw, 0.0f});
    }
}

void CameraMgr::FollowUpdate(bool isDamp) {
    Node* cam = mCamera->node();
    // Uses the base distance with its factors and not mCameraDis, which is only the measured
    // distance and changes while the camera is catching up.
    const glm::vec3 target = mCameraFollow->Position() - cam->Forward() * EffectiveDis();
    const glm::vec3 pos = cam->Position();
    if (isDamp && glm::distance(pos, target) >= 0.01f) {
        cam->SetPosition(platform::SmoothDamp(pos, target, mRefFollowVelocity, mFollowDelay, Time::DeltaTime()));
    } else {
        cam->SetPosition(target);
        // Cleared so that the next damped move starts from rest and not with an old speed.
        mRefFollowVelocity = glm::vec3(0.0f);
    }
    // The interface camera shares the view unless it rides on the world camera already.
    if (mSceneUICamera && !mSceneUICamera->node()->IsChildOf(cam)) {
        mSceneUICamera->node()->SetPosition(cam->Position());
        mSceneUICamera->node()->SetRotation(cam->Rotation());
    }
    mCameraTargetPos = mCameraFollow->LocalPosition();
    mCameraDis = glm::distance(cam->Position(), mCameraFollow->Position());
    mCameraEuler = cam->EulerAngles();
}

void CameraMgr::ScaleUpdate() {
    if (mCameraStaticScale == mScaleStaticTarget) return;
    mCameraStaticScale =
        platform::SmoothDamp(mCameraStaticScale, mScaleStaticTarget, mScaleVelocity, mDelayTime, Time::DeltaTime());
    // Snapping to the target makes the equality test at the top succeed, which ends the zoom.
    if (std::abs(mCameraStaticScale - mScaleStaticTarget) < 0.01f) {
        mCameraStaticScale = mScaleStaticTarget;
        mScaleVelocity = 0.0f;
    }
    if (mOrthographic) {
        mCameraStaticOrthScale = mCameraStaticScale;
        RefreshRatio(true);
    } else {
        // No further call is needed, because FollowUpdate reads the new distance later in the same
        // frame.
        mCameraStaticDisScale = mCameraStaticScale;
    }
}

void CameraMgr::ApplyOrth(float size) {
    for (Camera* cam : {mCamera, mSceneUICamera})
        if (cam && cam->OrthographicSize() != size) cam->SetOrthographicSize(size);
}

void CameraMgr::ApplyFov(float fov) {
    for (Camera* cam : {mCamera, mSceneUICamera})
        if (cam && cam->FieldOfView() != fov) cam->SetFieldOfView(fov);
}

void CameraMgr::RefreshRatio(bool force) {
    const float width = static_cast<float>(Screen::Width() > 0 ? Screen::Width() : 1);
    const float ratio = static_cast<float>(Screen::Height()) / width;
    // Callers that changed a base value or factor pass force, since the screen ratio alone would
    // not show that anything is different.
    if (ratio == mLastRatio && !force) return;
    mLastRatio = ratio;
    const bool widen = mIsFixedWidth && ratio > mStandardRatio;
    if (mOrthographic) {
        float size = mCameraBaseOrth * mCameraStaticOrthScale * mCameraOrthScale;
        // Ratio is height over width, so a taller screen needs a larger size to keep its width.
        // Size 6 at standard ratio 1.5 becomes 8 at ratio 2, and the half width is 4 in both
        // cases.
        if (widen) size = size * ratio / mStandardRatio;
        ApplyOrth(size);
    } else {
        float fov = mCameraBaseFov;
        // The tangent of the half angle is scaled, not the angle itself: 60 degrees at standard
        // ratio 1.5 becomes about 75 at ratio 2.
        if (widen)
            fov = glm::degrees(2.0f * std::atan(ratio / mStandardRatio * std::tan(glm::radians(mCameraBaseFov) / 2.0f)));
        ApplyFov(fov);
    }
}

void CameraMgr::LookCamera(Node& obj) const {
    if (mCamera) platform::Billboard::Face(obj, *mCamera);
}

void CameraMgr::SetBackGround(const std::string& texturePath) {
    // An empty path leaves the present background as it is.
    if (texturePath.empty() || !mCamera) return;
    mBackGround = texturePath;
    mCamera->SetClearFlags(platform::CameraClearFlags::Depth);
    mCamera->SetBackgroundTexture(texturePath);
}

void CameraMgr::SetBackGroundColor(const glm::vec4& color) {
    // Remembered even without a camera, so that Init can apply it later.
    mBackGroundColor = color;
    if (!mCamera) return;
    mCamera->SetBackgroundColor(color);
    if (mBackGround.empty()) mCamera->SetClearFlags(platform::CameraClearFlags::SolidColor);
}

void CameraMgr::ResetPos() {
    platform::Log::Info("CamraMgr ResetPos");
    // Only the follow point jumps back to where Init found it, and FollowUpdate then brings the
    // camera along.
    if (mCameraFollow) mCameraFollow->SetLocalPosition(CameraBornPos);
}

void CameraMgr::ChangePos(const glm::vec3& pos, bool isLocal) {
    platform::Log::Info("CamraMgr ChangePos");
    // The bounds are not applied here. The next drag or glide clamps the point.
    if (!mCameraFollow) return;
    if (isLocal) {
        mCameraFollow->SetLocalPosition(pos);
    } else {
        mCameraFollow->SetPosition(pos);
    }
}

// The base stays unchanged, so the next recalculation in RefreshRatio replaces this size.
void CameraMgr::ResetOrth(float size) { ApplyOrth(size); }

// The size is shown as given at first. Zoom factors and widening come in again with the next
// recalculation.
void CameraMgr::ResetBaseOrth(float size) {
    mCameraBaseOrth = size;
    ApplyOrth(size);
}

// Like ResetOrth, this lasts until RefreshRatio next recalculates the field of view.
void CameraMgr::ResetFov(float fov) { ApplyFov(fov); }

// The factor replaces the earlier one and does not build on it, so 2 followed by 3 gives 3. The
// static factor still multiplies it.
void CameraMgr::ScaleScene(float multi) {
    mCameraScale = multi;
    if (mOrthographic) {
        mCameraOrthScale = multi;
        RefreshRatio(true);
    } else {
        mCameraDisScale = multi;
    }
}

void CameraMgr::ScaleByOrth(float multi) {
    mCameraOrthScale = multi;
    RefreshRatio(true);
}

// Needs no refresh, because the distance is worked out anew on each frame.
void CameraMgr::ScaleByDis(float multi) { mCameraDisScale = multi; }

void CameraMgr::ScaleStaticScene(float multi) {
    // The smooth zoom aims here too, or it would pull the factor back.
    mCameraStaticScale = mScaleStaticTarget = multi;
    if (mOrthographic) {
        mCameraStaticOrthScale = multi;
        RefreshRatio(true);
    } else {
        mCameraStaticDisScale = multi;
    }
}

void CameraMgr::ScaleStaticByOrth(float multi) {
    mCameraStaticOrthScale = multi;
    RefreshRatio(true);
}

void CameraMgr::ScaleStaticByDis(float multi) { mCameraStaticDisScale = multi; }

void CameraMgr::ScaleStaticSceneByDelay(float multi, float delayTime) {
    // Only the target is set here, and ScaleUpdate moves the factor there over the next frames.
    // The follow damping takes the same delay and keeps it afterwards.
    mScaleStaticTarget = multi;
    mDelayTime = delayTime;
    mFollowDelay = delayTime;
}

// The zoom factors still apply, so 12 with a static factor of 2 puts the camera 24 away.
void CameraMgr::ForceSetDis(float dis) { mCameraDis = mCameraBornDis = mCameraBaseDis = dis; }

void CameraMgr::SetCameraFollow(Node* follow) {
    // Null is ignored, so this call cannot leave the camera without a point. ResetFollow goes back
    // to the one Init recorded.
    if (follow) mCameraFollow = follow;
}

void CameraMgr::ResetFollow() {
    if (mBornedCameraFollow) mCameraFollow = mBornedCameraFollow;
}

platform::TweenPtr CameraMgr::Shake(float secs, float strength) {
    if (!mCameraFollow) return nullptr;
    // The point is shaken and not the camera, whose position FollowUpdate rewrites each frame.
    // Callers must expect null when there is no point yet.
    return platform::tween::ShakePosition(*mCameraFollow, secs, glm::vec3(strength), 10, 90.0f, true);
}

glm::vec3 CameraMgr::PosOfDis(float dis) const {
    if (!mCamera) return glm::vec3(0.0f);
    return mCamera->node()->Position() + mCamera->node()->Forward() * dis;
}

glm::vec3 CameraMgr::ScreenToWorldPoint(float x, float y) const {
    if (!mCamera) return glm::vec3(0.0f);
    // The depth is the base distance without the zoom factors.
    return mCamera->ScreenToWorldPoint({x, y, mCameraBaseDis});
}

void CameraMgr::Read(platform::FieldReader& r) {
    // The names must stay in the order of the CtrlMode values, because the result is cast straight
    // to the enum.
    mCtrlMode = static_cast<CtrlMode>(r.ReadChoice(
        "mCtrlMode", {"None", "PlaneXZ", "X", "Y", "Z", "RotationFree", "RotationY", "PlaneXY"}, 0));
    mIsFixedWidth = r.ReadBool("mIsFixedWidth", mIsFixedWidth);
    r.ReadComponentRef<Camera>("mSceneUICamera", mSceneUICamera);
    r.ReadComponentRef<Camera>("mCamera", mCamera);
    r.ReadNodeRef("mCameraFollow", mCameraFollow);
    mOrthographic = r.ReadBool("mOrthographic", mOrthographic);
    mOrthographicSize = r.ReadFloat("mOrthographicSize", mOrthographicSize);
    mFieldOfView = r.ReadFloat("mFieldOfView", mFieldOfView);
    mCameraTargetPos = r.ReadVec3("mCameraTargetPos", mCameraTargetPos);
    mCameraDis = r.ReadFloat("mCameraDis", mCameraDis);
    mCameraEuler = r.ReadVec3("mCameraEuler", mCameraEuler);
    mIsScopeRotated = r.ReadBool("mIsScopeRotated", mIsScopeRotated);
    // The two bounds are stored under keys without the leading m, unlike the other fields.
    mCameraHighest = r.ReadVec3("CameraHighest", mCameraHighest);
    mCameraLowest = r.ReadVec3("CameraLowest", mCameraLowest);
    mMoveSensitive = r.ReadFloat("mMoveSensitive", mMoveSensitive);
    mRotateSensitive = r.ReadFloat("mRotateSensitive", mRotateSensitive);
    mDampTime = r.ReadFloat("mDampTime", mDampTime);
    mFollowDelay = r.ReadFloat("mFollowDelay", mFollowDelay);
    mBackGround = r.ReadString("mBackGround", mBackGround);
    mBackGroundColor = r.ReadColor("mBackGroundColor", mBackGroundColor);
    mStandardRatio = r.ReadFloat("mStandardRatio", mStandardRatio);
}

void RegisterCameraMgrComponent() {
    platform::ComponentRegistry::Instance().Register<CameraMgr>("CameraMgr",
                                                                [](CameraMgr& c, platform::FieldReader& r) { c.Read(r); });
}
