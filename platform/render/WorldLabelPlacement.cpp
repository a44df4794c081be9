/*
 * Turns the live world labels that have visible text into screen text, box and ink rectangles for
 * one frame. A label that fails a test along the way is dropped for this call only, as nothing is
 * kept between calls. Projection through the chosen camera gives position and font size, the ink
 * estimate follows from both, and Covered compares it last with the interface's quads. Results
 * keep the order of WorldLabel::All().
 */
#include "platform/render/WorldLabelPlacement.h"

#include "platform/render/Camera.h"
#include "platform/render/WorldLabel.h"
#include "platform/scene/Node.h"
#include "platform/ui/Text.h"

namespace platform {

namespace {

// A quad this opaque hides what is under it well enough to count as covering.
constexpr float kCoveringAlpha = 0.3f;

bool Covered(const UiRect& ink, const std::vector<UiDrawItem>& items) {
    for (const UiDrawItem& it : items)
        if (it.kind == UiDrawItem::Kind::Quad && it.color.a >= kCoveringAlpha && !it.rect.Intersect(ink).Empty())
            return true;
    return false;
}

}  // namespace

std::vector<PlacedWorldLabel> PlaceWorldLabels(glm::vec2 size, const std::vector<UiDrawItem>& interfaceItems) {
    std::vector<PlacedWorldLabel> out;
    for (WorldLabel* label : WorldLabel::All()) {
        if (!label->IsActiveAndEnabled()) continue;
        const Node* n = label->node();
        const auto* text = n->GetComponent<Text>();
        if (!text || text->DisplayText().empty() || text->Color().a <= 0.0f) continue;
        // The frontmost camera that sees the label's layer places it.
        const Camera* cam = nullptr;
        for (const Camera* c : Camera::AllCameras())
            if (c->IsActiveAndEnabled() && (c->CullingMask() & (1 << n->Layer())) && (!cam || c->Depth() < cam->Depth()))
                cam = c;
        if (!cam) continue;
        const glm::vec3 at = n->Position();
        const glm::vec3 p = cam->WorldToScreenPoint(at, size);
        if (!cam->Orthographic() && p.z <= 0.0f) continue;
        const glm::vec3 scale = n->LossyScale();
        const glm::vec3 up = cam->node()->Rotation() * glm::vec3(0, 1, 0);
        // Stepping along the camera's up axis, not the node's, keeps a turned or tilted node from
        // shortening the measured height.
        const glm::vec3 top = cam->WorldToScreenPoint(at + up * label->Height() * scale.y, size);
        const float px = glm::length(glm::vec2(top) - glm::vec2(p));
        // Catches zero-height labels too, since their two projected points coincide.
        if (px < 2.0f) continue;
        PlacedWorldLabel l;
        l.text = text->DisplayText();
        l.color = text->Color();
        l.fontSize = px;
        const float boxW = px * 8.0f;
        l.box = UiRect::FromPosSize({p.x - boxW * 0.5f, p.y - px}, {boxW, px * 2.0f});
        // Short numbers in a bold face: about 0.62 of the size a character, plus the rim.
        const float inkHalfW = (0.31f * static_cast<float>(l.text.size()) + 0.1f) * px;
        // Four characters at px 20 give a half width of (1.24 + 0.1) * 20 = 26.8, so the ink is
        // 53.6 by 24 within a 160 by 40 box.
        l.ink = {{p.x - inkHalfW, p.y - px * 0.6f}, {p.x + inkHalfW, p.y + px * 0.6f}};
        // Tests the ink, not the wider box, so a panel over the empty margin does not drop the
        // label.
        if (Covered(l.ink, interfaceItems)) continue;
        out.push_back(std::move(l));
    }
    return out;
}

}  // namespace platform
