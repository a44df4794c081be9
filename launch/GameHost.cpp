#include "launch/GameHost.h"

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
    platform::Scene::SetCurrent(&app.GetScene());
    platform::AttachTweens(app);
    app.AddLateTicker([] { platform::Ads().Update(platform::Time::UnscaledDeltaTime()); });
}

void GameHost::Shutdown() { ResetGameState(); }

GameLaunch* GameHost::Start(platform::App& app) {
    BeforeScene(app);
    return AddLauncher<GameLaunch>(app);
}
