#pragma once
// Drives the real game's interface from C++ tests, with the operations of the UI script:
// taps on named widgets (through the real layout and hit testing), taps on reference-screen
// points, holds, drags, focus changes, wall-clock jumps, and running whole scripts.
//
//   class ShopUiTest : public UiFixture {};
//   TEST_F(ShopUiTest, BuysOne) {
//       ASSERT_TRUE(BootUi());
//       ASSERT_TRUE(Ui().Tap("MainWindow/btnShop"));
//       ...
//   }
//
// BootUi() boots the game and makes sure the windows, the flying rewards and the ad trigger
// run, whichever of them the launcher already starts and ticks.

#include <gtest/gtest.h>

#include <string>

#include "ads/AdComponents.h"
#include "ads/AdTriggerMgr.h"
#include "backends/headless/HeadlessBackend.h"
#include "economy/FactoryDataMgr.h"
#include "economy/FactoryInfo.h"
#include "economy/FloorInfo.h"
#include "framework/EventManager.h"
#include "platform/App.h"
#include "platform/Time.h"
#include "screens/CoinWindow.h"
#include "screens/FlyWrapperWindow.h"
#include "screens/ScreenComponents.h"
#include "tests/game/GameFixture.h"
#include "ui/UIRootTwoD.h"
#include "ui/UiComponents.h"
#include "ui/UiScript.h"
#include "ui/WindowMgr.h"
#include "world/FlyComponents.h"
#include "world/FlyMgr.h"

// The headless backend and the harness's fixed clock as a script runner.
class HeadlessScriptRunner : public UiScriptRunner {
public:
    explicit HeadlessScriptRunner(GameHarness& h) : mHarness(h) {}
    void StepFrames(int frames) override { mHarness.AdvanceFrames(frames); }
    float FrameDelta() const override { return mHarness.Backend().Delta(); }
    void PointerDown(glm::vec2 p) override { mHarness.Backend().PointerDown(p); }
    void PointerMove(glm::vec2 p) override { mHarness.Backend().PointerMove(p); }
    void PointerUp(glm::vec2 p) override { mHarness.Backend().PointerUp(p); }
    void SetFocus(bool f) override { mHarness.Backend().SetFocus(f); }
    void AdvanceClock(double s) override { mHarness.Clock().Advance(s); }
    bool Screenshot(const std::string& file, std::string& error) override {
        error = "screenshot " + file + ": a headless run draws nothing";
        return false;
    }
    bool QuitRequested() const override { return mHarness.App().QuitRequested(); }

private:
    GameHarness& mHarness;
};

class UiDriver {
public:
    explicit UiDriver(GameHarness& h) : mHarness(h), mRunner(h), mScript(mRunner) {}

    // Widget operations; false (with the reason in LastError()) when the widget cannot be reached.
    bool Tap(const std::string& target) { return Run("tap " + target); }
    bool Hold(const std::string& target, double seconds) { return Run("hold " + target + " " + std::to_string(seconds)); }
    bool TapScreen(float x, float y) { return Run("tap-screen " + std::to_string(x) + " " + std::to_string(y)); }
    bool Drag(glm::vec2 a, glm::vec2 b, double seconds) {
        return Run("drag " + std::to_string(a.x) + " " + std::to_string(a.y) + " " + std::to_string(b.x) + " " +
                   std::to_string(b.y) + " " + std::to_string(seconds));
    }
    void Focus(bool on) { Run(on ? "focus on" : "focus off"); }
    void Clock(double seconds) { mRunner.AdvanceClock(seconds); }
    void Wait(double seconds) { mHarness.AdvanceSeconds(seconds); }
    // Whether the widget can be tapped now (open window, active, on top).
    bool CanTap(const std::string& target) {
        glm::vec2 p;
        return UiScript::WidgetPoint(target, p, mError);
    }
    // Closes an open dialog as a player does: lets its open animation finish, taps `button`
    // ("Window/path"), lets it close. True when the window is closed afterwards (also when it
    // was not open).
    bool TapToClose(const std::string& window, const std::string& button) {
        for (int tries = 0; tries < 3 && WindowMgr::Instance().IsOpen(window); ++tries) {
            Wait(0.3);
            if (!Tap(button)) return false;
            Wait(0.3);
        }
        if (!WindowMgr::Instance().IsOpen(window)) return true;
        mError = window + " stays open after tapping " + button;
        return false;
    }
    UiScriptResult RunScript(const std::string& text) { return mScript.RunText(text); }
    const std::string& LastError() const { return mError; }

private:
    bool Run(const std::string& line) {
        bool quit = false;
        mError.clear();
        return mScript.RunLine(line, mError, quit);
    }
    GameHarness& mHarness;
    HeadlessScriptRunner mRunner;
    UiScript mScript;
    std::string mError;
};

// GameFixture with the interface running.
class UiFixture : public GameFixture {
protected:
    void SetUp() override {
        ResetUiSingletons();
        GameFixture::SetUp();
        RegisterUiComponents();
        RegisterAdComponents();
        RegisterScreenComponents();
        RegisterFlyComponents();
        // Ticks what the launcher does not tick (yet); a manager ticked this frame is left alone.
        Harness().App().AddLateTicker([] {
            const int64_t frame = platform::Time::FrameCount();
            if (WindowMgr::HasInstance() && WindowMgr::Instance().LastTickFrame() != frame) WindowMgr::Instance().LogicUpdate();
            if (FlyMgr::IsEnabled && FlyMgr::HasInstance() && FlyMgr::Instance()->LastTickFrame() != frame)
                FlyMgr::Instance()->LogicUpdate();
            if (AdTriggerMgr::IsEnabled && AdTriggerMgr::HasInstance() && AdTriggerMgr::Instance()->LastTickFrame() != frame)
                AdTriggerMgr::Instance()->LogicUpdate();
        });
        mDriver = std::make_unique<UiDriver>(Harness());
    }
    void TearDown() override {
        mDriver.reset();
        ResetUiSingletons();
        GameFixture::TearDown();
        ResetUiSingletons();
    }

    // Boot, then whatever the start-up does not do yet: the UI folder, the screens' hooks,
    // the managers, and the always-open windows.
    bool BootUi() {
        if (!Boot()) return false;
        if (WindowMgr::Instance().UIPath().empty()) WindowMgr::Instance().RegUIPath("Stackworks/UI");
        InstallScreens();
        if (!FlyMgr::HasInstance()) FlyMgr::Create();
        if (!AdTriggerMgr::HasInstance()) AdTriggerMgr::Create();
        for (const char* name : {"CoinWindow", "FlyWrapperWindow"})
            if (!WindowMgr::Instance().IsOpen(name)) WindowMgr::Instance().OpenWindow(name);
        AdvanceFrames(1);
        return true;
    }
    UiDriver& Ui() { return *mDriver; }

    // A fresh game earns nothing until its first floor opens; rewards are sized by income.
    // Opening it shows the modal new-floor dialog, which the player then closes with OK.
    void OpenFirstFloor() {
        FactoryInfo* factory = FactoryDataMgr::Instance()->CurFactoryInfo();
        if (!factory) return;
        factory->KeyUnlocked().SetVal(true);
        for (const auto& [id, floor] : factory->mFloorDic()) {
            if (!floor->mIsUnlock()) floor->OnSuccessUnlocked();
            break;
        }
        EXPECT_TRUE(Ui().TapToClose("NewFloorWindow", "NewFloorWindow/btnOK")) << Ui().LastError();
    }

    static void ResetUiSingletons() {
        ResetUiState();
        FlyMgr::DestroyInstance();
        FlyMgr::IsEnabled = false;
        AdTriggerMgr::DestroyInstance();
        AdTriggerMgr::IsEnabled = false;
    }

private:
    std::unique_ptr<UiDriver> mDriver;
};
