#pragma once
// The app: owns the scene and runs one frame at a time, in this order:
//   1. Input::BeginFrame, then the event pump the backend installed (pointer, keys, focus,
//      quit land in Input / SetFocus / Quit);
//   2. Time::Advance(delta);
//   3. the scene's Start pass, then its Update pass (the launcher first, see Scene.h);
//   4. routines (platform::Routines().Step()), then the late tickers in registration order
//      (tweens and anything else that advances once a frame after the components);
//   5. the renderer draws (NullRenderer unless a backend sets one), then end-of-frame routines.
// Focus changes reach live components (OnApplicationFocus), then the focus hooks. Quit
// reaches live components (OnApplicationQuit), then the quit hooks (the store flush); it
// runs once however often it is asked for. One App at a time; App::Current() finds it.

#include "platform/render/Renderer.h"
#include "platform/scene/Scene.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform {

class App {
public:
    App();
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    static App* Current();

    Scene& GetScene() { return mScene; }

    // The renderer is not owned and must outlive its use; null goes back to the null one.
    void SetRenderer(Renderer* renderer);
    Renderer& GetRenderer() { return *mRenderer; }
    // False while the null renderer "draws": nothing shows the scene, so nothing looks at
    // animation poses (the game times its work by its own clocks and clip events).
    bool DrawsScene() const { return mRenderer != &mNullRenderer; }

    // Called at the start of each frame to deliver the backend's events.
    void SetEventPump(std::function<void(App&)> pump) { mPump = std::move(pump); }

    // Hooks. Each Add returns an id for Remove; removing during a frame is safe.
    int AddLateTicker(std::function<void()> tick);
    int AddFocusHook(std::function<void(bool)> hook);
    int AddQuitHook(std::function<void()> hook);
    void RemoveHook(int id);

    // One frame that lasted `unscaledDelta` seconds.
    void Step(float unscaledDelta);
    int64_t Frames() const { return mFrames; }

    // Focus: repeated reports of the same state are dropped.
    void SetFocus(bool focused);
    bool HasFocus() const { return mFocused; }
    // Quit: components, then quit hooks, once. The backend ends its loop when QuitRequested.
    void Quit();
    bool QuitRequested() const { return mQuit; }

    // Wishes the backend honours (the headless one ignores them).
    int TargetFrameRate() const { return mTargetFrameRate; }
    void SetTargetFrameRate(int fps) { mTargetFrameRate = fps; }
    bool KeepScreenAwake() const { return mKeepAwake; }
    void SetKeepScreenAwake(bool on) { mKeepAwake = on; }

private:
    struct Hook {
        int id;
        std::function<void()> tick;
        std::function<void(bool)> focus;
    };
    static void RunHooks(std::vector<Hook>& hooks, bool focusValue, bool isFocus);

    Scene mScene;
    NullRenderer mNullRenderer;
    Renderer* mRenderer = &mNullRenderer;
    std::function<void(App&)> mPump;
    std::vector<Hook> mLateTickers, mFocusHooks, mQuitHooks;
    int mNextHookId = 1;
    int64_t mFrames = 0;
    bool mFocused = true;
    bool mQuit = false;
    int mTargetFrameRate = 60;
    bool mKeepAwake = true;
};

}  // namespace platform
