/*
 * Pairs the buttons found under a container with the list of languages by position, and applies
 * the one that is clicked. InitCtrl collects the buttons once, Refresh labels them before the
 * window opens and again after a choice, and OnClickLang turns a button index back into a language
 * name. Both lookups rely on the same order of the language list.
 */
#include "ads/LanguagesWindow.h"

#include <fmt/format.h>

#include "framework/EventManager.h"
#include "framework/GameEvents.h"
#include "framework/GameSettings.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/ui/Text.h"
#include "ui/KxButton.h"

void LanguagesArtWin::Bind(ArtBinder& b) {
    b.Get("mBtnClose", mBtnClose, true);
    b.Get("mBtnContainer", mBtnContainer);
}

void LanguagesWindow::InitCtrl() {
    mLanguagesArtWin = ArtWin<LanguagesArtWin>();
    if (!mLanguagesArtWin) return;
    if (mLanguagesArtWin->mBtnClose) mLanguagesArtWin->mBtnClose->onClick().AddListener([this] { CloseWindow(); });
    mBtns.clear();
    if (!mLanguagesArtWin->mBtnContainer) return;
    for (const auto& child : mLanguagesArtWin->mBtnContainer->Children()) {
        KxButton* button = child->GetComponent<KxButton>();
        if (!button) continue;
        // Counts buttons, not children: if the second of three children has no KxButton, the third
        // gets index 1. This keeps the index equal to the button's place in mBtns.
        const int index = static_cast<int>(mBtns.size());
        button->onClick().AddListener([this, index] { OnClickLang(index); });
        mBtns.push_back(button);
    }
}

void LanguagesWindow::Refresh() {
    platform::Log::Info("LanguagesWindow PreOpen");
    const std::vector<std::string>& langs = platform::Loc().Languages();
    platform::Log::Info(fmt::format("Refresh langs {0}", langs.size()));
    const std::string& current = platform::Loc().CurrentLanguage();
    for (size_t i = 0; i < mBtns.size(); ++i) {
        platform::Node* node = mBtns[i]->node();
        // With five buttons and three languages, indexes 3 and 4 are hidden and skipped, so
        // langs[i] stays in range below.
        const bool shown = i < langs.size();
        node->SetActive(shown);
        if (!shown) continue;
        // Each language is written in its own script, whatever language is current.
        if (platform::Node* caption = node->FindChild("Text"))
            if (platform::Text* label = caption->GetComponent<platform::Text>()) label->SetText(langs[i]);
        if (platform::Node* check = node->FindChild("Check")) check->SetActive(langs[i] == current);
    }
}

void LanguagesWindow::OnClickLang(int index) {
    platform::Log::Info("OnSelectLang {index}=>{langs[index]}");
    const std::vector<std::string>& langs = platform::Loc().Languages();
    if (index < 0 || static_cast<size_t>(index) >= langs.size()) return;
    // A copy, because langs refers to the localization's own list and the name is still needed
    // after the language switch.
    const std::string language = langs[static_cast<size_t>(index)];
    GameSettings::Instance().SetmLaungue(language);
    platform::Loc().SetCurrentLanguage(language);
    EventManager::Broadcast(LGEventSettingChange(language));
    // Moves the check mark to the new language, since the window stays open.
    Refresh();
}
