/*
 * Turns the state of one pointer into events on scene nodes. A pass lays the interface out, picks
 * the topmost node once, and then runs the press, hold and release steps in that order, passing
 * the same mData record to the handlers. The press step chooses the nodes for the down, click and
 * drag, and the later steps work from that choice until the release clears it. Lookup and tapping
 * by name reuse the same layout, and a tap feeds Input and runs two ordinary passes.
 */
#include "platform/ui/UiEventSystem.h"

#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <string>
#include <type_traits>

namespace platform {

namespace {
// Set by the system enabled last. A system clears it only while it points at itself, so disabling
// an older one leaves the newer one in charge.
UiEventSystem* sCurrent = nullptr;

// The event type an interface stands for, so triggers take only the types they have entries for.
template <class I> constexpr PointerEventType TypeOf();
template <> constexpr PointerEventType TypeOf<IPointerDownHandler>() { return PointerEventType::PointerDown; }
template <> constexpr PointerEventType TypeOf<IPointerUpHandler>() { return PointerEventType::PointerUp; }
template <> constexpr PointerEventType TypeOf<IPointerClickHandler>() { return PointerEventType::PointerClick; }
template <> constexpr PointerEventType TypeOf<IPointerEnterHandler>() { return PointerEventType::PointerEnter; }
template <> constexpr PointerEventType TypeOf<IPointerExitHandler>() { return PointerEventType::PointerExit; }
template <> constexpr PointerEventType TypeOf<IDragHandler>() { return PointerEventType::BeginDrag; }

// A disabled component does not count, so its event bubbles on to the parent. An EventTrigger is
// judged by its entries before the interface cast: one with only a PointerClick entry takes clicks
// but lets a down pass to the nodes above.
template <class I> bool Handles(Component* c) {
    if (!c->IsActiveAndEnabled()) return false;
    if (auto* t = dynamic_cast<EventTrigger*>(c)) {
        // One entry of the three is enough, because the begin, the moves and the end all go to the
        // single drag node found at the press.
        if constexpr (std::is_same_v<I, IDragHandler>)
            return t->HasEntry(PointerEventType::BeginDrag) || t->HasEntry(PointerEventType::Drag) ||
                   t->HasEntry(PointerEventType::EndDrag);
        else
            return t->HasEntry(TypeOf<I>());
    }
    return dynamic_cast<I*>(c) != nullptr;
}

template <class I> bool HasHandler(const Node* n) {
    for (size_t i = 0, count = n->ComponentCount(); i < count; ++i)
        if (Handles<I>(n->ComponentAt(i))) return true;
    return false;
}

// Calls `f` on every live handler of interface I on `n`.
template <class I, class F> void CallOn(Node* n, F&& f) {
    if (!n) return;
    // The count is read again on every step and Handles is asked just before the call, since a
    // handler may add, remove or disable components of this node.
    for (size_t i = 0; i < n->ComponentCount(); ++i) {
        Component* c = n->ComponentAt(i);
        if (!Handles<I>(c)) continue;
        if (auto* h = dynamic_cast<I*>(c)) f(*h);
    }
}

// Nearest node from `start` upwards with a live handler of I.
template <class I> Node* HandlerNode(Node* start) {
    for (Node* n = start; n; n = n->Parent())
        if (HasHandler<I>(n)) return n;
    return nullptr;
}

// A name with a slash must match whole path segments. "Shop/BtnClose" matches "UI/Shop/BtnClose"
// but not "UI/WinShop/BtnClose", where the character before the match is 'n' instead of '/'.
bool PathEndsWith(const Node& node, std::string_view name) {
    if (name.find('/') == std::string_view::npos) return node.Name() == name;
    const std::string path = node.Path();
    if (path.size() < name.size() || path.compare(path.size() - name.size(), name.size(), name) != 0) return false;
    return path.size() == name.size() || path[path.size() - name.size() - 1] == '/';
}

void FindTopmost(Node& node, std::string_view name, Node*& found) {
    // An inactive node ends the search for its whole subtree.
    if (!node.ActiveSelf()) return;
    if (PathEndsWith(node, name)) found = &node;  // later in drawing order wins
    for (const auto& child : node.Children()) FindTopmost(*child, name, found);
}
}  // namespace

UiEventSystem::~UiEventSystem() {
    if (sCurrent == this) {
        sCurrent = nullptr;
        Input::SetOverUiQuery({});
    }
}

UiEventSystem* UiEventSystem::Current() { return sCurrent; }

void UiEventSystem::OnEnable() {
    sCurrent = this;
    // The query captures no instance and goes through sCurrent, so it follows whichever system is
    // current and answers false when there is none.
    Input::SetOverUiQuery([] { return sCurrent && sCurrent->IsPointerOverUI(); });
}

void UiEventSystem::OnDisable() {
    // A press in progress ends quietly: no click for a pointer that is no longer routed.
    mPressActive = false;
    // No PointerUp, EndDrag or PointerExit is sent here. With mPressActive off, Run also ignores
    // the release that belongs to this press.
    mData.pressed = mData.dragging = nullptr;
    mDragCandidate = mClickTarget = nullptr;
    mHover.clear();
    if (sCurrent == this) {
        sCurrent = nullptr;
        Input::SetOverUiQuery({});
    }
}

void UiEventSystem::Update() { Process(); }

void UiEventSystem::Relayout() {
    if (Scene* s = node()->GetScene())
        mLayout.Run(*s, {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())});
}

// Writes the same mLayout as Relayout, so whichever ran last decides what Layout() and the picks
// see.
void UiEventSystem::RelayoutForPicking() {
    if (Scene* s = node()->GetScene())
        mLayout.Run(*s, {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}, true);
}

Node* UiEventSystem::Pick(glm::vec2 screenPoint) {
    RelayoutForPicking();
    const UiElement* e = mLayout.Pick(screenPoint);
    return e ? e->node : nullptr;
}

void UiEventSystem::PickAll(glm::vec2 screenPoint, std::vector<Node*>& out) {
    RelayoutForPicking();
    std::vector<const UiElement*> hits;
    mLayout.PickAll(screenPoint, hits);
    out.clear();
    for (const UiElement* e : hits) out.push_back(e->node);
}

bool UiEventSystem::IsPointerOverUI() { return IsPointerOverUI(Input::PointerPosition()); }
bool UiEventSystem::IsPointerOverUI(glm::vec2 screenPoint) { return Pick(screenPoint) != nullptr; }

void UiEventSystem::Process() {
    RelayoutForPicking();
    Run();
}

void UiEventSystem::Run() {
    const glm::vec2 pos = Input::PointerPosition();
    // Taken before the position is overwritten. Press zeroes it again, so the jump from the last
    // touch to a new one is not reported as movement.
    mData.delta = pos - mData.position;
    mData.position = pos;
    const UiElement* e = mLayout.Pick(pos);
    Node* hit = e ? e->node : nullptr;
    mData.hit = hit;

    if (Input::PointerDown()) Press(hit);
    // Movement reported with the release still counts (a fast flick ends in the up frame).
    if (mPressActive) HoldMove(hit);
    if (Input::PointerUp() && mPressActive) Release(hit);
}

void UiEventSystem::Press(Node* hit) {
    if (mPressActive) Release(hit);  // a lost release: close the old press first
    mPressActive = true;
    mData.pressPosition = mData.position;
    mData.delta = {0.0f, 0.0f};
    mData.eligibleForClick = true;
    mData.dragging = nullptr;
    SetHover(hit);

    // The down goes to the nearest down handler, the click to the nearest click handler:
    // a click-only widget inside a list that tracks downs still gets its clicks.
    Node* pressed = HandlerNode<IPointerDownHandler>(hit);
    Node* clickTarget = HandlerNode<IPointerClickHandler>(hit);
    if (pressed) CallOn<IPointerDownHandler>(pressed, [this](IPointerDownHandler& h) { h.OnPointerDown(mData); });

    const double now = Time::UnscaledTime();
    // The gap runs from press to press. With 0.3 seconds, presses on one click target at 1.0, 1.2
    // and 1.4 count 1, 2 and 3; another at 1.8 starts again at 1.
    if (clickTarget && clickTarget == mLastClickNode && now - mData.clickTime < mDoubleClickTime)
        ++mData.clickCount;
    else
        mData.clickCount = 1;
    mData.clickTime = now;
    mLastClickNode = clickTarget;
    mClickTarget = clickTarget;
    // Without a down handler the click target stands in, so it can still receive the PointerUp.
    mData.pressed = pressed ? pressed : clickTarget;
    mDragCandidate = HandlerNode<IDragHandler>(hit);
}

void UiEventSystem::HoldMove(Node* hit) {
    SetHover(hit);
    // Measured from the press point, not from the last frame: with a threshold of 10, going from
    // (100, 100) to (106, 108) is exactly 10 and starts the drag.
    if (!mData.dragging && mDragCandidate && glm::length(mData.position - mData.pressPosition) >= mDragThreshold) {
        mData.dragging = mDragCandidate;
        mLastDragPos = mData.pressPosition;  // so the first Drag follows BeginDrag at once
        CallOn<IDragHandler>(mData.dragging, [this](IDragHandler& h) { h.OnBeginDrag(mData); });
        // The press became a drag: the pressed widget lets go and gets no click.
        mData.eligibleForClick = false;
        // A node that is both pressed and dragged stays pressed and gets its PointerUp in Release.
        // For another node, the member is cleared before the call so that Release does not send a
        // second one.
        if (Node* pressed = mData.pressed; pressed && pressed != mData.dragging) {
            mData.pressed = nullptr;
            CallOn<IPointerUpHandler>(pressed, [this](IPointerUpHandler& h) { h.OnPointerUp(mData); });
        }
    }
    if (mData.dragging && mData.position != mLastDragPos) {
        mLastDragPos = mData.position;
        CallOn<IDragHandler>(mData.dragging, [this](IDragHandler& h) { h.OnDrag(mData); });
    }
}

void UiEventSystem::Release(Node* hit) {
    Node* pressed = mData.pressed;
    // Copied up front, so EndDrag still goes out when a PointerUp or click handler disables this
    // system. The click target is read only after PointerUp, so disabling there drops the click.
    Node* dragging = mData.dragging;
    mPressActive = false;
    if (pressed) CallOn<IPointerUpHandler>(pressed, [this](IPointerUpHandler& h) { h.OnPointerUp(mData); });
    Node* clickTarget = mClickTarget;
    mClickTarget = nullptr;
    // The handler is looked up again from the node under the release, so letting go over a
    // different child of the same button still clicks.
    if (clickTarget && mData.eligibleForClick && HandlerNode<IPointerClickHandler>(hit) == clickTarget)
        CallOn<IPointerClickHandler>(clickTarget, [this](IPointerClickHandler& h) { h.OnPointerClick(mData); });
    if (dragging) {
        // After HoldMove in the same pass the positions are equal and nothing is sent. They can
        // differ when Press closes a lost release at a new position.
        if (mData.position != mLastDragPos)
            CallOn<IDragHandler>(dragging, [this](IDragHandler& h) { h.OnDrag(mData); });
        CallOn<IDragHandler>(dragging, [this](IDragHandler& h) { h.OnEndDrag(mData); });
    }
    mData.pressed = mData.dragging = nullptr;
    mData.eligibleForClick = false;
    mDragCandidate = nullptr;
    SetHover(nullptr);  // a lifted finger hovers nothing
}

// The hover set is the hit node and all its ancestors, deepest first. Moving between two children
// of a panel sends an exit and an enter to the children and nothing to the panel. Exits run from
// the deepest node up, enters from the root down.
void UiEventSystem::SetHover(Node* hit) {
    mNextHover.clear();
    for (Node* n = hit; n; n = n->Parent()) mNextHover.push_back(n);
    auto contains = [](const std::vector<Node*>& v, Node* n) { return std::find(v.begin(), v.end(), n) != v.end(); };
    const std::vector<Node*> old = mHover;
    mHover = mNextHover;
    for (Node* n : old)
        if (!contains(mHover, n)) CallOn<IPointerExitHandler>(n, [this](IPointerExitHandler& h) { h.OnPointerExit(mData); });
    for (auto it = mHover.rbegin(); it != mHover.rend(); ++it)
        if (!contains(old, *it)) CallOn<IPointerEnterHandler>(*it, [this](IPointerEnterHandler& h) { h.OnPointerEnter(mData); });
}

Node* UiEventSystem::FindWidget(std::string_view name) {
    // The full layout, so widgets on canvases that picking leaves out can be found too.
    Relayout();
    Node* found = nullptr;
    for (Canvas* c : mLayout.Canvases()) {
        // Sorting canvases nested in another are searched with their parent too; that is
        // harmless, the last match in drawing order still wins.
        FindTopmost(*c->node(), name, found);
    }
    return found;
}

bool UiEventSystem::TapPoint(std::string_view name, glm::vec2& out) {
    Node* target = FindWidget(name);
    if (!target) {
        Log::Warning("UI tap: no active widget named '" + std::string(name) + "'; nothing tapped");
        return false;
    }
    auto* rt = target->GetComponent<RectTransform>();
    if (!rt || !mLayout.Covers(*rt)) {
        Log::Warning("UI tap: '" + target->Path() + "' has no laid-out rect; not tapped");
        return false;
    }
    // Written before the remaining checks, so the value counts only when the result is true.
    out = rt->ToScreen().Apply(rt->Rect().Center());
    const UiElement* e = mLayout.Pick(out);
    Node* hit = e ? e->node : nullptr;
    if (!hit) {
        Log::Warning("UI tap: '" + target->Path() + "' is not under the pointer at its centre; not tapped");
        return false;
    }
    // Either direction is accepted: the hit may be a label inside the target, or the button around
    // a target that takes no raycasts itself.
    if (!hit->IsChildOf(target) && !target->IsChildOf(hit)) {
        Log::Warning("UI tap: '" + target->Path() + "' is covered by '" + hit->Path() + "'; not tapped");
        return false;
    }
    return true;
}

// The down and the up are processed in separate passes at the same point, so with a positive
// threshold no drag starts. True means the events were routed, not that a handler reacted.
bool UiEventSystem::Tap(std::string_view name) {
    glm::vec2 p;
    if (!TapPoint(name, p)) return false;
    Input::BeginFrame();
    Input::FeedPointerDown(p);
    Process();
    Input::BeginFrame();
    Input::FeedPointerUp(p);
    Process();
    Input::BeginFrame();
    return true;
}

}  // namespace platform
