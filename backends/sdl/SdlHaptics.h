#pragma once
// Vibration through SDL's rumble API on the first game controller or joystick that has one;
// without such a device every call does nothing.

#include "platform/services/Haptics.h"

struct _SDL_GameController;

namespace sdl {

class SdlHaptics : public platform::Haptics {
public:
    ~SdlHaptics() override;
    void Init() override;
    void Play(platform::HapticPreset preset) override;
    bool HasDevice() const { return mController != nullptr; }

private:
    _SDL_GameController* mController = nullptr;
    bool mInited = false;
};

}  // namespace sdl
