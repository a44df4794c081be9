/*
 * Connects economy events to sound effects: each event type listed gets its own subscription,
 * which plays one fixed sound whatever the event carries.
 */
#include "economy/EconomySounds.h"

#include "economy/EconomyEvents.h"
#include "framework/EventManager.h"
#include "framework/GameSounds.h"

namespace {
template <class Event> void SoundOn(const char* name) {
    // The lambda copies only the pointer, so name must outlive the subscription.
    GameSounds::Keep(EventManager::Subscribe<Event>([name](const Event&) { GameSounds::Play(name); }));
}
}  // namespace

void InstallEconomySounds() {
    SoundOn<LGEventFloorUnlock>(GameSounds::kUnlock);
    SoundOn<LGEventFactoryUnlock>(GameSounds::kUnlock);
    SoundOn<LGEventFloorUpgrade>(GameSounds::kUpgrade);
    SoundOn<LGEventFactoryUpLevel>(GameSounds::kUpgrade);
    SoundOn<LGEventPrestigeUpgrade>(GameSounds::kUpgrade);
    SoundOn<LGCoinFly>(GameSounds::kCoin);
}
