// The settings and language windows as a player uses them: reached from the main window,
// only vibration and the language showing, switches flipping through the setting-change
// event, and a chosen language relabelling everything at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/LanguagesWindow.h"
#include "ads/SettingsWindow.h"
#include "framework/EventManager.h"
#include "framework/GameEvents.h"
#include "framework/GameSettings.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/ui/Text.h"
#include "tests/game/UiDriver.h"
#include "ui/WindowMgr.h"

namespace {

// Drives the settings and language windows with simulated taps, then checks what they display,
// what GameSettings and the store hold, and which change events went out. The fixture boots the
// UI, lets the loading window go and only then subscribes, so mChanges holds nothing raised while
// booting. Tests act through Tap, which also waits, and look nodes up by window and name. Log
// captures are created once the settings window is open, and Lines counts the captured texts equal
// to the whole of a given text.
long Lines(const platform::LogCapture& log, const std::string& text) {
    const std::vector<std::string> texts = log.Texts();
    return std::count(texts.begin(), texts.end(), text);
}

class SettingsWindowTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // A failed boot returns here, before anything is subscribed; GoogleTest then skips the
        // test body but still runs TearDown.
        ASSERT_TRUE(BootUi());
        Ui().Wait(0.5);  // the loading window fades out
        mSubs += EventManager::Subscribe<LGEventSettingChange>(
            [this](const LGEventSettingChange& e) { mChanges.push_back(e.mSettingType); });
    }
    void TearDown() override {
        // The callback writes to mChanges through this, so it is dropped first and no event raised
        // during the base teardown can reach it.
        mSubs.Clear();
        UiFixture::TearDown();
    }
    // ASSERT_TRUE leaves only this function: a failed tap marks the test as failed, but the caller
    // goes on with its next line. The wait gives a window time to open or close before the next
    // step.
    void Tap(const std::string& target) {
        ASSERT_TRUE(Ui().Tap(target)) << Ui().LastError();
        Ui().Wait(0.4);
    }
    // `name` is a node name, or a name and a path below it ("Lang1/Text").
    platform::Node* Widget(const char* window, const std::string& name) {
        BaseWindow* w = WindowMgr::Instance().FindWindow(window);
        if (!w) return nullptr;
        // "Lang1/Text" is split at the first slash: Lang1 is searched for among all descendants,
        // then Text is resolved from that node, which tells the equally named children of the
        // buttons apart. Without a slash, substr gets npos as its length and yields the whole
        // name.
        const size_t slash = name.find('/');
        platform::Node* n = w->node()->FindInDescendants(name.substr(0, slash));
        return n && slash != std::string::npos ? n->Find(name.substr(slash + 1)) : n;
    }
    // A window that is not open or a node that is not found reads as not shown, and so does a node
    // under an inactive parent.
    bool Shown(const char* window, const std::string& name) {
        platform::Node* n = Widget(window, name);
        return n && n->ActiveInHierarchy();
    }
    std::string TextOf(const char* window, const std::string& name) {
        platform::Node* n = Widget(window, name);
        auto* t = n ? n->GetComponent<platform::Text>() : nullptr;
        return t ? t->DisplayText() : "<missing>";
    }
    // Opens the settings as a player does.
    void OpenSettings() {
        Tap("MainWindow/btnSetting");
        ASSERT_TRUE(WindowMgr::Instance().IsOpen(SettingsWindow::kTypeName));
    }

    std::vector<std::string> mChanges;
    platform::Subscriptions mSubs;
};

TEST_F(SettingsWindowTest, OnlyVibrationAndTheLanguageShow) {
    OpenSettings();
    struct Case {
        const char* widget;
        bool shown;
    };
    for (const Case& c : {Case{"mBtnVibration", true}, {"mBtnLanguage", true}, {"mTxtLanguage", true},
                          {"mBtnClose", true}, {"mBtnSound", false}, {"mBtnMusic", false}})
        EXPECT_EQ(Shown("SettingsWindow", c.widget), c.shown) << c.widget;
    EXPECT_EQ(TextOf("SettingsWindow", "mTxtLanguage"), "English");
    Tap("SettingsWindow/mBtnClose");
    EXPECT_FALSE(WindowMgr::Instance().IsOpen(SettingsWindow::kTypeName));
}

TEST_F(SettingsWindowTest, TogglingVibrationFlipsBothImagesThroughTheEvent) {
    OpenSettings();
    EXPECT_TRUE(Shown("SettingsWindow", "mImgVibrationOn"));
    EXPECT_FALSE(Shown("SettingsWindow", "mImgVibrationOff"));
    platform::LogCapture log;
    // Vibration starts on, so the first tap turns it off, and the third leaves it off again for
    // the direct toggle further down.
    for (bool expected : {false, true, false}) {
        SCOPED_TRACE(expected);
        Tap("SettingsWindow/mBtnVibration");
        EXPECT_EQ(GameSettings::Instance().mVibration(), expected);
        EXPECT_EQ(Shown("SettingsWindow", "mImgVibrationOn"), expected);
        EXPECT_EQ(Shown("SettingsWindow", "mImgVibrationOff"), !expected);
        EXPECT_EQ(Store().GetInt("Global_Vibration"), expected ? 1 : 0) << "kept in the store";
    }
    EXPECT_EQ(mChanges, std::vector<std::string>(3, "Global_Vibration"));
    EXPECT_EQ(Lines(log, "settingChange:Global_Vibration"), 3);

    // The window refreshes from the event alone, whoever changes the setting.
    GameSettings::Instance().ToggleVibration();
    EXPECT_TRUE(Shown("SettingsWindow", "mImgVibrationOn"));
}

TEST_F(SettingsWindowTest, ChoosingALanguageRelabelsAtOnceAndStaysOpen) {
    OpenSettings();
    platform::LogCapture log;
    Tap("SettingsWindow/mBtnLanguage");
    ASSERT_TRUE(WindowMgr::Instance().IsOpen(LanguagesWindow::kTypeName));
    EXPECT_EQ(Lines(log, "OnLang"), 1);
    EXPECT_EQ(Lines(log, "Refresh langs 6"), 1);
    const std::vector<std::string>& langs = platform::Loc().Languages();
    // Buttons count from 1 and languages from 0, so langs[0], English, belongs to Lang1.
    for (size_t i = 0; i < langs.size(); ++i) {
        const std::string name = "Lang" + std::to_string(i + 1);
        EXPECT_EQ(TextOf("LanguagesWindow", name + "/Text"), langs[i]);
        EXPECT_EQ(Shown("LanguagesWindow", name + "/Check"), i == 0) << "the current one is ticked";
    }

    mChanges.clear();
    Tap("LanguagesWindow/Lang2");
    EXPECT_EQ(Lines(log, "OnSelectLang {index}=>{langs[index]}"), 1);
    EXPECT_EQ(platform::Loc().CurrentLanguage(), "简体中文");
    EXPECT_EQ(GameSettings::Instance().mLaungue(), "简体中文");
    EXPECT_EQ(Store().GetString("Global_Lauguage"), "简体中文");
    // One choice raises two events in this order: the key of the stored setting, then the name of
    // the language itself.
    EXPECT_EQ(mChanges, (std::vector<std::string>{"Global_Lauguage", "简体中文"}));
    EXPECT_TRUE(WindowMgr::Instance().IsOpen(LanguagesWindow::kTypeName)) << "the list stays open";
    EXPECT_TRUE(Shown("LanguagesWindow", "Lang2/Check"));
    EXPECT_FALSE(Shown("LanguagesWindow", "Lang1/Check"));
    EXPECT_EQ(TextOf("LanguagesWindow", "Lang1/Text"), "English") << "names stay in their own script";
    EXPECT_EQ(TextOf("LanguagesWindow", "txtTitle"), "语言");
    EXPECT_EQ(TextOf("SettingsWindow", "txtTitle"), "设置");
    EXPECT_EQ(TextOf("SettingsWindow", "mTxtLanguage"), "简体中文");
    EXPECT_EQ(TextOf("MainWindow", "btnCollect/Text"), "收集");

    Tap("LanguagesWindow/mBtnClose");
    Tap("SettingsWindow/mBtnClose");
    EXPECT_FALSE(WindowMgr::Instance().IsOpen(SettingsWindow::kTypeName));
}

TEST_F(SettingsWindowTest, ButtonsBeyondTheShippedLanguagesAreHidden) {
    // The first row names the languages after the Term column, so this table has two, and its
    // single term gives the title in each. It is loaded before the window opens, so Lang1 and
    // Lang2 show while Lang3 to Lang6 do not.
    ASSERT_TRUE(platform::Loc().LoadTable("two", "Term\tEnglish\tDeutsch\nLanguage\tLanguage\tSprache\n"));
    LanguagesWindow::OpenWindow();
    Ui().Wait(0.4);
    for (int i = 1; i <= 6; ++i) {
        const std::string name = "Lang" + std::to_string(i);
        EXPECT_EQ(Shown("LanguagesWindow", name), i <= 2) << name;
    }
    EXPECT_EQ(TextOf("LanguagesWindow", "Lang2/Text"), "Deutsch");
    Tap("LanguagesWindow/Lang2");
    EXPECT_EQ(TextOf("LanguagesWindow", "txtTitle"), "Sprache");
}

}  // namespace
