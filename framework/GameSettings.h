#pragma once
// The player's settings: sound, music, vibration and language, stored in the preferences
// store, and the sound, music and vibration calls that honour them. Every folder reaches
// them here; DataMgr offers the same operations under its own names.
//
// Init() once the store is ready (DataMgr.Init): creates the keys. Before Init the
// switches read off and the calls do nothing. Each toggle inverts its stored value and
// broadcasts LGEventSettingChange with the key string; setting the language also switches
// the localization facility (an unknown language is refused).

#include <memory>
#include <string>

#include "platform/services/Haptics.h"

class BoolCfgKey;
class StringCfgKey;

class GameSettings {
public:
    static constexpr const char* kKeySound = "Global_Sound";
    static constexpr const char* kKeyMusic = "Global_Music";
    static constexpr const char* kKeyVibration = "Global_Vibration";
    static constexpr const char* kKeyLanguage = "Global_Lauguage";

    static GameSettings& Instance();

    void Init();
    bool IsReady() const { return mKeySound != nullptr; }

    bool mSound() const;
    bool mMusic() const;
    bool mVibration() const;
    void ToggleSound();
    void ToggleMusic();
    void ToggleVibration();
    std::string mLaungue() const;
    void SetmLaungue(const std::string& language);

    // name: a project resource path ("Sound/click"); played only while switched on.
    void PlaySound(const std::string& name);
    void PlayMusic(const std::string& name);
    void PlayVibrate(platform::HapticPreset presetType);
    void LightImpact() { PlayVibrate(platform::HapticPreset::LightImpact); }
    void MediumImpact() { PlayVibrate(platform::HapticPreset::MediumImpact); }
    void HeavyImpact() { PlayVibrate(platform::HapticPreset::HeavyImpact); }

    std::unique_ptr<BoolCfgKey> mKeySound;      // "Global_Sound", default true
    std::unique_ptr<BoolCfgKey> mKeyMusic;      // "Global_Music", default true
    std::unique_ptr<BoolCfgKey> mKeyVibration;  // "Global_Vibration", default true
    std::unique_ptr<StringCfgKey> mKeyLanguage; // "Global_Lauguage", default the facility's language

    ~GameSettings();

private:
    GameSettings();
};
