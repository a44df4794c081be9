// The running game's interface in every shipped language: every text a player can see is a
// term translated into that language (or reads the same in all of them: numbers, times,
// symbols, a language's own name), nothing is clipped, and switching the language relabels
// every open window at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "ads/AdHintWindow.h"
#include "ads/LanguagesWindow.h"
#include "ads/RateWindow.h"
#include "ads/SettingsWindow.h"
#include "economy/FloorInfo.h"
#include "features/achievements/AchievementV2Window.h"
#include "features/guide/TipGuideWindow.h"
#include "features/missions/MissionV2Window.h"
#include "features/shop/ShopV2Window.h"
#include "features/spin/SpinWindow.h"
#include "features/tips/TipMgr.h"
#include "features/tips/TipWindows.h"
#include "features/upgrades/UpgradeV2Window.h"
#include "framework/EventManager.h"
#include "framework/GameSettings.h"
#include "framework/GameTexts.h"
#include "platform/Localization.h"
#include "screens/FlyRewardWindow.h"
#include "screens/MsgTipWindow.h"
#include "screens/NewFloorWindow.h"
#include "screens/NewWorldWindow.h"
#include "screens/OfflineWindow.h"
#include "screens/ResetFloorWindow.h"
#include "screens/ScreenEvents.h"
#include "tests/backends/TextFit.h"
#include "tests/game/MainScreenFixture.h"

namespace {

// Opens many of the game's windows together and inspects the texts in the scene, once in each
// language and once across a language switch. Untranslated works from a fresh draw list and
// returns offending texts with their paths, while Shown maps node paths to texts so that two
// moments can be compared. Both tests boot the screen and open a floor before OpenEveryWindow,
// which needs that floor for its panel. TextFitCheck adds the check for clipped text.
class GameTextsTest : public MainScreenTest {
protected:
    // Every drawn text that is neither wordless nor a term of the current language.
    std::vector<std::string> Untranslated() {
        platform::UiLayout layout;
        std::vector<platform::UiDrawItem> items;
        // Lays the scene out on the spot, so the list reflects its present state without waiting
        // for a frame.
        layout.Run(platform::App::Current()->GetScene(), {750, 1334});
        platform::BuildUiDrawList(layout, items);
        const platform::Localization& loc = platform::Loc();
        const std::vector<std::string>& languages = loc.Languages();
        std::vector<std::string> out;
        for (const platform::UiDrawItem& item : items) {
            if (item.kind != platform::UiDrawItem::Kind::Text || GameTexts::IsWordless(item.text)) continue;
            const auto* t = item.node->GetComponent<platform::Text>();
            // The language window lists languages by their own names, which have no translation.
            // The match is on the exact text, wherever it is shown.
            const bool languageName = std::find(languages.begin(), languages.end(), item.text) != languages.end();
            std::string translated;
            // Only the success of the lookup counts. The translation found is not compared with
            // the text on screen, so a term with values filled in still passes.
            const bool term = t && !t->Term().empty() && loc.TryGet(t->Term(), loc.CurrentLanguage(), translated);
            if (!term && !languageName) out.push_back(item.node->Path() + ": \"" + item.text + "\"");
        }
        return out;
    }
    // The texts of every open window, by node path.
    std::map<std::string, std::string> Shown() {
        // Keyed by path, so two snapshots can be matched text by text. Nodes that share a path
        // would share one entry.
        std::map<std::string, std::string> out;
        std::vector<platform::Text*> texts;
        platform::App::Current()->GetScene().Root().GetComponentsInChildren(texts);
        for (const platform::Text* t : texts)
            if (!t->DisplayText().empty()) out[t->node()->Path()] = t->DisplayText();
        return out;
    }
    // The tips' windows, each with a tip of its kind.
    void OpenTipWindows() {
        // A failed ASSERT leaves only this helper; the caller carries on with the windows that
        // follow.
        ASSERT_TRUE(TipMgr::IsEnabled);
        TipMgr* tips = TipMgr::Instance();
        // Looks up the newest tip at each call. Each Random call must therefore be followed
        // directly by opening its window, or the window would get a tip of another kind.
        const auto latest = [tips]() -> const TipInfo& { return *tips->mShowInfos.back(); };
        tips->RandomGift();
        TipGiftWindow::OpenWithTip(latest());
        tips->RandomGold();
        TipGoldItemWindow::OpenWithTip(latest());
        tips->RandomGuide();
        TipGuideWindow::OpenWithTip(latest());
        tips->RandomNews();
        TipNewsWindow::OpenWithTip(latest());
        for (const char* w : {"TipGiftWindow", "TipGoldItemWindow", "TipGuideWindow", "TipNewsWindow"})
            EXPECT_TRUE(IsOpen(w)) << w;
    }
    // The floor is tapped first, while no window covers it. The screen must be booted and floor 1
    // open before this is called.
    void OpenEveryWindow() {
        TapFloor(1);  // its panel
        AdvanceFrames(5);
        SettingsWindow::OpenWindow();
        LanguagesWindow::OpenWindow();
        RateWindow::OpenWindow();
        AdHintWindow::OpenWindow();
        OfflineWindow::OpenWindow(125.0f, 300.0f);
        NewWorldWindow::OpenWindow(2e13);
        ResetFloorWindow::OpenWindow();
        // The data goes in after opening, because it is set on the window's instance. The
        // relabelling test relies on these values for the stage text it expects.
        ResetFloorWindow::Instance()->SetData(1, 1, 2, 1.5);
        MsgTipWindow::ShowTip("Msg_NoEnoughtDiamond");
        OpenTipWindows();
        MissionV2Window::OpenWindow();
        UpgradeV2Window::OpenWindow();
        AchievementV2Window::OpenWindow();
        ShopV2Window::OpenWindow();
        SpinWindow::OpenWindow();
        EventManager::Broadcast(LGFlashTxt("Msg_ClickToSpeedUp", true, 5.0f));
        AdvanceFrames(30);
        // Checked at the end, so a window closed by one opened after it would be caught.
        for (const char* w : {"MissionV2Window", "UpgradeV2Window", "AchievementV2Window", "ShopV2Window", "SpinWindow"})
            EXPECT_TRUE(IsOpen(w)) << w;
    }
};

TEST_F(GameTextsTest, EveryShownTextIsTranslatedAndFitsInEveryLanguage) {
    ASSERT_TRUE(BootScreen());
    OpenFloors(1);
    TextFitCheck fit;
    ASSERT_TRUE(fit.Load());
    // Opened once, outside the language loop, so each language after that also has to relabel
    // windows that are already open.
    OpenEveryWindow();
    for (const std::string& language : platform::Loc().Languages()) {
        SCOPED_TRACE(language);
        GameSettings::Instance().SetmLaungue(language);
        for (FlyRewardType kind : {FlyRewardType::AddHero, FlyRewardType::AutoCollect, FlyRewardType::Boost,
                                   FlyRewardType::Coin, FlyRewardType::Profit}) {
            SCOPED_TRACE(static_cast<int>(kind));
            // Opened directly for each kind, so the AddHero texts are checked too, although that
            // kind is not offered in flight.
            FlyRewardWindow::OpenWindow(kind);
            AdvanceFrames(2);
            EXPECT_EQ(Untranslated(), std::vector<std::string>{});
            EXPECT_EQ(fit.Clipped(platform::App::Current()->GetScene()), std::vector<std::string>{});
        }
    }
}

TEST_F(GameTextsTest, ChoosingALanguageRelabelsEveryOpenWindowAtOnce) {
    ASSERT_TRUE(BootScreen());
    OpenFloors(1);
    OpenEveryWindow();
    const auto english = Shown();
    GameSettings::Instance().SetmLaungue("简体中文");
    const auto chinese = Shown();  // read before any frame runs
    // The switch must neither add nor drop a text. The loop below also looks up each English path
    // in the new map, and at() throws if one is missing.
    ASSERT_EQ(english.size(), chinese.size());
    std::set<std::string> changed;
    // Texts that read the same in both languages, such as plain numbers, stay out of the set, so
    // the test cannot ask for a change everywhere.
    for (const auto& [path, text] : english)
        if (chinese.at(path) != text) changed.insert(path);
    // One label from each of several windows stands for the rest. These are path endings, matched
    // with ends_with, so the nodes above each window do not matter.
    for (const char* path : {"Win_MainWindow/btnCollect/Text", "Win_SettingsWindow/bg/txtTitle",
                             "Win_SettingsWindow/bg/mBtnLanguage/mTxtLanguage", "Win_ResetFloorWindow/bg/txtCurStage",
                             "Win_OfflineWindow/bg/txtProgress", "Win_MsgTipWindow/Body/txtTitle",
                             "Win_WorldPanelWindow/FloorPanel/mTxtLevel"}) {
        const auto it = std::find_if(changed.begin(), changed.end(),
                                     [&](const std::string& p) { return p.ends_with(path); });
        EXPECT_NE(it, changed.end()) << path << " still reads as in English";
    }
    for (const auto& [path, text] : chinese) {
        if (path.ends_with("txtCurStage")) {
            // Checks a composed text: the stage number has to survive the switch while the words
            // around it are rebuilt in the new language.
            EXPECT_EQ(text, "第2阶 - 满级");
        }
    }
}

}  // namespace
