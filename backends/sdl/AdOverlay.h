#pragma once
// Draws the simulated network's test advertisement over everything and takes the pointer
// while it shows: nothing under it can be tapped, and its close button skips once allowed.

#include <glm/glm.hpp>

#include <vector>

#include "backends/sdl/GlUiRenderer.h"

namespace platform {
class SimulatedAdNetwork;
}

namespace sdl {

class AdOverlay {
public:
    explicit AdOverlay(platform::SimulatedAdNetwork& ads) : mAds(ads) {}
    void Append(std::vector<UiElement>& out, int width, int height) const;
    // A pointer event at `pos` (pixels); true when the overlay took it.
    bool TakePointer(glm::vec2 pos, bool released, int width, int height);

private:
    glm::vec4 CloseButton(int width, int height) const;
    platform::SimulatedAdNetwork& mAds;
};

}  // namespace sdl
