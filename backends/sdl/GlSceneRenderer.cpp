#include "backends/sdl/GlSceneRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "backends/sdl/SdlWindow.h"
#include "platform/assets/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

namespace sdl {
namespace {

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

std::string PictureFile(const std::string& resourcePath) {
    if (resourcePath.empty()) return {};
    return platform::Resources::FindFile(resourcePath, ".png,.jpg,").value_or(std::string());
}

glm::vec4 ToVec4(const platform::UiRect& r) { return {r.min.x, r.min.y, r.Width(), r.Height()}; }

}  // namespace

bool GlSceneRenderer::Init(const FontSetup& fonts) { return mWorld.Init() && mUi.Init(fonts); }

void GlSceneRenderer::Draw(platform::Scene& scene) {
    int w = 0, h = 0;
    mWindow.DrawableSize(w, h);
    if (w <= 0 || h <= 0) return;
    glViewport(0, 0, w, h);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    mDrawCalls = 0;
    DrawWorld(scene, w, h);
    DrawInterface(scene, w, h);
}

void GlSceneRenderer::DrawWorld(platform::Scene& scene, int w, int h) {
    std::vector<platform::Camera*> cams;
    for (platform::Camera* c : platform::Camera::AllCameras())
        if (c->IsActiveAndEnabled()) cams.push_back(c);
    std::stable_sort(cams.begin(), cams.end(), [](auto* a, auto* b) { return a->Depth() < b->Depth(); });
    if (cams.empty()) return;
    const std::vector<platform::MeshRenderer*> meshes = scene.FindComponents<platform::MeshRenderer>();
    const glm::vec2 size(static_cast<float>(w), static_cast<float>(h));
    for (platform::Camera* cam : cams) {
        if (cam->ClearFlags() == platform::CameraClearFlags::SolidColor) {
            const glm::vec4& bg = cam->BackgroundColor();
            glClearColor(bg.r, bg.g, bg.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            const std::string file = PictureFile(cam->BackgroundTexture());
            if (!file.empty()) {
                std::vector<UiElement> bgQuad(1);
                bgQuad[0].quad.rect = {0, 0, size.x, size.y};
                bgQuad[0].quad.sprite = file;
                mUi.Draw(bgQuad, w, h);
                mDrawCalls += mUi.LastDrawCalls();
            }
        } else if (cam->ClearFlags() == platform::CameraClearFlags::Depth) {
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        mFrame.view = cam->ViewMatrix();
        mFrame.proj = cam->ProjectionMatrix(size);
        mFrame.meshes.clear();
        for (platform::MeshRenderer* m : meshes) {
            if (!m->Visible() || !m->IsActiveAndEnabled()) continue;
            const platform::Node* n = m->node();
            if ((cam->CullingMask() & (1 << n->Layer())) == 0) continue;
            MeshDraw d;
            d.kind = KindOf(m->Shape());
            d.model = glm::scale(glm::translate(n->WorldMatrix(), m->Center()), m->Size());
            d.color = m->Color();
            d.dissolve = m->GetFloat("_DisappearOffset", -2.0f);
            mFrame.meshes.push_back(d);
        }
        mWorld.Draw(mFrame);
        mDrawCalls += mWorld.LastDrawCalls();
    }
}

void GlSceneRenderer::DrawInterface(platform::Scene& scene, int w, int h) {
    mLayout.Run(scene, {static_cast<float>(w), static_cast<float>(h)});
    platform::BuildUiDrawList(mLayout, mItems);
    mUiElements.clear();
    for (const platform::UiDrawItem& it : mItems) {
        UiElement e;
        const glm::vec4 clip = it.clipped ? ToVec4(it.clip) : glm::vec4(0.0f);
        if (it.kind == platform::UiDrawItem::Kind::Text) {
            e.isText = true;
            e.text.rect = ToVec4(it.rect);
            e.text.color = it.color;
            e.text.text = it.text;
            e.text.fontSize = it.fontSize;
            const int a = static_cast<int>(it.align);
            e.text.alignH = a % 3;
            e.text.alignV = a / 3;
            e.text.clip = clip;
        } else {
            e.quad.rect = ToVec4(it.rect);
            e.quad.color = it.color;
            e.quad.cornerRadius = it.cornerRadius;
            e.quad.sprite = PictureFile(it.sprite);
            e.quad.clip = clip;
            e.quad.fillAmount = it.fillAmount;
            e.quad.fill = it.fillAmount >= 1.0f ? FillMethod::None
                          : it.fillMethod == platform::FillMethod::Horizontal ? FillMethod::Horizontal
                          : it.fillMethod == platform::FillMethod::Vertical   ? FillMethod::Vertical
                                                                              : FillMethod::Radial;
            if (it.rotation != 0.0f) {
                e.quad.hasCorners = true;
                for (int i = 0; i < 4; ++i) e.quad.corners[i] = it.corners[static_cast<size_t>(i)];
            }
        }
        mUiElements.push_back(std::move(e));
    }
    for (const OverlaySource& o : mOverlays) o(mUiElements, w, h);
    mUi.Draw(mUiElements, w, h);
    mDrawCalls += mUi.LastDrawCalls();
}

}  // namespace sdl
