// The debug menu's drawing and its triangle overlay.
#include <algorithm>
#include <cstdint>
#include <set>

#include <fmt/format.h>

#include "framework/DebugMgr.h"
#include "framework/DynamicFrameMgr.h"
#include "framework/Util.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshCounts.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

platform::DebugRect DebugMgr::ButtonRect(int xIndex, int yIndex) const {
    // With the default settings button (2, 1) starts at x = 40 + 2 * 200 = 440, y = 70.
    return {initPosX + xIndex * width, initPosY + yIndex * height, width, height};
}

int DebugMgr::Columns() const {
    if (width <= 0.0f) return 1;
    // A 1080 pixel screen gives (1080 - 40) / 200 = 5.2, so 5 columns. The minimum of 1 also keeps
    // OnGUI from dividing by zero on a narrow screen.
    return std::max(1, static_cast<int>((platform::Screen::Width() - initPosX) / width));
}

void DebugMgr::AddButton(platform::DebugGui& gui, const std::function<void()>& btnCallFun, const std::string& btnName,
                         int xIndex, int yIndex) {
    // An entry without an action still gets its button; pressing it does nothing.
    if (gui.Button(ButtonRect(xIndex, yIndex), btnName) && btnCallFun) btnCallFun();
}

std::string DebugMgr::StatusText() const {
    std::string text = fmt::format("FPS:{0:.1f}", fps);
    // The providers run each time the text is built, which is once per drawn frame, so they should
    // be cheap.
    for (const auto& line : sForever) {
        text += "  ";
        text += line();
    }
    if (DynamicFrameMgr::IsEnabled()) {
        text += '\n';
        text += DynamicFrameMgr::Instance()->DebugTxt();
    }
    return text;
}

void DebugMgr::OnGUI(platform::DebugGui& gui) {
    if (!sIsDebug || mIsHiden) return;
    DrawLabels(gui);
    const int columns = Columns();
    const platform::DebugRect status = ButtonRect(0, 0);
    gui.TextBox({status.x, status.y, status.width * columns, status.height}, StatusText());

    int index = 0;
    auto next = [&](const std::function<void()>& action, const std::string& name) {
        // Row 0 belongs to the status box, hence the 1 +. With 5 columns index 7 lands in column
        // 2, row 2.
        AddButton(gui, action, name, index % columns, 1 + index / columns);
        ++index;
    };
    // The toggle comes before the isOpen test, so it stays available while the grid is closed. A
    // press takes effect in the same frame, because the test reads the new value.
    next([this] { isOpen = !isOpen; }, isOpen ? "Close" : "Menu");
    if (!isOpen) return;
    next([this] { SetShowTriangleNum(!_IsShowTriangleNum); }, _IsShowTriangleNum ? "Triangles: on" : "Triangles: off");
    next([this] { _IsShowVertex = !_IsShowVertex; }, _IsShowVertex ? "Count: vertices" : "Count: triangles");
    // By index: an action may register further entries.
    for (size_t i = 0; i < sMenus.size(); ++i) {
        // A copy: the action may add entries, which can move the vector's storage, or call Reset,
        // which destroys them while this one is still running.
        const Menu menu = sMenus[i];
        next(menu.action, menu.name);
    }
}

void DebugMgr::DrawLabels(platform::DebugGui& gui) const {
    if (!_IsShowTriangleNum || mLabels.empty()) return;
    const platform::Camera* camera = platform::Camera::Main();
    if (!camera) return;
    for (const auto& [node, label] : mLabels) {
        const glm::vec3 p = camera->WorldToScreenPoint(label.position);
        if (p.z <= 0.0f) continue;  // behind the camera
        gui.Label({p.x, p.y}, label.text, label.fontSize, label.color);
    }
}

void DebugMgr::SetShowTriangleNum(bool on) {
    _IsShowTriangleNum = on;
    if (!on) ClearTriangleLabels();
    // The negative time makes the one-second test in Update pass on its next run.
    mLastTriangleTime = -1.0;  // count at once when switched on
    mAnnounceTriangles = on;
}

void DebugMgr::SetTriangleLabel(const platform::Node& trans, int triangleCount, int vertexCount) {
    // The node's address serves only as a key. Drawing uses the position stored below, so the
    // label of a moving object stays behind until the next count.
    TriangleLabel& label = mLabels[&trans];
    label.text = Util::ShortStr(_IsShowVertex ? vertexCount : triangleCount);
    // Integer division adds one unit per full thousand: 2500 triangles give 30 + 2 = 32. Size and
    // colour follow the triangle count even when the text shows vertices.
    label.fontSize = mBaseFontSize + static_cast<float>(triangleCount / 1000);
    // The limit itself counts as big: with the default 2000, 1999 keeps the default colour and
    // 2000 does not.
    label.color = triangleCount < mBigThan ? mDefaultColor : mBigThanColor;
    label.position = trans.Position();
}

void DebugMgr::ClearTriangleLabels() { mLabels.clear(); }

void DebugMgr::ShowTriangles() {
    // Set before the scene test, so that without a scene the next try comes a second later and not
    // on every frame.
    mLastTriangleTime = platform::Time::UnscaledTime();
    platform::Scene* scene = platform::Scene::Current();
    if (!scene) return;
    std::set<const platform::Node*> seen;
    int64_t triangles = 0;
    for (const platform::MeshRenderer* mesh : scene->FindComponents<platform::MeshRenderer>()) {
        if (!mesh->Visible() || !mesh->IsActiveAndEnabled()) continue;
        const platform::MeshCounts counts = platform::CountMesh(mesh->Shape());
        // Such a mesh never enters `seen`, so a label left from an earlier count is removed at the
        // end unless another mesh of the same node was counted.
        if (counts.indices <= 0) {
            platform::Log::Warning("ShowTriangles no mesh:" + mesh->node()->Name());
            continue;
        }
        // Three indices make one triangle.
        SetTriangleLabel(*mesh->node(), counts.indices / 3, counts.vertices);
        seen.insert(mesh->node());
        triangles += counts.indices / 3;
    }
    if (mAnnounceTriangles) {  // the first count after the overlay is switched on
        platform::Log::Info(fmt::format("ShowTriangles: {0} meshes, {1} triangles", seen.size(), triangles));
        mAnnounceTriangles = false;
    }
    // Objects hidden since the last count lose their labels.
    std::erase_if(mLabels, [&](const auto& entry) { return !seen.contains(entry.first); });
}
