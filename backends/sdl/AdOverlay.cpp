/*
 * Turns the current state of the simulated ad into a flat list of coloured quads and text labels,
 * and decides what a pointer event does while that ad shows. Drawing and input each take a fresh
 * snapshot from the network object and keep no state of their own. They share one close-button
 * rectangle, so the drawn button and the tappable area agree as long as both calls get the same
 * width and height. Layout is measured from the screen centre in scaled reference units.
 */
#include "backends/sdl/AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "backends/services/SimulatedAdNetwork.h"
#include "platform/Localization.h"
#include "platform/ui/Icons.h"

namespace sdl {
namespace {

// Rectangles here are x, y, width, height, so z and w are sizes and not a far corner.
UiElement Quad(glm::vec4 rect, glm::vec4 color, float radius, int shade = 0) {
    UiElement e;
    e.quad.rect = rect;
    e.quad.color = color;
    e.quad.cornerRadius = radius;
    e.quad.shade = shade;
    return e;
}

UiElement Label(glm::vec4 rect, const std::string& text, float size, glm::vec4 color, int alignH = 1) {
    UiElement e;
    e.isText = true;
    e.text.rect = rect;
    e.text.text = text;
    e.text.fontSize = size;
    e.text.color = color;
    e.text.alignH = alignH;
    return e;
}

// A term in the player's language ("{0}" filled with `arg`), the term itself without a table.
std::string Term(std::string_view term, const std::string& arg = {}) {
    std::string text;
    if (!platform::Loc().Lookup(term, text)) text = std::string(term);
    // Replaces the first "{0}" only. A term without one passes unchanged, and an empty arg simply
    // removes the placeholder.
    if (const size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, arg);
    return text;
}

// Units of the 750 x 1334 reference, fitted whole into the screen.
float Unit(int width, int height) { return std::min(width / 750.0f, height / 1334.0f); }

}  // namespace

// At 750 x 1334 the unit is 1 and the button spans x 55 to 695 and y 1097 to 1207. At 1500 x 1334
// the unit stays 1, because the smaller ratio wins, and the button just moves with the centre.
glm::vec4 AdOverlay::CloseButton(int width, int height) const {
    const float u = Unit(width, height);
    // Wide enough for "Close (no reward)" on one line in every language.
    return {width * 0.5f - 320 * u, height * 0.5f + 430 * u, 640 * u, 110 * u};
}

void AdOverlay::Append(std::vector<UiElement>& out, int width, int height) const {
    const platform::SimulatedAdNetwork::Overlay o = mAds.CurrentOverlay();
    if (!o.showing) return;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float u = Unit(width, height);
    const float cx = w * 0.5f, cy = h * 0.5f;
    const bool rewarded = o.kind == platform::AdKind::Rewarded;
    // Rounds up, so 4.2 seconds left reads 5 and the count reaches 0 only when no time remains; a
    // negative rest is held at 0.
    const int secs = static_cast<int>(std::ceil(std::max(o.secondsLeft, 0.0f)));
    // The list is filled back to front: this backdrop covers the whole screen, and each panel is
    // added before the text that sits on it.
    out.push_back(Quad({0, 0, w, h}, {0.02f, 0.02f, 0.05f, 0.97f}, 0));

    // The label strip: what this is, and the countdown.
    const glm::vec4 strip{cx - 340 * u, cy - 600 * u, 680 * u, 96 * u};
    // The badge holds "Ad" in the longest of the languages (Werbung, Anuncio).
    const glm::vec4 badge{strip.x, strip.y + 18 * u, 170 * u, 60 * u};
    out.push_back(Quad(badge, {1.0f, 0.80f, 0.18f, 1}, 12 * u));
    out.push_back(Label(badge, Term("Ad"), 40 * u, {0.1f, 0.08f, 0.05f, 1}));
    out.push_back(Label({strip.x + 190 * u, strip.y, 390 * u, strip.w}, Term(platform::SimulatedAdNetwork::kLabel), 38 * u,
                        {0.85f, 0.86f, 0.92f, 1}, 0));
    // Flush with the right end of the strip. The 2-unit offset centres 92 in the strip's height of
    // 96, and a radius of 46, half the side, makes the square a circle.
    const glm::vec4 timer{strip.x + strip.z - 92 * u, strip.y + 2 * u, 92 * u, 92 * u};
    out.push_back(Quad(timer, {1, 1, 1, 0.16f}, 46 * u));
    out.push_back(Label(timer, std::to_string(secs), 48 * u, {1, 1, 1, 1}));

    // The "video": a product that is not for sale (its name is a name, the same everywhere),
    // a play mark, a progress bar.
    const glm::vec4 video{cx - 340 * u, cy - 470 * u, 680 * u, 760 * u};
    out.push_back(Quad(video, {0.16f, 0.24f, 0.52f, 1}, 36 * u, 1));
    out.push_back(Quad({video.x + 40 * u, video.y + 40 * u, video.z - 80 * u, 330 * u}, {0.98f, 0.78f, 0.25f, 1}, 28 * u, 1));
    out.push_back(Label({video.x, video.y + 70 * u, video.z, 270 * u}, platform::icons::kPlay, 210 * u, {1, 1, 1, 0.95f}));
    out.push_back(Label({video.x + 30 * u, video.y + 400 * u, video.z - 60 * u, 90 * u}, "Mega Crane 3000", 64 * u,
                        {1, 1, 1, 1}));
    out.push_back(Label({video.x + 30 * u, video.y + 490 * u, video.z - 60 * u, 70 * u},
                        Term("Builds towers while you sleep!"), 40 * u, {0.82f, 0.88f, 1.0f, 1}));
    out.push_back(Label({video.x + 30 * u, video.y + 570 * u, video.z - 60 * u, 60 * u},
                        Term(rewarded ? "Watch to the end for your reward" : "The game goes on in a moment"), 34 * u,
                        {1.0f, 0.86f, 0.45f, 1}));
    const glm::vec4 bar{video.x + 40 * u, video.y + video.w - 70 * u, video.z - 80 * u, 22 * u};
    // The share already played: 7.5 seconds left of 30 gives 1 - 0.25 = 0.75. A total of zero
    // would divide by zero, so it counts as finished and the bar is full.
    const float done = o.totalSeconds > 0.0f ? std::clamp(1.0f - o.secondsLeft / o.totalSeconds, 0.0f, 1.0f) : 1.0f;
    out.push_back(Quad(bar, {0, 0, 0, 0.4f}, 11 * u));
    out.push_back(Quad({bar.x, bar.y, bar.z * done, bar.w}, {1.0f, 0.56f, 0.10f, 1}, 11 * u));

    // Below: what happens next, and Close once the player may leave.
    const std::string status = Term(rewarded ? "Reward in {0} s" : "Closes in {0} s", std::to_string(secs));
    out.push_back(Label({cx - 340 * u, cy + 320 * u, 680 * u, 80 * u}, status, 42 * u, {0.85f, 0.86f, 0.92f, 1}));
    // The button exists only while skipping is allowed, the same condition TakePointer tests. It
    // starts 430 units below the centre, clear of the status line that ends at 400.
    if (o.skippable) {
        const glm::vec4 b = CloseButton(width, height);
        out.push_back(Quad(b, {0.30f, 0.50f, 0.86f, 1}, 40 * u, 1));
        out.push_back(Label({b.x + 24 * u, b.y, 60 * u, b.w}, platform::icons::kClose, 48 * u, {1, 1, 1, 1}));
        out.push_back(Label({b.x + 90 * u, b.y, b.z - 110 * u, b.w}, Term(rewarded ? "Close (no reward)" : "Close"), 40 * u,
                            {1, 1, 1, 1}));
    }
}

// Returns true for presses, moves and releases anywhere on the screen while an ad shows, so the
// caller can keep them from the game. Without an ad it returns false and changes nothing.
bool AdOverlay::TakePointer(glm::vec2 pos, bool released, int width, int height) {
    const platform::SimulatedAdNetwork::Overlay o = mAds.CurrentOverlay();
    if (!o.showing) return false;
    const glm::vec4 b = CloseButton(width, height);
    // Acts on release, wherever the press began. The left and top edges belong to the button, the
    // right and bottom edges do not.
    if (released && o.skippable && pos.x >= b.x && pos.x < b.x + b.z && pos.y >= b.y && pos.y < b.y + b.w) mAds.Skip();
    return true;
}

}  // namespace sdl
