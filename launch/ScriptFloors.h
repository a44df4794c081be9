#pragma once
// The world's part of a UI script's floor taps (tap-floor N): floor N of the current world
// is brought into view the way a player's drag would (the camera moves along its drag range
// and no further), and the tap lands on the front of the floor where the camera shows it:
// a point whose ray meets that floor first, outside every interface element and between the
// bar and the dock. Both answer false with the reason when the floor cannot be tapped.

#include <string>

#include <glm/vec2.hpp>

namespace ScriptFloors {

bool Show(int floorNum, std::string& reason);
// Screen pixels, top-left origin.
bool Point(int floorNum, glm::vec2& out, std::string& reason);

}  // namespace ScriptFloors
