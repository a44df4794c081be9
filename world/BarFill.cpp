/*
 * Shows a fill amount as the x scale of its node: Read only stores the values, and Awake or
 * SetFillAmount applies them.
 */
#include "world/BarFill.h"

#include <algorithm>

#include "platform/assets/FieldReader.h"
#include "platform/scene/Node.h"

namespace {
// A zero scale would make the node's matrix singular.
constexpr float kMinScale = 1e-4f;
}

void BarFill::Read(platform::FieldReader& r) {
    mWidth = r.ReadFloat("width", mWidth);
    mFill = std::clamp(r.ReadFloat("fill", mFill), 0.0f, 1.0f);
}

void BarFill::Awake() { Apply(); }

void BarFill::SetFillAmount(float fill) {
    mFill = std::clamp(fill, 0.0f, 1.0f);
    Apply();
}

void BarFill::Apply() {
    glm::vec3 scale = node()->LocalScale();
    // Fill 0.25 with width 4 gives an x scale of 1.
    scale.x = std::max(mFill * mWidth, kMinScale);
    node()->SetLocalScale(scale);
}
