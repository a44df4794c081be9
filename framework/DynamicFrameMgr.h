#pragma once
// The frame-rate governor: samples the graphics time of every frame, keeps the mean of the
// last 30 samples and, from frame 150 on, moves between three quality levels with
// hysteresis:
//   High   shadows, 60 fps, full resolution
//   Normal no shadows, 30 fps, full resolution
//   Low    no shadows, 30 fps, render width at most 720 pixels (the game camera is scaled)
// A device that reports no timings (a mean of 0) settles in Normal. A forced level applies
// on the next frame whatever the frame count; Disable switches the governor off.
//
// One step can cost more than the band between two bounds (shadows alone can take a frame
// from 12 to 25 ms), so the bounds alone would flip such a device between two levels every
// few frames. Hence a level the governor chose holds for a dwell time, and a level it had to
// step down from is not tried again until its back-off has passed, longer each time it fails
// again (GameTuning's Quality* values). Stepping down is never backed off. Each automatic
// change logs a "DynamicFrame" line with both.
//
// Reaches the platform through platform::FrameTimings (samples), platform::RenderSettings
// (shadows, render scale), the app's target frame rate and Camera::Main(), the game camera.

#include <array>
#include <cstdint>
#include <string>

#include "framework/KxSingletonComponent.h"
#include "platform/render/RenderSettings.h"

enum class DynamicType {
    None = 0,
    High = 1,
    Normal = 2,
    Low = 3,
    Disable = 4,
};

const char* DynamicTypeName(DynamicType type);

class DynamicFrameMgr : public KxSingletonComponent<DynamicFrameMgr> {
public:
    static constexpr const char* kTypeName = "DynamicFrameMgr";
    static constexpr int kRingSize = 30;
    static constexpr double kLowWidth = 720.0;

    // ---- Designer settings ----------------------------------------------------------------
    int mDynamicStartFrame = 150;                      // frames before the governor decides
    DynamicType mForceDynamicType = DynamicType::None;  // None: automatic; Disable: off

    // ---- Levels -----------------------------------------------------------------------------
    // Applies the level's entry unless it is the current level already.
    void TryChangeType(DynamicType targetType);
    void OnHigh();
    void OnNormal();
    void OnLow();
    void FullResolutionRatio();
    void MinResolutionRatio();
    // The forced level cycles None -> High -> Normal -> Low -> None (Disable goes to None).
    void IncForceDynamic();
    // " Resolution:WxH GPU:m.m Type:T Force:F wScale:s-WxH"
    std::string DebugTxt() const;

    // The level the mean `meanMs` leads to from `current` (a mean of 0 always gives Normal).
    static DynamicType ChooseType(DynamicType current, double meanMs);

    // ---- Queries ----------------------------------------------------------------------------
    DynamicType CurrentType() const { return mDynamicType; }
    // Automatic changes so far (forced ones not counted).
    int ChangeCount() const { return mChanges; }
    uint32_t FrameCount() const { return m_frameCount; }
    double MeanGpuTime() const { return mMeanGpuTimes; }
    double LatestGpuTime() const { return m_gpuFrameTime; }

protected:
    void Update() override;

private:
    void RecordSample();
    // The automatic change to `target` when the dwell and back-off allow it.
    void Govern(DynamicType target);

    std::array<platform::FrameTiming, 3> frameTimings{};
    uint32_t m_frameCount = 0;
    uint32_t kNumFrameTimings = 0;  // kept with the other fields; the governor reads 3 timings
    double m_gpuFrameTime = 0.0;
    int mLastGpuIndex = 0;
    std::array<double, kRingSize> mAllGpuTimes{};
    double mMeanGpuTimes = 0.0;
    DynamicType mDynamicType = DynamicType::None;

    // The last automatic change, and per level (by quality rank, Low 1 .. High 3) how long
    // it is backed off after the governor had to step down from it.
    int mChanges = 0;
    double mChangedAt = 0.0;  // unscaled seconds
    DynamicType mLastTo = DynamicType::None;
    std::array<double, 4> mBackedOffUntil{};
    std::array<double, 4> mBackoff{};
};
