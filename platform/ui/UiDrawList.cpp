/*
 * Flattens the laid-out elements into self-contained draw items, keeping the layout's order. Each
 * element is first tested for visibility, then its rect is taken through its screen transform, and
 * last the fields of its graphic type are copied in. A graphic that is neither text, image nor raw
 * image goes out as a plain coloured quad.
 */
#include "platform/ui/UiDrawList.h"

#include "platform/ui/UiLayout.h"

#include <cmath>

namespace platform {

void BuildUiDrawList(const UiLayout& layout, std::vector<UiDrawItem>& out) {
    out.clear();
    out.reserve(layout.Elements().size());
    for (const UiElement& e : layout.Elements()) {
        const Graphic& g = *e.graphic;
        glm::vec4 color = g.Color() * g.Tint();
        // Opacities multiply: a tint alpha of 0.5 in a group at 0.5 leaves a quarter of the
        // graphic's own alpha.
        color.a *= e.groupAlpha;
        if (color.a <= 0.0f) continue;
        if (e.clipped && e.clip.Empty()) continue;

        UiDrawItem item;
        item.node = e.node;
        item.color = color;
        item.clip = e.clip;
        item.clipped = e.clipped;
        const UiAffine& m = e.toScreen;
        item.corners = {m.Apply(e.rect.min), m.Apply({e.rect.max.x, e.rect.min.y}), m.Apply(e.rect.max),
                        m.Apply({e.rect.min.x, e.rect.max.y})};
        const glm::vec2 centre = m.Apply(e.rect.Center());
        // The axis lengths carry the scale without the rotation, so this is the item's size before
        // it is turned about its centre.
        const glm::vec2 size{glm::length(m.a) * e.rect.Width(), glm::length(m.b) * e.rect.Height()};
        item.rect = {centre - size * 0.5f, centre + size * 0.5f};
        // Screen y points down, so the angle is negated to count counter-clockwise: an x axis
        // pointing up the screen, (0, -1), gives +90 degrees.
        item.rotation = m.AxisAligned() ? 0.0f : -std::atan2(m.a.y, m.a.x);
        // Lengths in canvas units scale with the item (a pressed button's label shrinks too).
        const float unit = glm::length(m.b);

        if (auto* text = dynamic_cast<const Text*>(&g)) {
            item.kind = UiDrawItem::Kind::Text;
            item.text = text->DisplayText();
            if (item.text.empty()) continue;
            // Both sizes take the same scale, so the range the text may shrink in keeps its
            // proportions: 28 at half scale becomes 14.
            item.fontSize = static_cast<float>(text->FontSize()) * unit;
            item.minFontSize = static_cast<float>(text->MinFontSize()) * unit;
            item.wrap = text->Wrap();
            item.align = text->Alignment();
        } else if (auto* img = dynamic_cast<const Image*>(&g)) {
            if (img->FillAmount() <= 0.0f) continue;
            item.sprite = img->Sprite();
            item.cornerRadius = img->CornerRadius() * unit;
            item.shade = img->Shading();
            item.fillMethod = img->Method();
            item.fillAmount = img->FillAmount();
        } else if (auto* raw = dynamic_cast<const RawImage*>(&g)) {
            item.sprite = raw->Texture();
            item.rawTexture = true;
        }
        out.push_back(std::move(item));
    }
}

}  // namespace platform
