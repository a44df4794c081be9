#pragma once
// The settings window: the player's switches and the current language. Sound and music are
// in the art but hidden (the game plays both unless the stored settings say otherwise); the
// vibration switch shows its on-image exactly while vibration is on. The language entry opens
// LanguagesWindow. Every widget is optional.
//
// Refreshes before opening and on every LGEventSettingChange ("settingChange:<key>").

#include "platform/Subscription.h"
#include "ui/BaseArtWin.h"
#include "ui/BaseWindowWrapper.h"

namespace platform {
class Node;
class Text;
}  // namespace platform
class KxButton;
class LGEventSettingChange;

class SettingsArtWin : public BaseArtWin {
public:
    KxButton* mBtnClose = nullptr;
    KxButton* mBtnSound = nullptr;
    platform::Node* mImgSoundOn = nullptr;
    platform::Node* mImgSoundOff = nullptr;
    KxButton* mBtnMusic = nullptr;
    platform::Node* mImgMusicOn = nullptr;
    platform::Node* mImgMusicOff = nullptr;
    KxButton* mBtnVibration = nullptr;
    platform::Node* mImgVibrationOn = nullptr;
    platform::Node* mImgVibrationOff = nullptr;
    KxButton* mBtnLanguage = nullptr;
    platform::Text* mTxtLanguage = nullptr;

protected:
    void Bind(ArtBinder& b) override;
};

class SettingsWindow : public BaseWindowWrapper<SettingsWindow> {
public:
    static constexpr const char* kTypeName = "SettingsWindow";

    SettingsArtWin* mSettingsArtWin = nullptr;

    void InitCtrl() override;
    void OnPreOpen() override { Refresh(); }
    void InitMsg() override;
    void ClearMsg() override { mSubs.Clear(); }
    void Refresh();

private:
    void OnSettingChange(const LGEventSettingChange& e);
    void OnLang();

    platform::Subscriptions mSubs;
};
