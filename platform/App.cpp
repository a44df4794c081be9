/*
 * Runs the frame loop's single step and passes focus and quit on to the scene and then to the
 * hooks. The three hook lists share one id counter and one runner, RunHooks. Constructing an App
 * makes it and its scene current, and destroying it undoes that.
 */
#include "platform/App.h"

#include "platform/GlobalReset.h"

#include "platform/Input.h"
#include "platform/Routine.h"
#include "platform/Time.h"

#include <algorithm>
#include <cassert>

namespace platform {

namespace {
App* sCurrentApp = nullptr;
}

App::App() {
    assert(!sCurrentApp && "App: only one app at a time");
    sCurrentApp = this;
    Scene::SetCurrent(&mScene);
    // Game time starts again with the next game.
    GlobalReset::Register(ResetPhase::Engine, &sCurrentApp, [] { Time::Reset(); });
}

App::~App() {
    // Cleared just when still pointing at this app's scene, so a scene made current by someone
    // else stays.
    if (Scene::Current() == &mScene) Scene::SetCurrent(nullptr);
    if (sCurrentApp == this) sCurrentApp = nullptr;
}

App* App::Current() { return sCurrentApp; }

void App::SetRenderer(Renderer* renderer) { mRenderer = renderer ? renderer : &mNullRenderer; }

// Ids come from one counter across the three lists, so RemoveHook needs no list name. Counting
// starts at 1 because 0 marks a removed hook.
int App::AddLateTicker(std::function<void()> tick) {
    mLateTickers.push_back({mNextHookId, std::move(tick), {}});
    return mNextHookId++;
}

int App::AddFocusHook(std::function<void(bool)> hook) {
    mFocusHooks.push_back({mNextHookId, {}, std::move(hook)});
    return mNextHookId++;
}

int App::AddQuitHook(std::function<void()> hook) {
    mQuitHooks.push_back({mNextHookId, std::move(hook), {}});
    return mNextHookId++;
}

void App::RemoveHook(int id) {
    // Cleared in place, dropped when the list is next run, so a hook may remove itself.
    for (auto* list : {&mLateTickers, &mFocusHooks, &mQuitHooks})
        for (Hook& h : *list)
            if (h.id == id) h.id = 0;
}

void App::RunHooks(std::vector<Hook>& hooks, bool focusValue, bool isFocus) {
    // Hooks added while running wait for the next run.
    size_t count = hooks.size();
    for (size_t i = 0; i < count; ++i) {
        if (hooks[i].id == 0) continue;
        if (isFocus) {
            // Copied before the call: a hook that adds another may make the vector reallocate,
            // which would destroy the function while it runs.
            auto fn = hooks[i].focus;
            fn(focusValue);
        } else {
            auto fn = hooks[i].tick;
            fn();
        }
    }
    // Erasing waits until the loop is over, so the indexes above stay valid.
    hooks.erase(std::remove_if(hooks.begin(), hooks.end(), [](const Hook& h) { return h.id == 0; }), hooks.end());
}

void App::Step(float unscaledDelta) {
    Input::BeginFrame();
    if (mPump) mPump(*this);
    // Time moves after the pump and before the scene, so components and routines see this frame's
    // time.
    Time::Advance(unscaledDelta);
    mScene.Update();
    Routines().Step();
    RunHooks(mLateTickers, false, false);
    mRenderer->Draw(mScene);
    Routines().StepEndOfFrame();
    ++mFrames;
}

void App::SetFocus(bool focused) {
    // mFocused starts true, so a first report of having focus reaches nobody.
    if (focused == mFocused) return;
    mFocused = focused;
    mScene.BroadcastFocus(focused);
    RunHooks(mFocusHooks, focused, true);
}

void App::Quit() {
    if (mQuit) return;
    // Set before the broadcast, so a component or hook that calls Quit again returns at once.
    mQuit = true;
    mScene.BroadcastQuit();
    RunHooks(mQuitHooks, false, false);
}

}  // namespace platform
