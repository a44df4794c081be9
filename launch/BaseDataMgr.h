#pragma once
// Generic game-state manager: the status stack and the player's settings, offered under the
// game's names. The state itself lives below (framework/GameStatusStack, framework/
// GameSettings) so every folder can read it; this class forwards to it.
// DataMgr (launch/DataMgr.h) is the one concrete manager; member definitions live in
// BaseDataMgr.cpp and are instantiated for it there.

#include <string>

#include "framework/GameSettings.h"
#include "framework/GameStatusStack.h"
#include "framework/KxSingletonComponent.h"
#include "framework/ProjectRes.h"

template <class T>
class BaseDataMgr : public KxSingletonComponent<T> {
public:
    BaseDataMgr();
    ~BaseDataMgr() override;

    // Lifecycle: Init once from the start-up sequence (names the resource folder, creates the
    // setting keys), then LogicUpdate every frame. ClearData deletes every stored value.
    virtual void Init(const std::string& resDir);
    virtual void ClearData();
    virtual void LogicUpdate();

    // Status (see framework/GameStatusStack.h).
    GameMainStatus mStatus() const { return Status().mStatus(); }
    GameSubStatus mSubStatus() const { return Status().mSubStatus(); }
    void ChangeStatus(GameSubStatus subStatus) { Status().ChangeStatus(subStatus); }
    void PopStatus() { Status().PopStatus(); }
    size_t StatusDepth() const { return Status().StatusDepth(); }
    KxEvent<const GameStatusData&>& ActGameStatusChange;

    // Settings (see framework/GameSettings.h; valid after Init).
    bool mSound() const { return Settings().mSound(); }
    bool mMusic() const { return Settings().mMusic(); }
    bool mVibration() const { return Settings().mVibration(); }
    void ToggleSound() { Settings().ToggleSound(); }
    void ToggleMusic() { Settings().ToggleMusic(); }
    void ToggleVibration() { Settings().ToggleVibration(); }
    std::string mLaungue() const { return Settings().mLaungue(); }
    void SetmLaungue(const std::string& language) { Settings().SetmLaungue(language); }
    void PlaySound(const std::string& name) { Settings().PlaySound(name); }
    void PlayMusic(const std::string& name) { Settings().PlayMusic(name); }
    void PlayVibrate(platform::HapticPreset presetType) { Settings().PlayVibrate(presetType); }
    void LightImpact() { Settings().LightImpact(); }
    void MediumImpact() { Settings().MediumImpact(); }
    void HeavyImpact() { Settings().HeavyImpact(); }

    // Resources: every project resource is addressed through ProjectResPath.
    std::string ProjectResPath(const std::string& path) const { return mProjectShortName + "/" + path; }
    std::string mProjectShortName;

private:
    static GameStatusStack& Status() { return GameStatusStack::Instance(); }
    static GameSettings& Settings() { return GameSettings::Instance(); }
};
