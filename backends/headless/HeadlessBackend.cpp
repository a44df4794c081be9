/*
 * Drives an App frame by frame with a fixed delta and a queue of synthetic events. The event
 * methods only append to mEvents; Pump, hooked into the app by the constructor, feeds them to
 * Input or the app when a frame is stepped. An event therefore has no effect until a Step follows
 * it.
 */
#include "backends/headless/HeadlessBackend.h"

#include <cmath>

namespace platform {

HeadlessBackend::HeadlessBackend(App& app, float delta) : mApp(app), mDelta(delta > 0.0f ? delta : 1.0f / 60.0f) {
    Screen::SetSize(750, 1334);
    mApp.SetEventPump([this](App& a) { Pump(a); });
}

// The hook captures `this`, so it must go before the object does. The app has to outlive this
// backend.
HeadlessBackend::~HeadlessBackend() { mApp.SetEventPump({}); }

void HeadlessBackend::SetDelta(float seconds) {
    if (seconds > 0.0f) mDelta = seconds;
}

void HeadlessBackend::SetScreenSize(int width, int height) { Screen::SetSize(width, height); }

int HeadlessBackend::Step(int frames) {
    int done = 0;
    // Quit is checked before each frame, so the frame in which it is requested still counts as
    // done.
    for (; done < frames && !mApp.QuitRequested(); ++done) mApp.Step(mDelta);
    return done;
}

int HeadlessBackend::RunSeconds(double seconds) {
    // Whole frames; the small tolerance keeps 1.0 s at 1/60 s from becoming 61 frames.
    int frames = static_cast<int>(std::ceil(seconds / mDelta - 1e-6));
    // Partial frames round up: 0.02 s at 1/60 s is 1.2 frames and steps 2. Negative times step
    // none.
    return Step(frames < 0 ? 0 : frames);
}

bool HeadlessBackend::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        if (Step(1) == 0) break;
    }
    // Checked once more, so a condition met by the last frame, or by the one that quit, still
    // counts.
    return done();
}

void HeadlessBackend::PointerDown(glm::vec2 p) { mEvents.push_back({Kind::Down, p}); }
void HeadlessBackend::PointerMove(glm::vec2 p) { mEvents.push_back({Kind::Move, p}); }
void HeadlessBackend::PointerUp(glm::vec2 p) { mEvents.push_back({Kind::Up, p}); }
void HeadlessBackend::KeyDown(Key key) { mEvents.push_back({Kind::KeyDown, {}, key}); }
void HeadlessBackend::KeyUp(Key key) { mEvents.push_back({Kind::KeyUp, {}, key}); }
void HeadlessBackend::SetFocus(bool focused) { mEvents.push_back({Kind::Focus, {}, Key::Unknown, focused}); }
void HeadlessBackend::RequestQuit() { mEvents.push_back({Kind::Quit}); }

void HeadlessBackend::Tap(glm::vec2 position) {
    PointerDown(position);
    Step();
    PointerUp(position);
    Step();
}

void HeadlessBackend::Drag(glm::vec2 from, glm::vec2 to, int frames) {
    if (frames < 1) frames = 1;
    PointerDown(from);
    Step();
    for (int i = 1; i <= frames; ++i) {
        // The last step has factor 1 and lands on `to`: from 0 to 100 in 4 frames gives 25, 50,
        // 75, 100.
        PointerMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
        Step();
    }
    PointerUp(to);
    Step();
}

void HeadlessBackend::PressKey(Key key) {
    KeyDown(key);
    Step();
    KeyUp(key);
    Step();
}

void HeadlessBackend::Pump(App& app) {
    std::vector<Event> events;
    // The queue is emptied before delivery, so an event queued by a handler waits for the next
    // pump instead of growing the vector being looped over.
    events.swap(mEvents);
    for (const Event& e : events) {
        switch (e.kind) {
            case Kind::Down: Input::FeedPointerDown(e.position); break;
            case Kind::Move: Input::FeedPointerMove(e.position); break;
            case Kind::Up: Input::FeedPointerUp(e.position); break;
            case Kind::KeyDown: Input::FeedKeyDown(e.key); break;
            case Kind::KeyUp: Input::FeedKeyUp(e.key); break;
            case Kind::Focus: app.SetFocus(e.flag); break;
            case Kind::Quit: app.Quit(); break;
        }
    }
}

}  // namespace platform
