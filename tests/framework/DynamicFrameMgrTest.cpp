// The frame-rate governor against a fake timing source: when it decides, which level each
// mean leads to from each level, what a level changes, and forced levels.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/DynamicFrameMgr.h"
#include "platform/App.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Node.h"

namespace {

// Reports `gpuMs` for every frame captured while `reports` is on; none otherwise.
class FakeTimings : public platform::FrameTimingSource {
public:
    double gpuMs = 0.0;
    bool reports = true;
    // Counts calls even while `reports` is off, so a test can tell a governor that did not sample
    // from one that sampled and got nothing.
    int captures = 0;

    // Latches `gpuMs` and `reports` as they are at the call; changing either field later affects
    // only the next capture, not the timing already held.
    void Capture() override {
        ++captures;
        mHave = reports;
        mCaptured = gpuMs;
    }
    // Hands out at most one timing whatever `count` is, and leaves `out` untouched when it returns
    // 0, so callers must go by the return value.
    uint32_t LatestTimings(uint32_t count, platform::FrameTiming* out) const override {
        if (!mHave || count == 0) return 0;
        out[0].gpuFrameTime = mCaptured;
        return 1;
    }

private:
    bool mHave = false;
    double mCaptured = 0.0;
};

// Each test drives the governor through `app.Step`, with the fake source supplying the GPU time
// and a main camera in the scene for the render scale to act on.
class Governor : public testing::Test {
protected:
    void SetUp() override {
        platform::Time::Reset();
        platform::RenderSettings::Reset();
        platform::Screen::SetSize(1080, 1920);
        platform::FrameTimings::SetSource(&timings);
        camera = app.GetScene().CreateNode("Camera")->AddComponent<platform::Camera>();
        camera->SetMain(true);
        governor = DynamicFrameMgr::Instance();
        // 120 is a rate that none of the levels sets (they use 60 and 30), so a test can see
        // whether a level has been applied at all.
        app.SetTargetFrameRate(120);
    }
    void TearDown() override {
        // The source is a member of this fixture, so the global pointer to it has to be cleared
        // before the fixture is destroyed.
        platform::FrameTimings::SetSource(nullptr);
        platform::RenderSettings::Reset();
        platform::Screen::SetSize(750, 1334);
        platform::Time::Reset();
    }
    // `gpuMs` is set once before the steps and stays in force afterwards, until the next call
    // replaces it.
    void Frames(int n, double gpuMs) {
        timings.gpuMs = gpuMs;
        for (int i = 0; i < n; ++i) app.Step(1.0f / 60.0f);
    }

    platform::App app;
    FakeTimings timings;
    platform::Camera* camera = nullptr;
    DynamicFrameMgr* governor = nullptr;
};

using DT = DynamicType;

TEST(DynamicFrameMgrChoice, HysteresisBoundsOfEachLevel) {
    struct Case {
        DT current;
        double mean;
        DT expected;
    };
    // Limits are inclusive, hence the pairs such as 16.0 and 16.01. The current level shifts them:
    // 19 ms keeps High in High but leaves Normal in Normal, since going up from Normal takes 10 ms
    // or less. A mean of 0 would pass each of the High limits, so it needs its own answer.
    const Case cases[] = {
        {DT::None, 16.0, DT::High},     {DT::None, 16.01, DT::Normal}, {DT::None, 33.0, DT::Normal},
        {DT::None, 33.01, DT::Low},     {DT::High, 20.0, DT::High},    {DT::High, 20.01, DT::Normal},
        {DT::High, 33.0, DT::Normal},   {DT::High, 33.01, DT::Low},    {DT::Normal, 10.0, DT::High},
        {DT::Normal, 10.01, DT::Normal}, {DT::Normal, 40.0, DT::Normal}, {DT::Normal, 40.01, DT::Low},
        {DT::Low, 16.0, DT::High},      {DT::Low, 16.01, DT::Normal},  {DT::Low, 20.0, DT::Normal},
        {DT::Low, 20.01, DT::Low},      {DT::High, 19.0, DT::High},    {DT::Normal, 19.0, DT::Normal},
        // No timings at all: Normal from anywhere.
        {DT::None, 0.0, DT::Normal},    {DT::High, 0.0, DT::Normal},   {DT::Low, 0.0, DT::Normal},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DynamicFrameMgr::ChooseType(c.current, c.mean), c.expected)
            << "from " << DynamicTypeName(c.current) << " at " << c.mean << " ms";
    }
}

// Each phase runs `frames` frames at `gpuMs` and expects `level` at its end.
TEST_F(Governor, SettlesOnTheLevelTheRunningMeanCallsFor) {
    struct Phase {
        int frames;
        double gpuMs;
        DT level;
    };
    struct Case {
        const char* name;
        std::vector<Phase> phases;
    };
    const std::vector<Case> cases = {
        {"25 ms waits for frame 150, then Normal for good", {{149, 25, DT::None}, {1, 25, DT::Normal}, {400, 25, DT::Normal}}},
        {"45 ms gives Low", {{150, 45, DT::Low}}},
        // A level holds 5 s (300 frames) before it may change.
        {"Low falls back to Normal at 18 ms, not High",
         {{150, 45, DT::Low}, {295, 18, DT::Low}, {10, 18, DT::Normal}, {400, 18, DT::Normal}}},
        {"from Normal only 10 ms reaches High", {{150, 25, DT::Normal}, {400, 11, DT::Normal}, {100, 10, DT::High}}},
        {"High holds at 19 ms and leaves at 21", {{150, 12, DT::High}, {400, 19, DT::High}, {100, 21, DT::Normal}}},
        {"Normal holds at 19 ms", {{150, 25, DT::Normal}, {100, 19, DT::Normal}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app.GetScene().Clear();  // a fresh governor for each case
        camera = app.GetScene().CreateNode("Camera")->AddComponent<platform::Camera>();
        governor = DynamicFrameMgr::Instance();
        int frame = 0;
        for (const Phase& p : c.phases) {
            Frames(p.frames, p.gpuMs);
            frame += p.frames;
            EXPECT_EQ(governor->CurrentType(), p.level) << "after frame " << frame;
        }
    }
}

// Two minutes at 60 frames a second whose frame time may depend on the level in force: no
// change within 5 s of the last, no return to a level within 20 s of having left it.
struct Change {
    double at;
    DT level;
};

TEST_F(Governor, HoldsEachLevelAndBacksOffAStepThatHadToBeUndone) {
    struct Case {
        const char* name;
        double (*gpuMs)(DT level, double t);
        bool backsOff;  // some level has to be given up
    };
    const Case cases[] = {
        // Shadows cost more than the band: 8 ms without them calls for High, 25 ms with them
        // for Normal. The bounds alone flip this device every few frames.
        {"shadows cost 17 ms", [](DT level, double) { return level == DT::High ? 25.0 : 8.0; }, true},
        // The scene itself alternates between light and heavy every half second.
        {"frame time alternates 8 / 25 ms", [](DT, double t) { return std::fmod(t, 1.0) < 0.5 ? 8.0 : 25.0; }, true},
        {"frame time alternates 8 / 45 ms each frame",
         [](DT, double t) { return static_cast<int>(t * 60.0 + 0.5) % 2 ? 8.0 : 45.0; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app.GetScene().Clear();
        camera = app.GetScene().CreateNode("Camera")->AddComponent<platform::Camera>();
        governor = DynamicFrameMgr::Instance();
        std::vector<Change> changes;
        platform::LogCapture log;
        const double start = platform::Time::UnscaledTime();
        for (int frame = 0; frame < 120 * 60; ++frame) {
            const double t = platform::Time::UnscaledTime() - start;
            const DT before = governor->CurrentType();
            Frames(1, c.gpuMs(before, t));
            if (governor->CurrentType() != before) changes.push_back({t, governor->CurrentType()});
        }
        ASSERT_FALSE(changes.empty());
        EXPECT_EQ(static_cast<int>(changes.size()), governor->ChangeCount());
        for (size_t i = 1; i < changes.size(); ++i)
            EXPECT_GE(changes[i].at - changes[i - 1].at, 5.0 - 1e-6) << "change " << i << " came too soon";
        for (size_t i = 2; i < changes.size(); ++i) {
            if (changes[i].level == changes[i - 2].level) {
                EXPECT_GE(changes[i].at - changes[i - 2].at, 20.0 - 1e-6)
                    << "back to " << DynamicTypeName(changes[i].level) << " at " << changes[i].at;
            }
        }
        EXPECT_LE(changes.size(), 8u) << "two minutes of a flickering device";
        // Every change says why, with its hold and, for an undoing one, when the step may come back.
        int lines = 0, backoffs = 0;
        for (const std::string& line : log.Texts()) {
            if (line.rfind("DynamicFrame ", 0) != 0) continue;
            ++lines;
            EXPECT_NE(line.find("holds 5 s"), std::string::npos) << line;
            if (line.find("again not before") != std::string::npos) ++backoffs;
        }
        EXPECT_EQ(lines, governor->ChangeCount());
        EXPECT_EQ(backoffs > 0, c.backsOff);
    }
}

TEST_F(Governor, AStepItBackedOffFromIsTriedAgainLater) {
    // The heavy scene makes High too slow once; later the scene is light for good and High
    // comes back after the back-off, not never.
    Frames(150, 8.0);
    ASSERT_EQ(governor->CurrentType(), DT::High);
    Frames(300, 25.0);
    ASSERT_EQ(governor->CurrentType(), DT::Normal);
    Frames(19 * 60, 8.0);
    EXPECT_EQ(governor->CurrentType(), DT::Normal) << "inside the 20 s back-off";
    Frames(2 * 60, 8.0);
    EXPECT_EQ(governor->CurrentType(), DT::High);
    // A real slowdown is never held back by a back-off, only by the dwell.
    Frames(300, 45.0);
    EXPECT_EQ(governor->CurrentType(), DT::Low);
}

TEST_F(Governor, WithoutTimingsSettlesInNormal) {
    timings.reports = false;
    // 40 ms would lead from None to Low if it were read; ending in Normal with a mean of 0 shows
    // that the value did not get through.
    Frames(300, 40.0);
    EXPECT_EQ(governor->CurrentType(), DT::Normal);
    EXPECT_EQ(governor->MeanGpuTime(), 0.0);

    platform::FrameTimings::SetSource(nullptr);  // a platform without timer queries
    // Starting from Low makes the return to Normal visible, as the governor was already in Normal
    // before this call.
    governor->TryChangeType(DT::Low);
    Frames(31, 40.0);
    EXPECT_EQ(governor->CurrentType(), DT::Normal);
}

TEST_F(Governor, SkipsTheFirstTwoFramesAndAveragesTheLastThirty) {
    Frames(2, 90.0);
    EXPECT_EQ(timings.captures, 0);
    EXPECT_EQ(governor->MeanGpuTime(), 0.0);
    // The third frame is the first one sampled. The sum is divided by 30 even while the ring is
    // filling: 90 / 30 = 3.
    Frames(1, 90.0);
    EXPECT_DOUBLE_EQ(governor->MeanGpuTime(), 3.0) << "one sample of 90 in a ring of 30";
    Frames(29, 90.0);
    EXPECT_DOUBLE_EQ(governor->MeanGpuTime(), 90.0);
    // Half the ring now holds 90 and half 30: (15 x 90 + 15 x 30) / 30 = 60.
    Frames(15, 30.0);
    EXPECT_DOUBLE_EQ(governor->MeanGpuTime(), 60.0) << "the oldest 15 samples were replaced";
    EXPECT_EQ(governor->LatestGpuTime(), 30.0);
    // The two skipped frames are counted as well: 2 + 1 + 29 + 15 = 47.
    EXPECT_EQ(governor->FrameCount(), 47u);
}

TEST_F(Governor, EachLevelSetsShadowsFrameRateAndRenderScale) {
    struct Case {
        DT level;
        int screenWidth;
        platform::ShadowQuality shadows;
        int fps;
        float scale;
        const char* log;
    };
    // Low aims at a width of 720 pixels: 720 / 1080 is about 0.667, 720 / 1440 is 0.5, and a
    // screen already 720 wide keeps scale 1. High and Normal render at full size.
    const Case cases[] = {
        {DT::High, 1080, platform::ShadowQuality::All, 60, 1.0f, "OnHigh mMeanGpuTimes:"},
        {DT::Normal, 1080, platform::ShadowQuality::Disable, 30, 1.0f, "OnNormal mMeanGpuTimes:"},
        {DT::Low, 1080, platform::ShadowQuality::Disable, 30, 720.0f / 1080.0f, "OnLow mMeanGpuTimes:"},
        {DT::Low, 720, platform::ShadowQuality::Disable, 30, 1.0f, "OnLow mMeanGpuTimes:"},
        {DT::Low, 1440, platform::ShadowQuality::Disable, 30, 0.5f, "OnLow mMeanGpuTimes:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(DynamicTypeName(c.level)) + " at " + std::to_string(c.screenWidth));
        platform::Screen::SetSize(c.screenWidth, c.screenWidth * 16 / 9);
        // Scale and shadows start at values other than the expected ones, so the checks pass only
        // if the level writes them.
        platform::RenderSettings::SetRenderScale(0.3f, 0.3f);
        platform::RenderSettings::SetShadows(c.shadows == platform::ShadowQuality::All ? platform::ShadowQuality::Disable
                                                                                        : platform::ShadowQuality::All);
        // Three cases in a row are Low; going back to None makes each of them a real change. The
        // log capture opens after this call, so the single expected line comes from the level
        // under test.
        governor->TryChangeType(DT::None);
        platform::LogCapture log;
        governor->mForceDynamicType = c.level;
        Frames(1, 5.0);
        EXPECT_EQ(governor->CurrentType(), c.level);
        EXPECT_EQ(platform::RenderSettings::Shadows(), c.shadows);
        EXPECT_EQ(app.TargetFrameRate(), c.fps);
        EXPECT_FLOAT_EQ(platform::RenderSettings::WidthScale(), c.scale);
        EXPECT_FLOAT_EQ(platform::RenderSettings::HeightScale(), c.scale);
        ASSERT_EQ(log.Texts().size(), 1u);
        // `rfind` with position 0 is a prefix test; the mean that follows the prefix is not
        // compared.
        EXPECT_EQ(log.Texts()[0].rfind(c.log, 0), 0u) << log.Texts()[0];
    }
    EXPECT_TRUE(camera->AllowDynamicResolution()) << "Low lets the game camera scale";
}

TEST_F(Governor, ForcedLevelsApplyAtOnceAndCycle) {
    // Three steps from None reach Low, and the fourth one below wraps round to None.
    governor->IncForceDynamic();
    governor->IncForceDynamic();
    governor->IncForceDynamic();
    ASSERT_EQ(governor->mForceDynamicType, DT::Low);
    Frames(1, 5.0);
    EXPECT_EQ(governor->CurrentType(), DT::Low) << "before frame 150";
    EXPECT_FLOAT_EQ(platform::RenderSettings::WidthScale(), 720.0f / 1080.0f);
    EXPECT_NEAR(platform::RenderSettings::WidthScale(), 0.6667f, 1e-4f);

    // Forced Low while the device is fast, then automatic again: from Low, 12 ms goes
    // straight to High.
    Frames(200, 12.0);
    // By now the ring holds nothing but 12 ms samples, which would give High; only the forced
    // level keeps Low in place.
    EXPECT_EQ(governor->CurrentType(), DT::Low);
    governor->IncForceDynamic();
    EXPECT_EQ(governor->mForceDynamicType, DT::None);
    // One frame is enough because the wait of 150 frames is over: this is frame 202.
    Frames(1, 12.0);
    EXPECT_EQ(governor->CurrentType(), DT::High);

    governor->mForceDynamicType = DT::Disable;
    governor->IncForceDynamic();
    EXPECT_EQ(governor->mForceDynamicType, DT::None) << "Disable cycles back to automatic";
}

TEST_F(Governor, DisabledGovernorNeitherSamplesNorDecides) {
    governor->mForceDynamicType = DT::Disable;
    // Without Disable, 45 ms would have led to Low at frame 150 and to a target rate of 30.
    Frames(300, 45.0);
    EXPECT_EQ(timings.captures, 0);
    EXPECT_EQ(governor->CurrentType(), DT::None);
    EXPECT_EQ(app.TargetFrameRate(), 120);
}

TEST_F(Governor, DebugTextShowsResolutionMeanLevelsAndScale) {
    Frames(150, 25.0);
    EXPECT_EQ(governor->DebugTxt(), " Resolution:1080x1920 GPU:25.0 Type:Normal Force:None wScale:1-1080x1920");
    // Until a display size is set, the first resolution repeats the screen size; from here the two
    // differ, while the size at the end of the text remains the screen's.
    platform::Screen::SetDisplaySize(2560, 1440);
    governor->mForceDynamicType = DT::Low;
    Frames(1, 25.0);
    EXPECT_EQ(governor->DebugTxt(), " Resolution:2560x1440 GPU:25.0 Type:Low Force:Low wScale:0.6666667-1080x1920");
    // TearDown restores the screen size but not the display size, so it is put back here for the
    // tests that follow.
    platform::Screen::SetDisplaySize(0, 0);
}

}  // namespace
