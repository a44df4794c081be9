#pragma once
// The game's sounds (synthesised at build time by scripts/make-sounds into
// Stackworks/Sound/) and what plays them. Every play goes through the player's settings
// (GameSettings::PlaySound: nothing while sound is off) and SoundMgr's cool-down, so a burst
// of hits or coins sounds once per kCoolDown.
//
// Init() once at start-up, after the settings keys exist: SoundMgr.Init(kCoolDown), one
// warning per sound file that is missing (it then stays silent), and the background music,
// which loops while music is on and follows the music switch. The layers above give their
// model events a sound with Keep() (economy/EconomySounds: unlocks, upgrades, coins flying to
// the bar); those subscriptions end with the sounds on a reset. Views call Play() for their
// own moments (a button click, a hit on the boss, the chest).

#include "platform/Subscription.h"

class GameSounds {
public:
    static constexpr const char* kClick = "Sound/click";
    static constexpr const char* kCoin = "Sound/coin";
    static constexpr const char* kUnlock = "Sound/unlock";
    static constexpr const char* kUpgrade = "Sound/upgrade";
    static constexpr const char* kHit = "Sound/hit";
    static constexpr const char* kChest = "Sound/chest";
    static constexpr const char* kBossDie = "Sound/boss_die";
    static constexpr const char* kMusic = "Sound/bgm";
    static constexpr float kCoolDown = 0.1f;

    static void Init();
    // Holds a subscription that plays a sound, until the sounds are reset.
    static void Keep(platform::Subscription sub);
    static bool IsInited();
    static void Play(const char* name);
};
