#pragma once
// Boots the real game (the launcher starts the factory view and ticks it every frame) on the
// real templates and the headless backend, without the battle, so production is seen alone;
// and offers the few reads the world tests share.

#include <gtest/gtest.h>

#include "backends/headless/HeadlessBackend.h"
#include "economy/FactoryDataMgr.h"
#include "economy/FactoryInfo.h"
#include "economy/FloorInfo.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/nav/NavSurface.h"
#include "platform/render/Camera.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UiComponents.h"
#include "tests/game/GameFixture.h"
#include "tests/game/NoBattleLaunch.h"
#include "tests/game/UiDriver.h"
#include "world/CameraMgr.h"
#include "world/Factory.h"
#include "world/FactoryBattle.h"
#include "world/Floor.h"
#include "world/FlyComponents.h"
#include "world/GameViewMgr.h"
#include "world/WorldDialogs.h"
#include "world/WorldStartup.h"

using FactoryViewLaunch = NoBattleLaunch;

inline void RegisterAllWorldComponents() {
    platform::RegisterBuiltinComponents();
    platform::RegisterCameraComponents();
    platform::RegisterNavComponents();
    platform::RegisterUiComponents();
    RegisterCameraMgrComponent();
    RegisterFlyComponents();
    RegisterWorldComponents();
}

class FactoryViewTest : public GameFixture {
protected:
    void SetUp() override {
        // Tweens outlive a harness; one left from a previous game would call into it.
        platform::Tweens().KillAll();
        GameFixture::SetUp();
        RegisterAllWorldComponents();
    }

    void TearDown() override {
        platform::Tweens().KillAll();
        GameFixture::TearDown();
    }

    bool BootView() {
        Harness().CreateLauncherAs<FactoryViewLaunch>();
        return Boot();
    }

    Factory* View() { return GameViewMgr::IsEnabled() ? GameViewMgr::Instance()->mCurFacView : nullptr; }
    FactoryInfo* CurInfo() { return FactoryDataMgr::Instance()->CurFactoryInfo(); }
    FloorInfo* FloorModel(int floorNum) {
        for (const auto& [id, f] : CurInfo()->mFloorDic())
            if (f->mFloorNum() == floorNum) return f.get();
        return nullptr;
    }
    Floor* FloorView(int floorNum) {
        FloorInfo* info = FloorModel(floorNum);
        return info && View() ? View()->FloorOfID(info->mRefFloorID()) : nullptr;
    }
    // Opens floors 1..count of the current factory (the first one is free).
    void OpenFloors(int count) {
        for (int n = 1; n <= count; ++n) {
            FloorInfo* f = FloorModel(n);
            if (f && !f->mIsUnlock()) f->OnSuccessUnlocked();
        }
    }
    // Opening a floor shows the modal new-floor dialog, which holds the world's taps and drags
    // until the player taps its OK; this does that, through the real interface.
    void DismissNewFloorWindow() {
        UiDriver ui(Harness());
        EXPECT_TRUE(ui.TapToClose("NewFloorWindow", "NewFloorWindow/btnOK")) << ui.LastError();
    }
    // Screen point of a world position through the main camera.
    glm::vec2 ScreenOf(const glm::vec3& world) {
        platform::Camera* cam = CameraMgr::Instance()->MainCamera();
        const glm::vec3 s = cam->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Steps frames until the current factory's pot is above `pot` (or maxSeconds pass);
    // returns the game seconds it took.
    double SecondsUntilPotAbove(double pot, double maxSeconds) {
        double t = 0.0;
        const float dt = Harness().Backend().Delta();
        while (CurInfo()->mCoin() <= pot && t < maxSeconds) {
            AdvanceFrames(1);
            t += dt;
        }
        return t;
    }
};
