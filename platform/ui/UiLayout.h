#pragma once
// The layout pass of the whole interface for one screen size. It finds the root canvases of
// a scene, lays out every active node below them (RectTransform.h), stores each rect on its
// RectTransform and lists the visible graphics in drawing order: canvases by sort order
// (then scene order), and inside a canvas depth-first in child order, so later siblings
// are drawn over earlier ones. Nodes under a canvas without a RectTransform take their
// parent's rect, moved by their local position.
//
// Run it again whenever the tree, the transforms or the screen changed; it is cheap
// (see bench/platform/UiBench.cpp). The element list stays valid until the next Run and
// refers to nodes and components that live in the scene.

#include "platform/ui/RectTransform.h"
#include "platform/ui/UiGeometry.h"

#include <cstdint>
#include <vector>

namespace platform {

class Canvas;
class Graphic;
class Node;
class Scene;

struct UiElement {
    Node* node = nullptr;
    Graphic* graphic = nullptr;
    UiRect rect;          // the graphic's own rect, relative to its pivot (canvas units)
    UiAffine toScreen;    // rect space -> screen pixels
    UiAffine fromScreen;  // screen pixels -> rect space (valid when invertible)
    bool invertible = false;
    UiRect clip;          // screen pixels
    bool clipped = false;  // false: the whole screen
    float groupAlpha = 1.0f;
    bool blocksRaycasts = true;
    float canvasScale = 1.0f;  // screen pixels per canvas unit
};

class UiLayout {
public:
    void Run(Scene& scene, glm::vec2 screen);

    // Back to front.
    const std::vector<UiElement>& Elements() const { return mElements; }
    // Root and sorting canvases in drawing order.
    const std::vector<Canvas*>& Canvases() const { return mCanvasOrder; }
    glm::vec2 ScreenSize() const { return mScreen; }
    uint64_t Pass() const { return mPass; }

    // Topmost element under `point` that is a raycast target and not blocked by a group or
    // clipped away; null when none.
    const UiElement* Pick(glm::vec2 point) const;
    // Every such element under `point`, topmost first (`out` is cleared first).
    void PickAll(glm::vec2 point, std::vector<const UiElement*>& out) const;

private:
    struct Group {
        int sortOrder;
        int seq;
        Canvas* canvas;
        std::vector<UiElement> elements;
    };
    struct Frame {
        UiRect rect;
        UiAffine toScreen;
        UiRect clip;
        bool clipped;
        float alpha;
        bool blocks;
        float scale;
        int group;
    };

    void Begin(glm::vec2 screen);
    void LayoutRootCanvas(Canvas& canvas);
    void Walk(Node& node, const Frame& parent, bool isCanvasRoot);
    int NewGroup(Canvas* canvas);
    void Finish();

    struct Root {
        Canvas* canvas;
        std::vector<int> path;  // sibling indices from the scene root: the walk order
    };
    std::vector<Root> mRoots;

    glm::vec2 mScreen{0.0f};
    uint64_t mPass = 0;
    std::vector<Group> mGroups;
    size_t mUsedGroups = 0;
    std::vector<UiElement> mElements;
    std::vector<Canvas*> mCanvasOrder;
    std::vector<size_t> mOrder;
    UiParts mScratch;
};

}  // namespace platform
