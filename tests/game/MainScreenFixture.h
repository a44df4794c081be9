/*
 * Boots the game with its main screen and gives tests short ways to reach its models, views and
 * windows. SetUp() registers the components, and BootScreen() then creates the launcher and starts
 * the interface, so the lookups and taps below it make sense only after it has returned true.
 * Floors are addressed by number: FloorModel() finds the data in the current factory, and
 * FloorView() goes from there to the object in the world by the model's floor id.
 */
#pragma once
// The real game with its interface and the factory view as the launcher starts them (without
// the battle, see FactoryViewLaunch); driven through the real layout and hit testing (UiDriver).

#include "economy/CoinMgr.h"
#include "platform/ui/Text.h"
#include "screens/MainScreen.h"
#include "screens/MainWindow.h"
#include "screens/WorldPanelWindow.h"
#include "tests/game/UiDriver.h"
#include "tests/game/FactoryViewFixture.h"

using MainScreenLaunch = FactoryViewLaunch;

class MainScreenTest : public UiFixture {
protected:
    void SetUp() override {
        // Tweens() is reached globally and not through the harness, so animations are cleared at
        // both ends of a test to keep them from running on into the next.
        platform::Tweens().KillAll();
        UiFixture::SetUp();
        RegisterAllWorldComponents();
        RegisterMainScreenComponents();
    }
    void TearDown() override {
        platform::Tweens().KillAll();
        UiFixture::TearDown();
    }
    bool BootScreen() {
        Harness().CreateLauncherAs<MainScreenLaunch>();
        if (!BootUi()) return false;
        AdvanceFrames(40);  // the panels' first periodic refresh
        return true;
    }

    Factory* View() { return GameViewMgr::IsEnabled() ? GameViewMgr::Instance()->mCurFacView : nullptr; }
    // The world-panel window shows the panel of that floor.
    bool PanelShows(int floorNum) {
        WorldPanelWindow* w = WorldPanelWindow::Instance();
        return w && w->mFloorUI->mIsShow && w->mFloorUI->mFloor.Get() == FloorView(floorNum);
    }
    FactoryInfo* CurInfo() { return FactoryDataMgr::Instance()->CurFactoryInfo(); }
    // The dictionary is keyed by id, so a floor number has to be searched for. The result is null
    // if the current factory has no such floor.
    FloorInfo* FloorModel(int floorNum) {
        for (const auto& [id, f] : CurInfo()->mFloorDic())
            if (f->mFloorNum() == floorNum) return f.get();
        return nullptr;
    }
    Floor* FloorView(int floorNum) {
        FloorInfo* info = FloorModel(floorNum);
        return info && View() ? View()->FloorOfID(info->mRefFloorID()) : nullptr;
    }
    void OpenFloors(int count) {
        // Takes no payment and skips floors already open or not in the factory: after
        // OpenFloors(1), OpenFloors(4) opens 2, 3 and 4.
        for (int n = 1; n <= count; ++n)
            if (FloorInfo* f = FloorModel(n); f && !f->mIsUnlock()) f->OnSuccessUnlocked();
        CloseDialogs();
    }
    void CloseDialogs() {
        for (const char* w : {"NewFloorWindow", "ResetFloorWindow", "OfflineWindow"})
            if (WindowMgr::Instance().IsOpen(w)) WindowMgr::Instance().CloseWindow(w);
        AdvanceFrames(30);
    }
    // Taps the middle of a floor in the world through the camera.
    void TapFloor(int floorNum, float x = 0.0f) {
        // The floor needs a view, so open it first. Tests pass an x of about 3 to hit the floor
        // beside its own open panel.
        const glm::vec3 p = FloorView(floorNum)->node()->TransformPoint({x, 1.5f, 0.0f});
        const glm::vec3 s = CameraMgr::Instance()->MainCamera()->WorldToScreenPoint(p);
        Harness().Backend().Tap({s.x, s.y});
    }
    std::string TextOf(const std::string& window, const std::string& name) {
        BaseWindow* w = WindowMgr::Instance().FindWindow(window);
        platform::Node* n = nullptr;
        // A name with a slash is a path from the window's root; a plain name is searched for among
        // the descendants.
        if (w) n = name.find('/') == std::string::npos ? w->node()->FindInDescendants(name) : w->node()->Find(name);
        auto* t = n ? n->GetComponent<platform::Text>() : nullptr;
        // The marker makes a text comparison fail with the name of the node that was not found.
        return t ? t->DisplayText() : "<missing " + name + ">";
    }
    bool Visible(const std::string& window, const std::string& name) {
        BaseWindow* w = WindowMgr::Instance().FindWindow(window);
        platform::Node* n = w ? w->node()->FindInDescendants(name) : nullptr;
        return n && n->ActiveInHierarchy();
    }
    bool IsOpen(const std::string& window) { return WindowMgr::Instance().IsOpen(window); }
    double Coins() { return CoinMgr::Instance()->mCoin(); }
};
