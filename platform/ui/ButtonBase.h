#pragma once
// A clickable Selectable: raises onClick when the pointer is released over it (the event
// system reports only releases over the pressed node, and none once the press turned into a
// drag) and on a keyboard confirm. Game buttons derive from it and override the handlers
// for press feedback, long presses (pointer down, up and exit plus Update) and double taps
// (PointerEventData::clickCount is 2 on the second tap).

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace platform {

class ButtonBase : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    UiEvent& OnClick() { return mOnClick; }

    // Raises onClick when interactable; what a click and a confirm do.
    virtual void Press();

    void OnPointerClick(PointerEventData& e) override;
    // Press, then the pressed colour for the fade duration.
    void OnSubmit() override;

    static void Read(ButtonBase& b, FieldReader& r);

private:
    UiEvent mOnClick;
};

}  // namespace platform
