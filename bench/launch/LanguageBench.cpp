// Cost of switching the language with ten windows open in the real game: the switch itself
// (the setting stored, every label marked for relabelling, the settings window refreshed),
// and the next frame's texts — every shown label looked up again in the new language and
// laid out in the game's font, as the renderer does — against the same frame without a
// switch.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "ads/AdHintWindow.h"
#include "ads/LanguagesWindow.h"
#include "ads/RateWindow.h"
#include "ads/SettingsWindow.h"
#include "backends/fonts/FontFace.h"
#include "framework/GameSettings.h"
#include "launch/GameHarness.h"
#include "platform/App.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/assets/Resources.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiLayout.h"
#include "screens/FlyRewardWindow.h"
#include "screens/MsgTipWindow.h"
#include "screens/OfflineWindow.h"
#include "screens/ResetFloorWindow.h"
#include "ui/WindowMgr.h"

namespace {

class TenWindows {
public:
    TenWindows() {
        platform::Log::SetConsole(false);
        mGame.Boot();
        // Open with the game: the currency bar, the main window, the world panels.
        SettingsWindow::OpenWindow();
        LanguagesWindow::OpenWindow();
        RateWindow::OpenWindow();
        AdHintWindow::OpenWindow();
        OfflineWindow::OpenWindow(125.0f, 300.0f);
        ResetFloorWindow::OpenWindow();
        ResetFloorWindow::Instance()->SetData(1, 1, 2, 1.5);
        FlyRewardWindow::OpenWindow(FlyRewardType::Profit);
        MsgTipWindow::ShowTip("Msg_NoEnoughtDiamond");
        mGame.AdvanceFrames(30);
        mFace.Load(backends::GameFontFiles(platform::Resources::Root()));
        mLanguages = platform::Loc().Languages();
    }
    int OpenWindows() const { return static_cast<int>(WindowMgr::Instance().mOpenWinNames().size()); }

    void Switch() {
        mNext = (mNext + 1) % mLanguages.size();
        GameSettings::Instance().SetmLaungue(mLanguages[mNext]);
    }
    // What the next frame does with the texts; returns how many it laid out.
    int DrawTexts() {
        mLayout.Run(mGame.App().GetScene(), {750, 1334});
        platform::BuildUiDrawList(mLayout, mItems);
        int texts = 0;
        for (const platform::UiDrawItem& item : mItems) {
            if (item.kind != platform::UiDrawItem::Kind::Text) continue;
            const glm::vec2 box = item.rect.max - item.rect.min;
            benchmark::DoNotOptimize(platform::LayoutText(mFace, item.text, item.fontSize, box, {item.wrap, item.minFontSize}));
            ++texts;
        }
        return texts;
    }

private:
    GameHarness mGame;
    backends::FontFace mFace;
    std::vector<std::string> mLanguages;
    size_t mNext = 0;
    platform::UiLayout mLayout;
    std::vector<platform::UiDrawItem> mItems;
};

void BM_SwitchLanguage(benchmark::State& state) {
    TenWindows game;
    state.counters["windows"] = game.OpenWindows();
    for (auto _ : state) game.Switch();
}

void BM_SwitchAndDrawTheTexts(benchmark::State& state) {
    TenWindows game;
    state.counters["windows"] = game.OpenWindows();
    int texts = 0;
    for (auto _ : state) {
        game.Switch();
        texts = game.DrawTexts();
    }
    state.counters["texts"] = texts;
}

void BM_DrawTheTextsWithoutASwitch(benchmark::State& state) {
    TenWindows game;
    int texts = 0;
    for (auto _ : state) texts = game.DrawTexts();
    state.counters["texts"] = texts;
}

BENCHMARK(BM_SwitchLanguage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SwitchAndDrawTheTexts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawTheTextsWithoutASwitch)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
