/*
 * Connects the settings buttons to GameSettings and shows the stored values as on/off images and a
 * language name. The click handlers change a setting without touching the images; Refresh redraws
 * them when an LGEventSettingChange arrives. That event is also how a choice made in
 * LanguagesWindow reaches the language label here.
 */
#include "ads/SettingsWindow.h"

#include "ads/LanguagesWindow.h"
#include "framework/EventManager.h"
#include "framework/GameEvents.h"
#include "framework/GameSettings.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/ui/Text.h"
#include "ui/KxButton.h"

void SettingsArtWin::Bind(ArtBinder& b) {
    b.Get("mBtnClose", mBtnClose, true);
    b.Get("mBtnSound", mBtnSound, true);
    b.Get("mImgSoundOn", mImgSoundOn, true);
    b.Get("mImgSoundOff", mImgSoundOff, true);
    b.Get("mBtnMusic", mBtnMusic, true);
    b.Get("mImgMusicOn", mImgMusicOn, true);
    b.Get("mImgMusicOff", mImgMusicOff, true);
    b.Get("mBtnVibration", mBtnVibration, true);
    b.Get("mImgVibrationOn", mImgVibrationOn, true);
    b.Get("mImgVibrationOff", mImgVibrationOff, true);
    b.Get("mBtnLanguage", mBtnLanguage, true);
    b.Get("mTxtLanguage", mTxtLanguage, true);
}

namespace {
// Shows one image of the pair and hides the other; either may be missing from the layout.
void ShowSwitch(platform::Node* on, platform::Node* off, bool value) {
    if (on) on->SetActive(value);
    if (off) off->SetActive(!value);
}
// Lets InitCtrl wire a button that the layout may lack: a null button is skipped.
void OnClick(KxButton* button, std::function<void()> fn) {
    if (button) button->onClick().AddListener(std::move(fn));
}
}  // namespace

void SettingsWindow::InitCtrl() {
    mSettingsArtWin = ArtWin<SettingsArtWin>();
    if (!mSettingsArtWin) return;
    SettingsArtWin& a = *mSettingsArtWin;
    // The sound and music buttons are hidden, yet their listeners are still added below, so
    // showing the nodes again is enough to make them work.
    if (a.mBtnSound) a.mBtnSound->node()->SetActive(false);
    if (a.mBtnMusic) a.mBtnMusic->node()->SetActive(false);
    OnClick(a.mBtnSound, [] { GameSettings::Instance().ToggleSound(); });
    OnClick(a.mBtnMusic, [] { GameSettings::Instance().ToggleMusic(); });
    OnClick(a.mBtnVibration, [] { GameSettings::Instance().ToggleVibration(); });
    OnClick(a.mBtnLanguage, [this] { OnLang(); });
    OnClick(a.mBtnClose, [this] { CloseWindow(); });
}

// The subscription is kept in mSubs, since OnSettingChange is called on this window.
void SettingsWindow::InitMsg() { mSubs += EventManager::Subscribe(this, &SettingsWindow::OnSettingChange); }

// Reads all values afresh from the settings and the localization and keeps no copy, so it can run
// any number of times with the same result.
void SettingsWindow::Refresh() {
    if (!mSettingsArtWin) return;
    SettingsArtWin& a = *mSettingsArtWin;
    const GameSettings& settings = GameSettings::Instance();
    ShowSwitch(a.mImgSoundOn, a.mImgSoundOff, settings.mSound());
    ShowSwitch(a.mImgMusicOn, a.mImgMusicOff, settings.mMusic());
    ShowSwitch(a.mImgVibrationOn, a.mImgVibrationOff, settings.mVibration());
    const std::string& language = platform::Loc().CurrentLanguage();
    // A language's own name reads the same in every language: plain text, not a term.
    if (a.mTxtLanguage) a.mTxtLanguage->SetText(language);
    platform::Log::Info("Refresh Lang Show " + language);
}

// The setting type is logged but not used to choose what to redraw: one change refreshes all
// switches and the language name.
void SettingsWindow::OnSettingChange(const LGEventSettingChange& e) {
    platform::Log::Info("settingChange:" + e.mSettingType);
    Refresh();
}

void SettingsWindow::OnLang() {
    platform::Log::Info("OnLang");
    // This window is not closed here, so its label can follow the choice through OnSettingChange.
    LanguagesWindow::OpenWindow();
}
