#pragma once
// Callbacks per pointer-event type on one node, for widgets that are not buttons (a drag
// area, a hold-to-repeat zone). Only the types that have an entry are taken: a trigger with
// just a click entry lets drags bubble on to a scrolling list above it.

#include "platform/scene/Component.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiEvent.h"

#include <array>

namespace platform {

enum class PointerEventType { PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick, BeginDrag, Drag, EndDrag, Count };

class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IDragHandler {
public:
    // The entry of a type, created when missing. The event data of the call being
    // delivered is LastEvent() while a listener runs.
    UiEvent& Entry(PointerEventType type);
    bool HasEntry(PointerEventType type) const;
    void RemoveEntry(PointerEventType type);
    const PointerEventData& LastEvent() const { return mLast; }

    void OnPointerEnter(PointerEventData& e) override { Fire(PointerEventType::PointerEnter, e); }
    void OnPointerExit(PointerEventData& e) override { Fire(PointerEventType::PointerExit, e); }
    void OnPointerDown(PointerEventData& e) override { Fire(PointerEventType::PointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Fire(PointerEventType::PointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Fire(PointerEventType::PointerClick, e); }
    void OnBeginDrag(PointerEventData& e) override { Fire(PointerEventType::BeginDrag, e); }
    void OnDrag(PointerEventData& e) override { Fire(PointerEventType::Drag, e); }
    void OnEndDrag(PointerEventData& e) override { Fire(PointerEventType::EndDrag, e); }

private:
    void Fire(PointerEventType type, PointerEventData& e);

    std::array<UiEvent, static_cast<size_t>(PointerEventType::Count)> mEntries;
    std::array<bool, static_cast<size_t>(PointerEventType::Count)> mHas{};
    PointerEventData mLast;
};

}  // namespace platform
