/*
 * Turns the press, move and release events fed to it into held states and one-frame flags.
 * BeginFrame has to run before a frame's events are fed, since it clears the flags and takes the
 * old position as the base for PointerDelta. Held states outlast it and end with a release or
 * Reset.
 */
#include "platform/Input.h"

#include <algorithm>

namespace platform {

namespace {
// Maps Unknown, Count and values outside the enum to slot 0, which callers treat as "no key", so
// the arrays are not indexed out of bounds.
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
    // Repeated downs while the key is held, such as keyboard auto-repeat, do not count as new
    // presses.
    if (!sKeyHeld[i]) sKeyPressed[i] = true;
    sKeyHeld[i] = true;
}

void Input::FeedKeyUp(Key key) {
    int i = Index(key);
    if (!i) return;
    if (sKeyHeld[i]) sKeyReleased[i] = true;
    sKeyHeld[i] = false;
}

// The over-UI query stays installed; only pointer and key state is cleared.
void Input::Reset() {
    sDown = sHeld = sUp = false;
    sPosition = sPreviousPosition = glm::vec2(0.0f);
    std::fill(std::begin(sKeyHeld), std::end(sKeyHeld), false);
    std::fill(std::begin(sKeyPressed), std::end(sKeyPressed), false);
    std::fill(std::begin(sKeyReleased), std::end(sKeyReleased), false);
}

Key KeyFromName(std::string_view name) {
    auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    if (name.size() == 1) {
        const char c = upper(name[0]);
        // Relies on the letters, digits and function keys each being consecutive in Key: "c"
        // becomes A + 2.
        if (c >= 'A' && c <= 'Z') return static_cast<Key>(static_cast<int>(Key::A) + (c - 'A'));
        if (c >= '0' && c <= '9') return static_cast<Key>(static_cast<int>(Key::Num0) + (c - '0'));
        return Key::Unknown;
    }
    if (name.size() >= 2 && name.size() <= 3 && upper(name[0]) == 'F') {
        int n = 0;
        for (char c : name.substr(1)) {
            if (c < '0' || c > '9') return Key::Unknown;
            n = n * 10 + (c - '0');
        }
        if (n >= 1 && n <= 12) return static_cast<Key>(static_cast<int>(Key::F1) + (n - 1));
    }
    return Key::Unknown;
}

void Screen::SetSize(int width, int height) {
    sWidth = std::max(1, width);
    sHeight = std::max(1, height);
}

// An axis left at 0 falls back to the drawable size on its own.
void Screen::SetDisplaySize(int width, int height) {
    sDisplayWidth = std::max(0, width);
    sDisplayHeight = std::max(0, height);
}

}  // namespace platform
