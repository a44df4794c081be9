#pragma once
// Routes the primary pointer to the interface. Put one on a node of the scene; each frame
// (its Update) it lays the interface out for the current Screen size, hit-tests the pointer
// front to back (UiLayout::Pick: canvases by sort order, later siblings on top; inactive
// nodes, disabled graphics, non-raycast targets, clipped parts and groups that do not block
// raycasts are passed through) and delivers, bubbling up from the topmost target to the
// nearest node that handles each event (PointerEvents.h):
//   pointer down -> the nearest down handler takes the press, and the nearest click
//     handler becomes the click target;
//   moves while held past DragThreshold() pixels -> the nearest drag handler gets
//     BeginDrag/Drag, and the press gets PointerUp and loses its click;
//   release -> PointerUp to the pressed node, then PointerClick to the click target when
//     released over it;
//   enter / exit while the pointer is down (touch has no hover).
// A non-interactable widget still blocks what lies below it; it just ignores the events.
//
// While enabled it is Current() and answers Input::IsPointerOverUi().

#include "platform/scene/Component.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiLayout.h"

#include <string_view>
#include <vector>

namespace platform {

class UiEventSystem : public Component {
public:
    ~UiEventSystem() override;
    static UiEventSystem* Current();

    float DragThreshold() const { return mDragThreshold; }
    void SetDragThreshold(float pixels) { mDragThreshold = pixels; }
    // Two taps on the same node within this many seconds (unscaled) make a double tap.
    float DoubleClickTime() const { return mDoubleClickTime; }
    void SetDoubleClickTime(float seconds) { mDoubleClickTime = seconds; }

    // One round of event handling from the current Input state (Update calls it).
    void Process();

    // ---- Queries (each brings the layout up to date first) --------------------------------
    bool IsPointerOverUI();
    bool IsPointerOverUI(glm::vec2 screenPoint);
    // Topmost raycast target under the point, or null; PickAll lists every one, topmost
    // first (for checks such as the layer of what is under the pointer).
    Node* Pick(glm::vec2 screenPoint);
    void PickAll(glm::vec2 screenPoint, std::vector<Node*>& out);
    // The layout of the latest pass, shared with the renderer; Relayout brings it up to
    // date for the current Screen size (cheap when nothing changed).
    const UiLayout& Layout() const { return mLayout; }
    void Relayout();
    const PointerEventData& Pointer() const { return mData; }

    // ---- Tapping widgets by name (tests, the game harness) -------------------------------
    // `name` is a node name or the end of a node path ("Win_Shop/BtnClose"); among active
    // matches under canvases the topmost wins. FindWidget: quiet, null when none.
    [[nodiscard]] Node* FindWidget(std::string_view name);
    // The screen point a player would tap for the widget: the centre of its rect, checked
    // to reach it (nothing else on top). Logs a warning and returns false otherwise.
    bool TapPoint(std::string_view name, glm::vec2& out);
    // Taps the widget through Input and this event system right now: a down frame, then an
    // up frame (each Input::BeginFrame + feed + Process). For use between frames, not
    // inside one; with an App running, step it instead (HeadlessBackend::Tap(TapPoint)).
    bool Tap(std::string_view name);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // Relayout for the event system's own queries: touchless canvases left out.
    void RelayoutForPicking();
    void Run();
    void Press(Node* hit);
    void HoldMove(Node* hit);
    void Release(Node* hit);
    void SetHover(Node* hit);

    UiLayout mLayout;
    PointerEventData mData;
    Node* mDragCandidate = nullptr;
    Node* mClickTarget = nullptr;
    Node* mLastClickNode = nullptr;
    bool mPressActive = false;
    glm::vec2 mLastDragPos{0.0f};
    std::vector<Node*> mHover, mNextHover;
    float mDragThreshold = 10.0f;
    float mDoubleClickTime = 0.3f;
};

}  // namespace platform
