#pragma once
// Pointer events of the interface. The event system hit-tests the pointer against the laid-out
// widgets and calls these handlers on the components of the topmost node; an event a node
// does not handle bubbles up to the nearest ancestor that does (a button inside a scrolling
// list gets the taps, the list gets the drags). Components opt in by deriving from the
// interfaces they need, next to platform::Component.

#include <glm/vec2.hpp>

namespace platform {

class Node;

struct PointerEventData {
    glm::vec2 position{0.0f};       // screen pixels, y down
    glm::vec2 delta{0.0f};          // movement since the previous frame
    glm::vec2 pressPosition{0.0f};  // where the current press began
    Node* hit = nullptr;            // topmost raycast target under the pointer, if any
    Node* pressed = nullptr;        // node that took the pointer-down (null once a drag began)
    Node* dragging = nullptr;       // node that took the drag, if any
    bool eligibleForClick = false;  // cleared when the press turns into a drag
    int clickCount = 0;             // 2 on the second tap of a double tap, and so on
    double clickTime = 0.0;         // unscaled time of the last click
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
// Sent to the node that took the pointer-down when the pointer is released (anywhere), or
// when the press turns into a drag of another node.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
// Released over the same node that took the pointer-down, without a drag in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
// A drag begins once a held pointer has moved past the drag threshold.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
    virtual void OnDrag(PointerEventData& e) = 0;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
// Keyboard or controller confirm on the selected widget.
class ISubmitHandler {
public:
    virtual ~ISubmitHandler() = default;
    virtual void OnSubmit() = 0;
};

}  // namespace platform
