#pragma once
// The framework's records on the main bus (EventManager): saving and the player's settings.
// Each layer keeps its own records beside its code (economy/EconomyEvents.h, world/WorldEvents.h,
// ads/AdEvents.h, ui/UiEvents.h, screens/ScreenEvents.h, features/FeatureEvents.h). In every
// record the constructor fills the fields in order and every parameter has a default, so a
// publisher can keep one record and overwrite it.

#include <string>
#include <utility>

#include "framework/EventManager.h"

class LGEventGameSave : public GameEvent {};

// GameSettings sends this after the new value is stored, so a handler can read the setting back
// and get the new state. Language changes use it too, so handlers interested in one setting must
// compare the key.
class LGEventSettingChange : public GameEvent {
public:
    std::string mSettingType;  // the config key string of the toggled setting
    explicit LGEventSettingChange(std::string settingType = {}) : mSettingType(std::move(settingType)) {}
};
