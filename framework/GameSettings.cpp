/*
 * Keeps the player's four settings in stored keys and gates the sound, music and vibration calls
 * on them. Init builds the keys and reconciles the stored language with the localization facility;
 * until then the key pointers are null, which the switches read as off. A change is written to its
 * key first and broadcast second, so listeners that query the settings see the new value.
 */
#include "framework/GameSettings.h"

#include "framework/CfgKeys.h"
#include "framework/EventManager.h"
#include "framework/GameEvents.h"
#include "framework/ProjectRes.h"
#include "framework/SoundMgr.h"
#include "platform/GlobalReset.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/PrefsStore.h"

namespace {
std::unique_ptr<GameSettings>& Slot() {
    static std::unique_ptr<GameSettings> slot;
    return slot;
}

// Shared by the three switches. The broadcast is synchronous and carries the key string, which is
// how a listener tells the switches apart; an exception from a listener reaches the caller with
// the new value already set.
void Toggle(BoolCfgKey* key) {
    if (!key) {
        platform::Log::Error("DataMgr setting toggled before Init");
        return;
    }
    key->SetVal(!key->Val());
    EventManager::Broadcast(LGEventSettingChange(key->Key()));
}
}  // namespace

GameSettings::GameSettings() = default;
// Defaulted here, not in the header, because destroying the unique_ptr members needs the complete
// key types, which the header only forward-declares.
GameSettings::~GameSettings() = default;

GameSettings& GameSettings::Instance() {
    if (!Slot()) {
        Slot().reset(new GameSettings());
        platform::GlobalReset::Register(platform::ResetPhase::Managers, &Slot(), [] { Slot().reset(); });
    }
    return *Slot();
}

void GameSettings::Init() {
    platform::HapticsOut().Init();
    mKeySound = std::make_unique<BoolCfgKey>(kKeySound, true);
    mKeyMusic = std::make_unique<BoolCfgKey>(kKeyMusic, true);
    mKeyVibration = std::make_unique<BoolCfgKey>(kKeyVibration, true);
    platform::Localization& loc = platform::Loc();
    // Asked before the language key is built, so the answer reflects only what earlier runs
    // stored.
    const bool firstStart = !platform::Prefs().HasKey(kKeyLanguage);
    mKeyLanguage = std::make_unique<StringCfgKey>(kKeyLanguage, loc.CurrentLanguage());
    // The language a first start chose (the device's, see GameTexts) stays when the device's
    // locale changes later.
    if (firstStart && !loc.Languages().empty()) mKeyLanguage->SetVal(loc.CurrentLanguage());
    // The stored language wins over the facility's start-up default; one the table does not
    // have (an older build's, a damaged save) gives way to it.
    const std::string stored = mKeyLanguage->Val();
    // With nothing stored or no languages to check against, the facility keeps its current
    // language and the key is left alone.
    if (stored.empty() || loc.Languages().empty()) return;
    if (loc.HasLanguage(stored)) {
        loc.SetCurrentLanguage(stored);
        return;
    }
    platform::Log::Warning(std::string(kKeyLanguage) + ": the stored language \"" + stored + "\" is not shipped; \"" +
                           loc.CurrentLanguage() + "\" is used");
    mKeyLanguage->SetVal(loc.CurrentLanguage());
}

bool GameSettings::mSound() const { return mKeySound && mKeySound->Val(); }
bool GameSettings::mMusic() const { return mKeyMusic && mKeyMusic->Val(); }
bool GameSettings::mVibration() const { return mKeyVibration && mKeyVibration->Val(); }

void GameSettings::ToggleSound() { Toggle(mKeySound.get()); }
void GameSettings::ToggleMusic() { Toggle(mKeyMusic.get()); }
void GameSettings::ToggleVibration() { Toggle(mKeyVibration.get()); }

std::string GameSettings::mLaungue() const {
    return mKeyLanguage ? mKeyLanguage->Val() : platform::Loc().CurrentLanguage();
}

void GameSettings::SetmLaungue(const std::string& language) {
    if (!mKeyLanguage) {
        platform::Log::Error("DataMgr language set before Init");
        return;
    }
    // An unknown language is refused by the facility; storing it would leave the setting
    // and the texts disagreeing.
    if (!platform::Loc().SetCurrentLanguage(language)) return;
    // Stores what the facility reports after the switch, not the argument, so the key and the
    // texts agree.
    mKeyLanguage->SetVal(platform::Loc().CurrentLanguage());
    EventManager::Broadcast(LGEventSettingChange(mKeyLanguage->Key()));
}

void GameSettings::PlaySound(const std::string& name) {
    if (!mSound()) return;
    SoundMgr::Instance()->PlaySound(ProjectRes::Path(name));
}

void GameSettings::PlayMusic(const std::string& name) {
    if (!mMusic()) return;
    SoundMgr::Instance()->PlayMusic(ProjectRes::Path(name));
}

void GameSettings::PlayVibrate(platform::HapticPreset presetType) {
    if (!mVibration()) return;
    platform::HapticsOut().Play(presetType);
}
