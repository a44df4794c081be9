#include "platform/Input.h"

#include <algorithm>

namespace platform {

namespace {
int Index(Key key) {
    int i = static_cast<int>(key);
    return i > 0 && i < static_cast<int>(Key::Count) ? i : 0;
}
}  // namespace

bool Input::KeyPressed(Key key) { return Index(key) && sKeyPressed[Index(key)]; }
bool Input::KeyReleased(Key key) { return Index(key) && sKeyReleased[Index(key)]; }
bool Input::KeyHeld(Key key) { return Index(key) && sKeyHeld[Index(key)]; }

void Input::BeginFrame() {
    sDown = sUp = false;
    sPreviousPosition = sPosition;
    std::fill(std::begin(sKeyPressed), std::end(sKeyPressed), false);
    std::fill(std::begin(sKeyReleased), std::end(sKeyReleased), false);
}

void Input::FeedPointerDown(glm::vec2 position) {
    sPosition = position;
    if (!sHeld) sDown = true;
    sHeld = true;
}

void Input::FeedPointerMove(glm::vec2 position) { sPosition = position; }

void Input::FeedPointerUp(glm::vec2 position) {
    sPosition = position;
    if (sHeld) sUp = true;
    sHeld = false;
}

void Input::FeedKeyDown(Key key) {
    int i = Index(key);
    if (!i) return;
    if (!sKeyHeld[i]) sKeyPressed[i] = true;
    sKeyHeld[i] = true;
}

void Input::FeedKeyUp(Key key) {
    int i = Index(key);
    if (!i) return;
    if (sKeyHeld[i]) sKeyReleased[i] = true;
    sKeyHeld[i] = false;
}

void Input::Reset() {
    sDown = sHeld = sUp = false;
    sPosition = sPreviousPosition = glm::vec2(0.0f);
    std::fill(std::begin(sKeyHeld), std::end(sKeyHeld), false);
    std::fill(std::begin(sKeyPressed), std::end(sKeyPressed), false);
    std::fill(std::begin(sKeyReleased), std::end(sKeyReleased), false);
}

void Screen::SetSize(int width, int height) {
    sWidth = std::max(1, width);
    sHeight = std::max(1, height);
}

}  // namespace platform
