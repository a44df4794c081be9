/*
 * Starts the sound system once, checks that the clips exist, and keeps the music in step with the
 * player's music switch. Subscriptions collect in one shared holder, which a global reset empties
 * together with the init flag, so a later Init subscribes afresh.
 */
#include "framework/GameSounds.h"

#include "framework/EventManager.h"
#include "framework/GameEvents.h"
#include "framework/GameSettings.h"
#include "framework/ProjectRes.h"
#include "framework/SoundMgr.h"
#include "platform/GlobalReset.h"
#include "platform/Log.h"
#include "platform/Subscription.h"
#include "platform/services/Audio.h"

namespace {
platform::Subscriptions& Subs() {
    static platform::Subscriptions subs;
    return subs;
}
bool sInited = false;

// PlayMusic checks the switch itself, so with music off this only sets the volume.
void StartMusic() {
    SoundMgr::Instance()->SetMusicVol(1.0f, false);
    GameSettings::Instance().PlayMusic(GameSounds::kMusic);
}

void OnSettingChange(const LGEventSettingChange& e) {
    if (e.mSettingType != GameSettings::kKeyMusic) return;
    // The toggle stores its value before broadcasting, so this reads the new state: going from off
    // to on starts the music again.
    if (GameSettings::Instance().mMusic())
        StartMusic();
    else
        SoundMgr::Instance()->SetMusicVol(1.0f, true);
}
}  // namespace

void GameSounds::Init() {
    if (sInited) return;
    sInited = true;
    platform::GlobalReset::Register(platform::ResetPhase::Services, &sInited, [] {
        Subs().Clear();
        sInited = false;
    });
    SoundMgr::Instance()->Init(kCoolDown);
    for (const char* name : {kClick, kCoin, kUnlock, kUpgrade, kHit, kChest, kBossDie, kMusic}) {
        const std::string path = ProjectRes::Path(name);
        if (!platform::AudioOut().HasClip(path))
            platform::Log::Warning("Sound " + path + " is missing (scripts/make-sounds makes it); it stays silent");
    }
    Subs() += EventManager::Subscribe<LGEventSettingChange>(&OnSettingChange);
    StartMusic();
}

void GameSounds::Keep(platform::Subscription sub) { Subs() += std::move(sub); }

bool GameSounds::IsInited() { return sInited; }

void GameSounds::Play(const char* name) { GameSettings::Instance().PlaySound(name); }
