/*
 * Turns pointer clicks and keyboard confirms into one Press, which raises onClick only while the
 * button is interactable.
 */
#include "platform/ui/ButtonBase.h"

namespace platform {

void ButtonBase::Press() {
    if (!IsInteractable()) return;
    mOnClick.Invoke();
}

void ButtonBase::OnPointerClick(PointerEventData&) { Press(); }

void ButtonBase::OnSubmit() {
    // Checked before Press as well, so a disabled button does not flash.
    if (!IsInteractable()) return;
    Press();
    FlashPressed();
}

void ButtonBase::Read(ButtonBase& b, FieldReader& r) { ReadSelectable(b, r); }

}  // namespace platform
