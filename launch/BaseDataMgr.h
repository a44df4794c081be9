#pragma once
// Generic game-state manager: the status stack and the player's settings.
// DataMgr (launch/DataMgr.h) is the one concrete manager; member definitions live in
// BaseDataMgr.cpp and are instantiated for it there.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/KxEvent.h"
#include "framework/KxSingletonComponent.h"
#include "launch/GameStatus.h"
#include "platform/services/Haptics.h"

class BoolCfgKey;
class StringCfgKey;

template <class T>
class BaseDataMgr : public KxSingletonComponent<T> {
public:
    BaseDataMgr();
    ~BaseDataMgr() override;

    // Lifecycle: Init once from the start-up sequence (creates the setting keys), then
    // LogicUpdate every frame. ClearData deletes every stored value.
    virtual void Init(const std::string& resDir);
    virtual void ClearData();
    virtual void LogicUpdate();

    // Status. ChangeStatus to the current sub status does nothing; otherwise the main status
    // follows the sub status, the sub status is pushed (a stack past 20 entries restarts with
    // the newest) and ActGameStatusChange is raised. PopStatus returns to the previous sub
    // status without an event, or to Ready when the stack empties.
    GameMainStatus mStatus() const { return _mGameStatus; }
    GameSubStatus mSubStatus() const;
    void ChangeStatus(GameSubStatus subStatus);
    void PopStatus();
    size_t StatusDepth() const { return _mSubGameStatuses.size(); }
    KxEvent<const GameStatusData&> ActGameStatusChange;

    // Settings (valid after Init). Each toggle inverts its stored value and broadcasts
    // LGEventSettingChange with the key string; writing the language also switches the
    // localization facility. Sounds, music and vibration play only while switched on.
    bool mSound() const;
    bool mMusic() const;
    bool mVibration() const;
    void ToggleSound();
    void ToggleMusic();
    void ToggleVibration();
    std::string mLaungue() const;
    void SetmLaungue(const std::string& language);
    void PlaySound(const std::string& name);
    void PlayMusic(const std::string& name);
    void PlayVibrate(platform::HapticPreset presetType);
    void LightImpact();
    void MediumImpact();
    void HeavyImpact();

    // Resources: every project resource is addressed through ProjectResPath.
    std::string ProjectResPath(const std::string& path) const { return mProjectShortName + "/" + path; }

    std::unique_ptr<BoolCfgKey> mKeySound;
    std::unique_ptr<BoolCfgKey> mKeyMusic;
    std::unique_ptr<BoolCfgKey> mKeyVibration;
    std::unique_ptr<StringCfgKey> mKeyLanguage;
    std::string mProjectShortName;

protected:
    GameMainStatus _mGameStatus = GameMainStatus::Idle;
    std::vector<GameSubStatus> _mSubGameStatuses;  // back() is the current sub status
};
