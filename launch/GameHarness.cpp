/*
 * Builds a whole game inside one process by putting test services into the platform's slots, then
 * drives it frame by frame through the headless backend. The constructor fills the slots before it
 * creates the app; Boot or CreateLauncher then starts the scene, and the Advance calls step it.
 * The harness keeps its own handles to the store, clock and ads, so a test can change what the
 * running game sees.
 */
#include "launch/GameHarness.h"

#include "backends/headless/HeadlessBackend.h"
#include "economy/FactoryDataMgr.h"
#include "economy/FactoryInfo.h"
#include "economy/FloorInfo.h"
#include "launch/DataMgr.h"
#include "launch/GameHost.h"
#include "launch/GameLaunch.h"
#include "launch/GameReset.h"
#include "launch/Init.h"
#include "ui/WindowMgr.h"
#include "platform/App.h"
#include "platform/Time.h"
#include "platform/services/Analytics.h"

GameHarness::GameHarness() {
    // The reset comes before the seed and the services, so it cannot undo what is installed below.
    ResetGameState();
    Init::SetSeed(Init::kRandomSeed);  // tests draw the same numbers on every run
    auto store = std::make_unique<platform::MemoryPrefsStore>();
    // The raw pointer must be read before the move, which leaves `store` null while the object
    // lives on in the platform slot.
    mStore = store.get();
    platform::SetPrefs(std::move(store));
    mClock = std::make_shared<platform::FixedClock>(StartTime());
    platform::SetClock(mClock);
    mAds = std::make_shared<platform::ScriptedAdService>();
    mAds->SetRewardReady(true);
    mAds->SetInterstitialReady(true);
    platform::SetAds(mAds);
    platform::SetAnalytics(std::make_shared<platform::MemoryAnalytics>());
    mApp = std::make_unique<platform::App>();
    mBackend = std::make_unique<platform::HeadlessBackend>(*mApp);
    // The wall clock runs with the frames, as in a headless run of the game.
    mApp->AddLateTicker([clock = mClock] { clock->Advance(platform::Time::UnscaledDeltaTime()); });
}

GameHarness::~GameHarness() {
    // The backend was built on the app, so it goes first; the game state is reset only after both
    // are gone.
    mBackend.reset();
    mApp.reset();
    ResetGameState();
    platform::SetAds(std::make_shared<platform::ScriptedAdService>());
    platform::SetAnalytics(std::make_shared<platform::MemoryAnalytics>());
    Init::SetSeed(std::nullopt);
    platform::SetClock(std::make_shared<platform::SystemClock>());
    platform::SetPrefs(std::make_unique<platform::MemoryPrefsStore>());
}

GameLaunch* GameHarness::CreateLauncher() {
    if (!mLauncher) mLauncher = GameHost::Start(*mApp);
    return mLauncher;
}

bool GameHarness::IsReady() const {
    // The order of the tests matters: the DataMgr instance is asked for its status only after the
    // launcher has finished its start-up.
    return mLauncher && mLauncher->inited && DataMgr::IsEnabled() &&
           DataMgr::Instance()->mStatus() == GameMainStatus::Ready;
}

bool GameHarness::Boot(int maxFrames) {
    CreateLauncher();
    // The default of 600 frames at 1/60 s is at most 10 seconds of game time.
    return mBackend->RunUntil([this] { return IsReady(); }, maxFrames);
}

int GameHarness::AdvanceFrames(int frames) {
    return mBackend->Step(frames);
}

int GameHarness::AdvanceSeconds(double seconds) {
    return mBackend->RunSeconds(seconds);
}

void GameHarness::GrowTower(int level, double warmSeconds) {
    FactoryInfo* factory = FactoryDataMgr::IsEnabled ? FactoryDataMgr::Instance()->CurFactoryInfo() : nullptr;
    if (!factory) return;
    for (const auto& [id, floor] : factory->mFloorDic()) {
        // A floor that is already open skips the unlock and just gets the level.
        if (!floor->mIsUnlock()) floor->OnSuccessUnlocked();
        floor->KeyLV().SetVal(level);
    }
    // The player dismisses the new-floor dialogs; the tower is then seen with the main window.
    if (WindowMgr::Instance().IsOpen("NewFloorWindow")) WindowMgr::Instance().CloseWindow("NewFloorWindow");
    AdvanceSeconds(warmSeconds);
}

DataMgr* GameHarness::Data() const {
    return DataMgr::IsEnabled() ? DataMgr::Instance() : nullptr;
}
