#pragma once
// The game scene as the player's build starts it: the before-scene hook, the debug menu and
// the frame-rate governor, then the launcher on its own top-level node with the first update
// slot, and the ad service advanced once a frame (unscaled time, so ads finish while the
// game is paused). Used by the app and by the test harness so both boot the same way.
// Services and the store are installed by the caller first.

#include "platform/App.h"

class GameLaunch;

class GameHost {
public:
    static GameLaunch* Start(platform::App& app);
    // After the app has quit (and saved): destroys the managers in dependency order, so no
    // model outlives what it watches when the process exits.
    static void Shutdown();

    // The same in two steps, for a launcher class derived from GameLaunch (tests).
    static void BeforeScene(platform::App& app);
    template <class T>
    static T* AddLauncher(platform::App& app) {
        platform::Scene& scene = app.GetScene();
        T* launcher = scene.CreateNode("GameLaunch")->template AddComponent<T>();
        scene.SetFirst(launcher);
        return launcher;
    }
};
