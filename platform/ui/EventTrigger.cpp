/*
 * Keeps an event and a presence flag per pointer-event type, both indexed by the enum value. Fire
 * copies the event data before invoking, so listeners can read it through LastEvent.
 */
#include "platform/ui/EventTrigger.h"

namespace platform {

UiEvent& EventTrigger::Entry(PointerEventType type) {
    mHas[static_cast<size_t>(type)] = true;
    return mEntries[static_cast<size_t>(type)];
}

// Count is one past the last valid index, so it is refused before the array is read.
bool EventTrigger::HasEntry(PointerEventType type) const { return type < PointerEventType::Count && mHas[static_cast<size_t>(type)]; }

void EventTrigger::RemoveEntry(PointerEventType type) {
    mHas[static_cast<size_t>(type)] = false;
    mEntries[static_cast<size_t>(type)].RemoveAllListeners();
}

void EventTrigger::Fire(PointerEventType type, PointerEventData& e) {
    if (!HasEntry(type)) return;
    mLast = e;
    mEntries[static_cast<size_t>(type)].Invoke();
}

}  // namespace platform
