#include "launch/GameHost.h"

#include "launch/GameLaunch.h"
#include "launch/Init.h"
#include "platform/Time.h"
#include "platform/services/AdService.h"

void GameHost::BeforeScene(platform::App& app) {
    Init::BeforeSceneLoad();
    platform::Scene::SetCurrent(&app.GetScene());
    app.AddLateTicker([] { platform::Ads().Update(platform::Time::UnscaledDeltaTime()); });
}

GameLaunch* GameHost::Start(platform::App& app) {
    BeforeScene(app);
    return AddLauncher<GameLaunch>(app);
}
