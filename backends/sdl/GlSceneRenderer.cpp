/*
 * Draws one frame in a fixed order: the world camera by camera, then the interface, then models
 * shown on the interface, then overlays. Draw opens the frame slot and the timer, clears the
 * window if the first camera will not, and hands over to DrawWorld and DrawInterface. The two
 * halves share state: DrawWorld sets aside the interface models that DrawInterfaceModels places
 * later, and DrawInterface builds mItems before the world labels are placed against it. The
 * element, mesh and camera lists are members refilled on use. The draw call total is reset in Draw
 * and added to after each renderer call.
 */
#include "backends/sdl/GlSceneRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "backends/sdl/SdlWindow.h"
#include "platform/assets/Resources.h"
#include "platform/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshCounts.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/WorldLabel.h"
#include "platform/render/WorldLabelPlacement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/Input.h"

namespace sdl {
namespace {

// Has no default case; a value outside the listed shapes falls through to the final return and is
// drawn as a box.
PrimitiveKind KindOf(platform::PrimitiveShape s) {
    switch (s) {
        case platform::PrimitiveShape::Box: return PrimitiveKind::Box;
        case platform::PrimitiveShape::Sphere: return PrimitiveKind::Sphere;
        case platform::PrimitiveShape::Cylinder: return PrimitiveKind::Cylinder;
        case platform::PrimitiveShape::Capsule: return PrimitiveKind::Capsule;
        case platform::PrimitiveShape::Cone: return PrimitiveKind::Cone;
        case platform::PrimitiveShape::Plane: return PrimitiveKind::Plane;
    }
    return PrimitiveKind::Box;
}

// An empty path and a picture that cannot be found both give an empty string, so callers need only
// one test.
std::string PictureFile(const std::string& resourcePath) {
    if (resourcePath.empty()) return {};
    return platform::Resources::FindFile(resourcePath, ".png,.jpg,").value_or(std::string());
}

// Packs a rect as x, y, width, height rather than as two corners: min (10, 20) and max (110, 70)
// become (10, 20, 100, 50).
glm::vec4 ToVec4(const platform::UiRect& r) { return {r.min.x, r.min.y, r.Width(), r.Height()}; }

constexpr int kInterfaceModelLayer = 5;  // the interface layer models are moved to

}  // namespace

// The mesh count query holds `this`, so it has to be dropped before the renderers it reads are
// destroyed. The timing source is cleared only if it is still this timer, which leaves a source
// installed later in place.
GlSceneRenderer::~GlSceneRenderer() {
    platform::SetMeshCountQuery({});
    if (platform::FrameTimings::Source() == &mTimer) platform::FrameTimings::SetSource(nullptr);
}

// Needs a current GL context. The world and interface renderers are required, and a failure there
// returns before anything is registered with the platform; timer queries are optional and cost
// only a warning.
bool GlSceneRenderer::Init(const FontSetup& fonts) {
    if (!mWorld.Init() || !mUi.Init(fonts)) return false;
    if (mTimer.Init()) {
        platform::FrameTimings::SetSource(&mTimer);
    } else {
        platform::Log::Warning("No GL timer queries: the frame-rate governor gets no timings");
    }
    platform::SetMeshCountQuery([this](platform::PrimitiveShape shape) {
        const PrimitiveKind kind = KindOf(shape);
        return platform::MeshCounts{mWorld.IndexCount(kind), mWorld.VertexCount(kind)};
    });
    return true;
}

// Relies on DrawInterface having rebuilt mItems and emptied mUiElements. Labels are appended ahead
// of the interface's own elements, which therefore cover them.
void GlSceneRenderer::AddWorldLabels(int w, int h) {
    if (platform::WorldLabel::All().empty()) return;
    const glm::vec2 size(static_cast<float>(w), static_cast<float>(h));
    for (platform::PlacedWorldLabel& l : platform::PlaceWorldLabels(size, mItems)) {
        UiElement e;
        e.isText = true;
        e.text.text = std::move(l.text);
        e.text.fontSize = l.fontSize;
        e.text.color = l.color;
        e.text.outline = true;
        e.text.wrap = false;
        e.text.rect = {l.box.min.x, l.box.min.y, l.box.Width(), l.box.Height()};
        mUiElements.push_back(std::move(e));
    }
}

void GlSceneRenderer::Draw(platform::Scene& scene) {
    int w = 0, h = 0;
    mWindow.DrawableSize(w, h);
    // Leaves before the frame slot and timer are begun, so a window without area cannot leave
    // either of them open.
    if (w <= 0 || h <= 0) return;
    const int slot = mFrames.BeginFrame();  // waits for the slot's last frame; not part of this one's time
    mWorld.BeginFrame(slot);
    mUi.BeginFrame(slot);
    mTimer.Begin();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, w, h);
    mDrawCalls = 0;
    mCams.clear();
    for (platform::Camera* c : platform::Camera::AllCameras())
        if (c->IsActiveAndEnabled()) mCams.push_back(c);
    // Lower depth draws first. The sort is stable so that cameras of equal depth keep their order
    // from AllCameras and do not swap between frames.
    std::stable_sort(mCams.begin(), mCams.end(), [](auto* a, auto* b) { return a->Depth() < b->Depth(); });
    // The first camera's own clear covers the whole frame; only without one is it cleared here.
    if (mCams.empty() || mCams.front()->ClearFlags() != platform::CameraClearFlags::SolidColor) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    DrawWorld(scene, w, h);
    DrawInterface(scene, w, h);
    mTimer.End();
    mFrames.EndFrame();
}

// Here w and h are the size of the viewport in use, which is the scaled target's when one is
// bound, not always the window's. The picture is one interface quad stretched over that area,
// drawn after the clear so the colour remains where no picture is found.
void GlSceneRenderer::DrawCameraBackground(const platform::Camera& cam, int w, int h) {
    const glm::vec4& bg = cam.BackgroundColor();
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const std::string file = PictureFile(cam.BackgroundTexture());
    if (file.empty()) return;
    std::vector<UiElement> bgQuad(1);
    bgQuad[0].quad.rect = {0, 0, static_cast<float>(w), static_cast<float>(h)};
    bgQuad[0].quad.sprite = file;
    mUi.Draw(bgQuad, w, h);
    mDrawCalls += mUi.LastDrawCalls();
}

// Walks the sorted cameras, switching between the window and the scaled target as each one allows,
// and gathers the visible meshes afresh for each camera.
void GlSceneRenderer::DrawWorld(platform::Scene& scene, int w, int h) {
    const std::vector<platform::Camera*>& cams = mCams;
    mWorldWidth = w;
    mWorldHeight = h;
    mShadowed = false;
    if (cams.empty()) return;
    scene.FindComponents<platform::MeshRenderer>(mMeshes);
    const std::vector<platform::MeshRenderer*>& meshes = mMeshes;
    mInterfaceModels.clear();
    const glm::vec2 size(static_cast<float>(w), static_cast<float>(h));

    // The scaled target, when the render scale asks for one and the driver gives it.
    const int tw = std::max(1, static_cast<int>(std::lround(w * platform::RenderSettings::WidthScale())));
    // The floor of 1 keeps a tiny scale from asking for an empty target. A 1280 x 720 window at
    // scale 0.75 on both axes gives 960 x 540; at 1.0 neither side is smaller and no target is
    // used.
    const int th = std::max(1, static_cast<int>(std::lround(h * platform::RenderSettings::HeightScale())));
    const bool scaled = (tw < w || th < h) && mTarget.Ensure(tw, th);
    bool inTarget = false;
    const bool shadows = platform::RenderSettings::Shadows() == platform::ShadowQuality::All && !mShadowMapFailed;
    // The failure is remembered, so a driver that refuses the map is not asked again, and the
    // error not logged again, every frame.
    if (shadows && !mShadowMap.Init()) mShadowMapFailed = true;

    for (platform::Camera* cam : cams) {
        const bool wantTarget = scaled && cam->AllowDynamicResolution();
        if (wantTarget != inTarget) {
            // A camera that clears nothing draws over the picture so far, wherever it is.
            const bool keep = cam->ClearFlags() != platform::CameraClearFlags::SolidColor;
            if (wantTarget) {
                if (keep) mTarget.PullFromWindow(w, h);
                else mTarget.Bind();
            } else {
                mTarget.PushToWindow(w, h);
                // The next camera may clear nothing itself, so it must not be tested against
                // depths left in the window from before the stretch.
                glClear(GL_DEPTH_BUFFER_BIT);
            }
            inTarget = wantTarget;
        }
        const int vw = inTarget ? tw : w, vh = inTarget ? th : h;
        if (inTarget) {
            mWorldWidth = tw;
            mWorldHeight = th;
        }
        if (cam->ClearFlags() == platform::CameraClearFlags::SolidColor) {
            DrawCameraBackground(*cam, vw, vh);
        } else if (cam->ClearFlags() == platform::CameraClearFlags::Depth) {
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        mFrame.view = cam->ViewMatrix();
        // The projection gets the window's size even when drawing into the target, so rounding the
        // target's sides does not alter the framing.
        mFrame.proj = cam->ProjectionMatrix(size);
        mFrame.meshes.clear();
        for (platform::MeshRenderer* m : meshes) {
            if (!m->Visible() || !m->IsActiveAndEnabled()) continue;
            const platform::Node* n = m->node();
            // These models are withheld from every camera's world pass, whatever its culling mask,
            // but collected only during the first camera's pass; otherwise two cameras would list
            // each model twice.
            if (n->Layer() == kInterfaceModelLayer && InterfaceContainer(n)) {
                if (cam == cams.front()) mInterfaceModels.push_back(m);
                continue;
            }
            // The mask has one bit per layer: a node on layer 3 is drawn only if bit value 8 is
            // set.
            if ((cam->CullingMask() & (1 << n->Layer())) == 0) continue;
            MeshDraw d;
            d.kind = KindOf(m->Shape());
            // Read right to left: the primitive is scaled to its size, moved to its centre in the
            // node's space, then placed by the node's world matrix.
            d.model = glm::scale(glm::translate(n->WorldMatrix(), m->Center()), m->Size());
            d.color = m->Color();
            d.dissolve = m->GetFloat("_DisappearOffset", -2.0f);
            d.source = m;
            mFrame.meshes.push_back(d);
        }
        // mFrame is reused for each camera, so the map must be reset or a later camera would be
        // shaded with an earlier one's shadows.
        mFrame.shadowMap = 0;
        // The game camera only: each map costs a pass, and a software rasteriser a full stop.
        if (shadows && !mShadowMapFailed && cam == platform::Camera::Main() && !mFrame.meshes.empty()) {
            mShadowMap.Render(mWorld, mFrame);
            // The shadow pass binds its own framebuffers and sets the viewport to the map's size,
            // so both are restored before the meshes are drawn.
            if (inTarget) mTarget.Bind();
            else glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glViewport(0, 0, vw, vh);
            mShadowed = mShadowed || mFrame.shadowMap != 0;
        }
        mWorld.Draw(mFrame);
        mDrawCalls += mWorld.LastDrawCalls();
    }
    // When the last camera drew into the target, its picture still has to reach the window, which
    // must be bound for the interface to draw at full size.
    if (inTarget) mTarget.PushToWindow(w, h);
}

// The event system's layout when it serves this scene at this size (picking and drawing
// then share one pass); otherwise the renderer's own.
const platform::UiLayout& GlSceneRenderer::InterfaceLayout(platform::Scene& scene, int w, int h) {
    const glm::vec2 size(static_cast<float>(w), static_cast<float>(h));
    platform::UiEventSystem* events = platform::UiEventSystem::Current();
    // Scene and size must both match, since a layout made for another size would place elements
    // wrongly in this window.
    if (events && events->node()->GetScene() == &scene && platform::Screen::Width() == w &&
        platform::Screen::Height() == h) {
        events->Relayout();
        return events->Layout();
    }
    mLayout.Run(scene, size);
    return mLayout;
}

// The order of appending is the order of painting: labels, then interface items. Models follow in
// a separate pass, and overlays are kept in their own list so that they can cover those models.
void GlSceneRenderer::DrawInterface(platform::Scene& scene, int w, int h) {
    platform::BuildUiDrawList(InterfaceLayout(scene, w, h), mItems);
    mUiElements.clear();
    AddWorldLabels(w, h);
    for (const platform::UiDrawItem& it : mItems) {
        UiElement e;
        // An item that is not clipped carries an all-zero rect.
        const glm::vec4 clip = it.clipped ? ToVec4(it.clip) : glm::vec4(0.0f);
        if (it.kind == platform::UiDrawItem::Kind::Text) {
            e.isText = true;
            e.text.rect = ToVec4(it.rect);
            e.text.color = it.color;
            e.text.text = it.text;
            e.text.fontSize = it.fontSize;
            e.text.minFontSize = it.minFontSize;
            e.text.wrap = it.wrap;
            // Alignment counts across first, then down, in rows of three: value 5 gives alignH 2
            // and alignV 1.
            const int a = static_cast<int>(it.align);
            e.text.alignH = a % 3;
            e.text.alignV = a / 3;
            e.text.clip = clip;
        } else {
            e.quad.rect = ToVec4(it.rect);
            e.quad.color = it.color;
            e.quad.cornerRadius = it.cornerRadius;
            e.quad.shade = static_cast<int>(it.shade);
            e.quad.sprite = PictureFile(it.sprite);
            e.quad.clip = clip;
            e.quad.fillAmount = it.fillAmount;
            // A full amount drops the fill method altogether; a method that is neither horizontal
            // nor vertical is treated as radial.
            e.quad.fill = it.fillAmount >= 1.0f ? FillMethod::None
                          : it.fillMethod == platform::FillMethod::Horizontal ? FillMethod::Horizontal
                          : it.fillMethod == platform::FillMethod::Vertical   ? FillMethod::Vertical
                                                                              : FillMethod::Radial;
            // Only rotated quads need explicit corners; for the rest the rect says everything.
            if (it.rotation != 0.0f) {
                e.quad.hasCorners = true;
                for (int i = 0; i < 4; ++i) e.quad.corners[i] = it.corners[static_cast<size_t>(i)];
            }
        }
        mUiElements.push_back(std::move(e));
    }
    std::vector<UiElement> overlays;
    for (const OverlaySource& o : mOverlays) o(overlays, w, h);
    mUi.Draw(mUiElements, w, h);
    mDrawCalls += mUi.LastDrawCalls();
    DrawInterfaceModels(w, h);
    if (!overlays.empty()) {
        mUi.Draw(overlays, w, h);
        mDrawCalls += mUi.LastDrawCalls();
    }
}

// Starts at the parent, so a RectTransform on the node itself does not count. Gives the nearest
// ancestor that has one, or null.
const platform::Node* GlSceneRenderer::InterfaceContainer(const platform::Node* n) {
    for (const platform::Node* p = n->Parent(); p; p = p->Parent())
        if (p->GetComponent<platform::RectTransform>()) return p;
    return nullptr;
}

void GlSceneRenderer::DrawInterfaceModels(int w, int h) {
    if (mInterfaceModels.empty()) return;
    mModelFrame.meshes.clear();
    // Screen pixels, y up, the model standing in its container's rect, turned a little
    // towards the viewer so its top shows.
    mModelFrame.view = glm::mat4(1.0f);
    // One unit is one pixel here, in depth too, so the depth range has to hold models scaled up to
    // many pixels on both sides of zero.
    mModelFrame.proj = glm::ortho(0.0f, static_cast<float>(w), 0.0f, static_cast<float>(h), -4000.0f, 4000.0f);
    mModelFrame.lightDir = {-0.35f, -0.8f, -0.6f};
    mModelFrame.ambient = 0.7f;  // a product on show is well lit
    for (const platform::MeshRenderer* m : mInterfaceModels) {
        const platform::Node* n = m->node();
        const platform::Node* box = InterfaceContainer(n);
        const auto* rect = box ? box->GetComponent<platform::RectTransform>() : nullptr;
        // A container not laid out yet has no usable rect, so its model is left out of this frame.
        if (!rect || rect->LaidOutPass() == 0) continue;
        const platform::UiRect r = rect->ScreenRect();
        const float unit = std::max(r.Width(), r.Height()) * 0.6f;  // pixels per model unit
        const glm::vec2 c = r.Center();
        // Cancels the container's own world placement and leaves the model's pose relative to it,
        // because the container's position comes from its screen rect instead.
        const glm::mat4 rel = glm::inverse(box->WorldMatrix()) * n->WorldMatrix();
        // Rects measure y downwards and this projection upwards, hence the flip. For a 100 x 80
        // rect centred at y 200 in a window 720 high, unit is 60 and the model's origin lands at
        // 720 - 200 - 21 = 499.
        glm::mat4 place = glm::translate(glm::mat4(1.0f), glm::vec3(c.x, static_cast<float>(h) - c.y - unit * 0.35f, 0.0f));
        place = glm::scale(place, glm::vec3(unit));
        // Applied to the model after rel: first the container's own rotation, which rel had
        // cancelled, then the tilt about the screen's x axis.
        place = place * glm::rotate(glm::mat4(1.0f), glm::radians(18.0f), glm::vec3(1, 0, 0)) *
                glm::mat4_cast(box->LocalRotation());
        MeshDraw d;
        d.kind = KindOf(m->Shape());
        d.model = glm::scale(glm::translate(place * rel, m->Center()), m->Size());
        d.color = m->Color();
        d.dissolve = m->GetFloat("_DisappearOffset", -2.0f);
        mModelFrame.meshes.push_back(d);
    }
    if (mModelFrame.meshes.empty()) return;
    // Depths left by the world would otherwise hide parts of the models; the colour stays, so they
    // appear over the interface.
    glClear(GL_DEPTH_BUFFER_BIT);
    mWorld.Draw(mModelFrame);
    mDrawCalls += mWorld.LastDrawCalls();
}

}  // namespace sdl
