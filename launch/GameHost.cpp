/*
 * Prepares an app for the game, then adds the launcher. BeforeScene runs the static hook and the
 * component registration first, then makes the scene current and attaches tweens and ads.
 */
#include "launch/GameHost.h"

#include "framework/DebugMgr.h"
#include "framework/DynamicFrameMgr.h"
#include "launch/GameLaunch.h"
#include "launch/GameModules.h"
#include "launch/GameReset.h"
#include "launch/Init.h"
#include "platform/Time.h"
#include "platform/services/AdService.h"
#include "platform/tween/TweenManager.h"

void GameHost::BeforeScene(platform::App& app) {
    Init::BeforeSceneLoad();
    RegisterGameComponents();
    // Made current before the Instance() calls below, whose managers belong to this scene.
    platform::Scene::SetCurrent(&app.GetScene());
    platform::AttachTweens(app);
    app.AddLateTicker([] { platform::Ads().Update(platform::Time::UnscaledDeltaTime()); });
    // The developer menu and the frame-rate governor are part of the scene from its start.
    DebugMgr::Instance();
    DynamicFrameMgr::Instance();
}

void GameHost::Shutdown() { ResetGameState(); }

GameLaunch* GameHost::Start(platform::App& app) {
    BeforeScene(app);
    return AddLauncher<GameLaunch>(app);
}
