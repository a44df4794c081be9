/*
 * Loads a window's settings through a field reader, handing over the value already held with each
 * read, and turns down a negative animation time.
 */
#include "platform/ui/WindowSettings.h"

#include "platform/assets/FieldReader.h"

namespace platform {

void WindowSettings::Read(WindowSettings& w, FieldReader& r) {
    w.mBlockCtrl = r.ReadBool("mBlockCtrl", w.mBlockCtrl);
    w.windowType = r.ReadChoice("windowType", {"Normal", "Modal", "Coins", "ModalUpCoins", "Tips", "System"}, w.windowType);
    w.openAnimType =
        r.ReadChoice("openAnimType", {"None", "Position", "Scale", "Alpha", "ScaleAndAlpha", "Custom"}, w.openAnimType);
    w.closeAnimType =
        r.ReadChoice("closeAnimType", {"None", "Position", "Scale", "Alpha", "ScaleAndAlpha", "Custom"}, w.closeAnimType);
    // Read into a local first, so that a value such as -1 is reported while the earlier animTime
    // stays; 0 is accepted.
    const float t = r.ReadFloat("animTime", w.animTime);
    if (t >= 0.0f)
        w.animTime = t;
    else
        r.Error("animTime", "must not be negative");
    w.defaultPos = r.ReadVec3("defaultPos", w.defaultPos);
    w.openPos = r.ReadVec3("openPos", w.openPos);
    w.group = r.ReadInt("group", w.group);
}

}  // namespace platform
