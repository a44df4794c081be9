#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/assets/FieldReader.h"
#include "platform/ui/UiGeometry.h"

namespace platform {

namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> all;
    return all;
}
}  // namespace

Canvas::Canvas() { Registry().push_back(this); }

Canvas::~Canvas() { std::erase(Registry(), this); }

const std::vector<Canvas*>& Canvas::All() { return Registry(); }

bool Canvas::IsRootCanvas() const {
    for (Node* n = node()->Parent(); n; n = n->Parent())
        if (n->GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::Read(Canvas& c, FieldReader& r) {
    c.mSortOrder = r.ReadInt("sortOrder", c.mSortOrder);
    c.mOverrideSorting = r.ReadBool("overrideSorting", c.mOverrideSorting);
}

float CanvasScaler::ScaleFor(glm::vec2 screen) const {
    if (mExpand && screen.x > 0 && screen.y > 0) return std::min(screen.x / mReference.x, screen.y / mReference.y);
    return CanvasScaleFactor(screen, mReference, mMatch);
}

void CanvasScaler::Read(CanvasScaler& s, FieldReader& r) {
    const glm::vec2 ref = r.ReadVec2("referenceResolution", s.mReference);
    if (ref.x > 0 && ref.y > 0)
        s.mReference = ref;
    else
        r.Error("referenceResolution", "must be positive");
    const float m = r.ReadFloat("matchWidthOrHeight", s.mMatch);
    if (m >= 0.0f && m <= 1.0f)
        s.mMatch = m;
    else
        r.Error("matchWidthOrHeight", "must be between 0 and 1");
    s.mExpand = r.ReadBool("expand", s.mExpand);
}

}  // namespace platform
