#pragma once
// Runs an App without a window: fixed frame delta (1/60 s unless told), scripted pointer
// and key events delivered at the start of the next frame, nothing drawn. Runs are
// deterministic. Screen size 750 x 1334 unless told (set on construction).
//
//   platform::App app;
//   platform::HeadlessBackend run(app);
//   run.Tap({375, 600});   // down this frame, up the next
//   run.RunSeconds(2.0);

#include "platform/App.h"
#include "platform/Input.h"

#include <glm/glm.hpp>

#include <vector>

namespace platform {

class HeadlessBackend {
public:
    explicit HeadlessBackend(App& app, float delta = 1.0f / 60.0f);
    ~HeadlessBackend();
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    float Delta() const { return mDelta; }
    void SetDelta(float seconds);
    void SetScreenSize(int width, int height);

    // Frames. RunSeconds steps whole frames until at least `seconds` have passed (unscaled);
    // both stop early once the app was asked to quit. They return the frames stepped.
    int Step(int frames = 1);
    int RunSeconds(double seconds);
    // Steps until `done` holds or `maxFrames` pass; true when it held.
    bool RunUntil(const std::function<bool()>& done, int maxFrames);

    // Scripted events, delivered in order at the start of the next stepped frame.
    void PointerDown(glm::vec2 position);
    void PointerMove(glm::vec2 position);
    void PointerUp(glm::vec2 position);
    void KeyDown(Key key);
    void KeyUp(Key key);
    void SetFocus(bool focused);
    void RequestQuit();
    // Gestures that step frames themselves: Tap = down (one frame) then up (next frame);
    // Drag = down at `from`, `frames` moves ending at `to`, then up, one frame each.
    void Tap(glm::vec2 position);
    void Drag(glm::vec2 from, glm::vec2 to, int frames = 10);
    void PressKey(Key key);  // down one frame, up the next

    size_t PendingEvents() const { return mEvents.size(); }

private:
    enum class Kind { Down, Move, Up, KeyDown, KeyUp, Focus, Quit };
    struct Event {
        Kind kind;
        glm::vec2 position{0.0f};
        Key key = Key::Unknown;
        bool flag = false;
    };
    void Pump(App& app);

    App& mApp;
    float mDelta;
    std::vector<Event> mEvents;
};

}  // namespace platform
