#pragma once
// Boots the real game for a test: memory store, fixed clock (advancing with the frames),
// scripted ads, headless frames of 1/60 s. Every game singleton is reset before and after
// each test, so tests never see each other's state.
//
//   class ShopTest : public GameFixture {};
//   TEST_F(ShopTest, BuysWithDiamonds) {
//       ASSERT_TRUE(Boot());
//       AdvanceSeconds(2.0);
//       ...
//   }
//
// Only tests/game and the suites above it may include this: it pulls in the whole game.

#include <gtest/gtest.h>

#include <memory>

#include "launch/DataMgr.h"
#include "launch/GameHarness.h"
#include "launch/GameLaunch.h"
#include "platform/Log.h"

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override { mHarness = std::make_unique<GameHarness>(); }
    void TearDown() override { mHarness.reset(); }

    // Steps frames until the status is Ready (false after maxFrames).
    bool Boot(int maxFrames = 600) { return mHarness->Boot(maxFrames); }
    int AdvanceFrames(int frames) { return mHarness->AdvanceFrames(frames); }
    int AdvanceSeconds(double seconds) { return mHarness->AdvanceSeconds(seconds); }

    GameHarness& Harness() { return *mHarness; }
    GameLaunch* Launcher() { return mHarness->Launcher(); }
    DataMgr* Data() { return mHarness->Data(); }
    platform::MemoryPrefsStore& Store() { return mHarness->Store(); }
    platform::FixedClock& Clock() { return mHarness->Clock(); }
    platform::ScriptedAdService& Ads() { return mHarness->Ads(); }

private:
    std::unique_ptr<GameHarness> mHarness;
};
