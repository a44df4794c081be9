#include "backends/sdl/AdOverlay.h"

#include <cmath>
#include <string>

#include "backends/services/SimulatedAdNetwork.h"

namespace sdl {
namespace {

UiElement Quad(glm::vec4 rect, glm::vec4 color, float radius) {
    UiElement e;
    e.quad.rect = rect;
    e.quad.color = color;
    e.quad.cornerRadius = radius;
    return e;
}

UiElement Label(glm::vec4 rect, const std::string& text, float size, glm::vec4 color) {
    UiElement e;
    e.isText = true;
    e.text.rect = rect;
    e.text.text = text;
    e.text.fontSize = size;
    e.text.color = color;
    return e;
}

}  // namespace

glm::vec4 AdOverlay::CloseButton(int width, int height) const {
    const float u = std::min(width / 750.0f, height / 1334.0f);
    return {width * 0.5f - 150 * u, height * 0.5f + 200 * u, 300 * u, 96 * u};
}

void AdOverlay::Append(std::vector<UiElement>& out, int width, int height) const {
    const platform::SimulatedAdNetwork::Overlay o = mAds.CurrentOverlay();
    if (!o.showing) return;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float u = std::min(w / 750.0f, h / 1334.0f);
    out.push_back(Quad({0, 0, w, h}, {0.03f, 0.03f, 0.08f, 0.92f}, 0));
    const glm::vec4 card{w * 0.5f - 320 * u, h * 0.5f - 360 * u, 640 * u, 720 * u};
    out.push_back(Quad(card, {0.96f, 0.96f, 0.98f, 1}, 36 * u));
    out.push_back(Quad({card.x, card.y, card.z, 110 * u}, {0.95f, 0.75f, 0.15f, 1}, 36 * u));
    out.push_back(Label({card.x, card.y, card.z, 110 * u}, platform::SimulatedAdNetwork::kLabel, 44 * u, {0.1f, 0.1f, 0.1f, 1}));
    const bool rewarded = o.kind == platform::AdKind::Rewarded;
    out.push_back(Label({card.x, card.y + 150 * u, card.z, 80 * u}, rewarded ? "Rewarded video" : "Interstitial",
                        40 * u, {0.2f, 0.2f, 0.3f, 1}));
    if (!o.placement.empty())
        out.push_back(Label({card.x, card.y + 230 * u, card.z, 60 * u}, o.placement, 30 * u, {0.4f, 0.4f, 0.5f, 1}));
    const int secs = static_cast<int>(std::ceil(std::max(o.secondsLeft, 0.0f)));
    const std::string status = rewarded ? "Reward in " + std::to_string(secs) + " s" : "Closes in " + std::to_string(secs) + " s";
    out.push_back(Label({card.x, card.y + 330 * u, card.z, 80 * u}, status, 38 * u, {0.2f, 0.2f, 0.3f, 1}));
    if (o.skippable) {
        const glm::vec4 b = CloseButton(width, height);
        out.push_back(Quad(b, {0.25f, 0.55f, 0.95f, 1}, 48 * u));
        out.push_back(Label(b, "Close", 40 * u, {1, 1, 1, 1}));
    }
}

bool AdOverlay::TakePointer(glm::vec2 pos, bool released, int width, int height) {
    const platform::SimulatedAdNetwork::Overlay o = mAds.CurrentOverlay();
    if (!o.showing) return false;
    const glm::vec4 b = CloseButton(width, height);
    if (released && o.skippable && pos.x >= b.x && pos.x < b.x + b.z && pos.y >= b.y && pos.y < b.y + b.w) mAds.Skip();
    return true;
}

}  // namespace sdl
