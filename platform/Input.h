#pragma once
// Pointer and keyboard state of the current frame, fed by the backend before the frame's
// components run and read by everyone else. Positions are screen pixels, origin top-left.
//
// Frame flags: PointerDown / PointerUp / KeyPressed / KeyReleased are true only during the
// frame the backend reported the change (a press and a release inside one frame give both
// Down and Up that frame, and Held stays false). BeginFrame (called by the app at the start
// of each frame) clears them.

#include <glm/glm.hpp>

#include <functional>
#include <string_view>

namespace platform {

enum class Key {
    Unknown,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Escape, Space, Return, Tab, Backspace, BackQuote, Left, Right, Up, Down,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    Count
};

// The key a name stands for: "A".."Z", "0".."9", "F1".."F12" (any letter case); Unknown otherwise.
Key KeyFromName(std::string_view name);

class Input {
public:
    // ---- Queries ----------------------------------------------------------------------
    static bool PointerDown() { return sDown; }
    static bool PointerHeld() { return sHeld; }
    static bool PointerUp() { return sUp; }
    static glm::vec2 PointerPosition() { return sPosition; }
    // Movement since the previous frame's position.
    static glm::vec2 PointerDelta() { return sPosition - sPreviousPosition; }
    static bool KeyPressed(Key key);
    static bool KeyReleased(Key key);
    static bool KeyHeld(Key key);

    // Whether the pointer is over an interface element; the UI installs the query (none: false).
    static bool IsPointerOverUi() { return sOverUi ? sOverUi() : false; }
    static void SetOverUiQuery(std::function<bool()> query) { sOverUi = std::move(query); }

    // ---- Feeding (backends, test harnesses) -------------------------------------------
    static void BeginFrame();
    static void FeedPointerDown(glm::vec2 position);
    static void FeedPointerMove(glm::vec2 position);
    static void FeedPointerUp(glm::vec2 position);
    static void FeedKeyDown(Key key);
    static void FeedKeyUp(Key key);
    // Everything back to rest (tests, focus loss).
    static void Reset();

private:
    static inline bool sDown = false, sHeld = false, sUp = false;
    static inline glm::vec2 sPosition{0.0f}, sPreviousPosition{0.0f};
    static inline bool sKeyHeld[static_cast<int>(Key::Count)] = {};
    static inline bool sKeyPressed[static_cast<int>(Key::Count)] = {};
    static inline bool sKeyReleased[static_cast<int>(Key::Count)] = {};
    static inline std::function<bool()> sOverUi;
};

// The drawable size in pixels; backends set it (headless: 750 x 1334 unless told).
// The display's resolution is the whole screen the window sits on; backends that know it
// set it, otherwise it is the drawable size.
class Screen {
public:
    static int Width() { return sWidth; }
    static int Height() { return sHeight; }
    static void SetSize(int width, int height);
    static int DisplayWidth() { return sDisplayWidth > 0 ? sDisplayWidth : sWidth; }
    static int DisplayHeight() { return sDisplayHeight > 0 ? sDisplayHeight : sHeight; }
    // 0 x 0 forgets it.
    static void SetDisplaySize(int width, int height);

private:
    static inline int sWidth = 750;
    static inline int sHeight = 1334;
    static inline int sDisplayWidth = 0;
    static inline int sDisplayHeight = 0;
};

}  // namespace platform
