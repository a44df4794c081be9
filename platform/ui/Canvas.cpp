/*
 * Keeps a process-wide list of canvases with a version counter, and works out the pixel scale for
 * a screen size. The setters return early when the value is unchanged, otherwise they store it and
 * report the change to the node. The Read functions write the fields directly, without that
 * report.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/assets/FieldReader.h"
#include "platform/ui/UiGeometry.h"

namespace platform {

namespace {
std::vector<Canvas*>& Registry() {
    // A function-local static is built on first use, so it exists before the first canvas adds
    // itself.
    static std::vector<Canvas*> all;
    return all;
}
uint64_t sRegistryVersion = 0;
}  // namespace

Canvas::Canvas() {
    Registry().push_back(this);
    ++sRegistryVersion;
}

Canvas::~Canvas() {
    std::erase(Registry(), this);
    ++sRegistryVersion;
}

const std::vector<Canvas*>& Canvas::All() { return Registry(); }

uint64_t Canvas::RegistryVersion() { return sRegistryVersion; }

void Canvas::SetSortOrder(int order) {
    if (order == mSortOrder) return;
    mSortOrder = order;
    node()->NoteChange();
}

void Canvas::SetOverrideSorting(bool on) {
    if (on == mOverrideSorting) return;
    mOverrideSorting = on;
    node()->NoteChange();
}

bool Canvas::IsRootCanvas() const {
    for (Node* n = node()->Parent(); n; n = n->Parent())
        if (n->GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::Read(Canvas& c, FieldReader& r) {
    c.mSortOrder = r.ReadInt("sortOrder", c.mSortOrder);
    c.mOverrideSorting = r.ReadBool("overrideSorting", c.mOverrideSorting);
}

void CanvasScaler::SetReferenceResolution(glm::vec2 r) {
    if (r == mReference) return;
    mReference = r;
    node()->NoteChange();
}

void CanvasScaler::SetMatchWidthOrHeight(float m) {
    if (m == mMatch) return;
    mMatch = m;
    node()->NoteChange();
}

void CanvasScaler::SetExpand(bool on) {
    if (on == mExpand) return;
    mExpand = on;
    node()->NoteChange();
}

float CanvasScaler::ScaleFor(glm::vec2 screen) const {
    // A 1000 x 1334 screen with the 750 x 1334 reference gives min(1.33, 1) = 1, so the canvas is
    // 1000 units wide. A screen with an empty side takes the path below.
    if (mExpand && screen.x > 0 && screen.y > 0) return std::min(screen.x / mReference.x, screen.y / mReference.y);
    return CanvasScaleFactor(screen, mReference, mMatch);
}

void CanvasScaler::Read(CanvasScaler& s, FieldReader& r) {
    const glm::vec2 ref = r.ReadVec2("referenceResolution", s.mReference);
    // ScaleFor divides by both sides in expand mode, so a bad value is reported and the old
    // reference stays.
    if (ref.x > 0 && ref.y > 0)
        s.mReference = ref;
    else
        r.Error("referenceResolution", "must be positive");
    const float m = r.ReadFloat("matchWidthOrHeight", s.mMatch);
    // Written as a range test so that NaN fails it too.
    if (m >= 0.0f && m <= 1.0f)
        s.mMatch = m;
    else
        r.Error("matchWidthOrHeight", "must be between 0 and 1");
    s.mExpand = r.ReadBool("expand", s.mExpand);
}

}  // namespace platform
