/*
 * Turns haptic presets into controller rumble. Init looks for a controller that can rumble and
 * keeps it open in mController; Play does nothing until one is found.
 */
#include "backends/sdl/SdlHaptics.h"

#include <SDL2/SDL.h>

namespace sdl {

SdlHaptics::~SdlHaptics() {
    if (mController) SDL_GameControllerClose(mController);
    if (mInited) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Once the subsystem has started, further calls return at once, so controllers plugged in later
// are not picked up. A failed start may be tried again.
void SdlHaptics::Init() {
    if (mInited) return;
    mInited = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!mInited) return;
    for (int i = 0; i < SDL_NumJoysticks() && !mController; ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* c = SDL_GameControllerOpen(i);
        // Only a controller with rumble is kept, which also ends the loop; others are closed
        // again.
        if (c && SDL_GameControllerHasRumble(c)) mController = c;
        else if (c) SDL_GameControllerClose(c);
    }
}

void SdlHaptics::Play(platform::HapticPreset preset) {
    if (!mController) return;
    // Strength (low, high motor) and length per preset.
    Uint16 lo = 0x4000, hi = 0x4000;
    // These starting values, about a quarter of full strength, apply to a preset without a case
    // below.
    Uint32 ms = 40;
    switch (preset) {
        case platform::HapticPreset::Selection: lo = hi = 0x2000; ms = 20; break;
        case platform::HapticPreset::LightImpact: case platform::HapticPreset::SoftImpact: lo = hi = 0x3000; ms = 30; break;
        case platform::HapticPreset::MediumImpact: lo = hi = 0x7000; ms = 45; break;
        case platform::HapticPreset::HeavyImpact: case platform::HapticPreset::RigidImpact: lo = hi = 0xC000; ms = 60; break;
        case platform::HapticPreset::Success: lo = 0x5000; hi = 0x2000; ms = 80; break;
        case platform::HapticPreset::Warning: lo = 0x8000; hi = 0x4000; ms = 120; break;
        case platform::HapticPreset::Failure: lo = hi = 0xFFFF; ms = 160; break;
    }
    // A new rumble replaces one still running; SDL stops it after ms milliseconds.
    SDL_GameControllerRumble(mController, lo, hi, ms);
}

}  // namespace sdl
