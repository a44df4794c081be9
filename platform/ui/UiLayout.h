#pragma once
// The layout pass of the whole interface for one screen size. It finds the root canvases of
// a scene, lays out every active node below them (RectTransform.h), stores each rect on its
// RectTransform and lists the visible graphics in drawing order: canvases by sort order
// (then scene order), and inside a canvas depth-first in child order, so later siblings
// are drawn over earlier ones. Nodes under a canvas without a RectTransform take their
// parent's rect, moved by their local position.
//
// Run it every frame: a root canvas is laid out again only when something below it changed
// (its nodes' transforms, activation, children, components, or the settings of its rects,
// groups and canvases; see Node's change tracking) or the screen size did; the others keep
// their results. The element list stays valid until the next Run and refers to nodes and
// components that live in the scene. Picking and drawing share one layout (the event
// system's, UiEventSystem::Layout()).

#include "platform/ui/RectTransform.h"
#include "platform/ui/UiGeometry.h"

#include <cstdint>
#include <functional>
#include <string>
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
    UiAffine fromScreen;  // screen pixels -> rect space (valid when invertible; raycast targets only)
    bool invertible = false;
    UiRect clip;          // screen pixels
    bool clipped = false;  // false: the whole screen
    float groupAlpha = 1.0f;
    bool blocksRaycasts = true;
    float canvasScale = 1.0f;  // screen pixels per canvas unit
};

class UiLayout {
public:
    // `picking`: a pass only for finding touch targets, which drops touchless root canvases
    // (Canvas::Touchless) from the result; the next full pass lays them out again.
    void Run(Scene& scene, glm::vec2 screen, bool picking = false);
    // Forgets every kept result: the next Run lays everything out.
    void Invalidate();

    // Back to front.
    const std::vector<UiElement>& Elements() const;
    // Root and sorting canvases in drawing order.
    const std::vector<Canvas*>& Canvases() const { return mCanvasOrder; }
    glm::vec2 ScreenSize() const { return mScreen; }
    uint64_t Pass() const { return mPass; }
    // Root canvases laid out again by the last Run (0 when nothing had changed).
    int LastRelaidCanvases() const { return mLastRelaid; }
    // Whether the rect on `rt` is one this layout's current result reached (an active
    // node under a root canvas).
    bool Covers(const RectTransform& rt) const;

    // Topmost element under `point` that is a raycast target and not blocked by a group or
    // clipped away; null when none.
    const UiElement* Pick(glm::vec2 point) const;
    // Every such element under `point`, topmost first (`out` is cleared first).
    void PickAll(glm::vec2 point, std::vector<const UiElement*>& out) const;

    // When set, every Run is compared with a layout made from scratch and any difference is
    // reported here (the tests set it, so every interface test checks the kept results).
    static void SetSelfCheck(std::function<void(const std::string&)> report);

private:
    struct Group {
        int sortOrder = 0;
        Canvas* canvas = nullptr;
        std::vector<UiElement> elements;
    };
    struct Root {
        Canvas* canvas = nullptr;
        std::vector<int> path;     // sibling indices from the scene root: the walk order
        bool laidOut = false;
        uint64_t epoch = 0;        // change epoch of its last layout
        uint64_t pass = 0;         // pass of its last layout
        std::vector<Group> groups; // its own group first, then nested sorting canvases
        size_t usedGroups = 0;
    };
    struct Frame {
        UiRect rect;
        UiAffine toScreen;
        UiRect clip;
        bool clipped;
        float alpha;
        bool blocks;
        float scale;
        size_t group;
    };

    void FindRoots(Scene& scene);
    void LayoutRootCanvas(Root& root);
    float ScaleCanvas(Canvas& canvas) const;  // sets its scale and size for this screen
    void Walk(Node& node, const Frame& parent, bool isCanvasRoot, Root& root);
    size_t NewGroup(Root& root, Canvas* canvas);
    void OrderGroups();
    void SelfCheck(Scene& scene) const;

    std::vector<Root> mRoots;  // in scene order
    std::vector<Root> mOldRoots;
    const Scene* mScene = nullptr;
    uint64_t mStructureVersion = 0;
    uint64_t mCanvasVersion = 0;
    bool mRootsKnown = false;
    bool mDryRun = false;  // the self check's layout: writes nothing to the scene
    bool mPicking = false;  // of the last Run

    glm::vec2 mScreen{0.0f};
    uint64_t mPass = 0;
    int mLastRelaid = 0;
    std::vector<const Group*> mGroupOrder;  // drawing order
    std::vector<Canvas*> mCanvasOrder;
    mutable std::vector<UiElement> mElements;
    mutable bool mElementsStale = true;
    UiParts mScratch;
};

}  // namespace platform
