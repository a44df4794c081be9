/*
 * Picks one of three picture quality levels from the averaged GPU frame time and applies it
 * through shadows, target frame rate and render scale. Each Update() records a sample; then a
 * forced level is applied directly, or ChooseType() proposes a level that Govern() may hold back.
 * Both paths end in TryChangeType(), which stores the level and calls its handler. Dwell and
 * back-off times, kept per level rank, stop the picture from flickering between levels.
 */
#include "framework/DynamicFrameMgr.h"

#include <algorithm>
#include <numeric>

#include <fmt/format.h>

#include "framework/GameTuning.h"
#include "platform/App.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/render/Camera.h"

namespace {

// Does nothing while no App exists.
void SetTargetFrameRate(int fps) {
    if (platform::App* app = platform::App::Current()) app->SetTargetFrameRate(fps);
}

}  // namespace

const char* DynamicTypeName(DynamicType type) {
    switch (type) {
        case DynamicType::None: return "None";
        case DynamicType::High: return "High";
        case DynamicType::Normal: return "Normal";
        case DynamicType::Low: return "Low";
        case DynamicType::Disable: return "Disable";
    }
    return "None";
}

void DynamicFrameMgr::Update() {
    // Disable also stops sampling, and the level last applied stays in force.
    if (mForceDynamicType == DynamicType::Disable) return;
    RecordSample();
    // A forced level skips Govern(), so neither dwell nor back-off delays it and their records
    // stay untouched. Sampling has already run, so the mean is current when forcing ends.
    if (mForceDynamicType != DynamicType::None) {
        TryChangeType(mForceDynamicType);
        return;
    }
    // The clamp matters: a negative start frame cast to unsigned would become huge and keep the
    // governor from starting.
    if (m_frameCount < static_cast<uint32_t>(std::max(mDynamicStartFrame, 0))) return;
    Govern(ChooseType(mDynamicType, mMeanGpuTimes));
}

namespace {

// Picture quality, higher is better; 0 for what is no level.
int Rank(DynamicType type) {
    switch (type) {
        case DynamicType::High: return 3;
        case DynamicType::Normal: return 2;
        case DynamicType::Low: return 1;
        default: return 0;
    }
}

}  // namespace

void DynamicFrameMgr::Govern(DynamicType target) {
    if (target == mDynamicType) return;
    const GameTuning& tuning = GameTuning::Current();
    const double now = platform::Time::UnscaledTime();
    // Only a level the governor chose itself holds: one forced or set from outside may be
    // corrected at once.
    const bool ownChoice = mChanges > 0 && mDynamicType == mLastTo;
    // Returning before any state is written means the proposal is simply made afresh next frame.
    if (ownChoice && now < mChangedAt + tuning.QualityDwellSeconds) return;
    const DynamicType from = mDynamicType;
    const int fromRank = Rank(from), toRank = Rank(target);
    // An upgrade waits while any level it passes through or reaches is backed off.
    for (int r = fromRank + 1; r <= toRank; ++r)
        if (now < mBackedOffUntil[static_cast<size_t>(r)]) return;
    std::string retry;
    if (ownChoice && toRank < fromRank) {
        // Stepping down from a level the governor chose: it was too slow, so it is not tried
        // again at once; a level that had to go again soon after its last retry waits longer.
        double& backoff = mBackoff[static_cast<size_t>(fromRank)];
        // For a level the governor chose, mChangedAt is when it was entered, so this measures how
        // long the level lasted.
        const bool shortStay = now - mChangedAt < tuning.QualityBackoffMaxSeconds;
        // If the base were 30 s and the maximum 100 s, repeated short stays would wait 30, 60,
        // then 100 s. A stay of at least the maximum starts again from the base.
        backoff = shortStay && backoff > 0.0
                      ? std::min(backoff * 2.0, static_cast<double>(tuning.QualityBackoffMaxSeconds))
                      : static_cast<double>(tuning.QualityBackoffSeconds);
        mBackedOffUntil[static_cast<size_t>(fromRank)] = now + backoff;
        retry = fmt::format("; {0} again not before {1:.1f} s", DynamicTypeName(from), now + backoff);
    }
    ++mChanges;
    mChangedAt = now;
    mLastTo = target;
    platform::Log::Info(fmt::format("DynamicFrame {0}=>{1} at {2:.1f} s, mean {3:.1f} ms; holds {4:g} s{5}",
                                    DynamicTypeName(from), DynamicTypeName(target), now, mMeanGpuTimes,
                                    tuning.QualityDwellSeconds, retry));
    TryChangeType(target);
}

void DynamicFrameMgr::RecordSample() {
    ++m_frameCount;
    if (m_frameCount <= 2) return;  // the first frames time the start-up, not the game
    platform::FrameTimings::Capture();
    const uint32_t got =
        platform::FrameTimings::GetLatestTimings(static_cast<uint32_t>(frameTimings.size()), frameTimings.data());
    // A frame without timings stores 0, which pulls the mean down.
    m_gpuFrameTime = got > 0 ? frameTimings[0].gpuFrameTime : 0.0;
    mAllGpuTimes[static_cast<size_t>(mLastGpuIndex)] = m_gpuFrameTime;
    mLastGpuIndex = (mLastGpuIndex + 1) % kRingSize;
    // Summed afresh each time, so no rounding error builds up, and a ring of zeros gives exactly
    // 0.0, which ChooseType() tests for.
    mMeanGpuTimes = std::accumulate(mAllGpuTimes.begin(), mAllGpuTimes.end(), 0.0) / kRingSize;
}

// The bounds depend on the current level, so a mean near a limit does not flip the choice. At 18
// ms High stays High and Normal stays Normal, while Low rises to Normal; at 25 ms both Normal and
// Low stay put.
DynamicType DynamicFrameMgr::ChooseType(DynamicType current, double meanMs) {
    if (meanMs == 0.0) return DynamicType::Normal;  // no timings from this device
    struct Bounds {
        double high, normal;  // High when mean <= high, Normal when <= normal, else Low
    };
    Bounds b{16.0, 33.0};
    switch (current) {
        case DynamicType::High: b = {20.0, 33.0}; break;
        case DynamicType::Normal: b = {10.0, 40.0}; break;
        case DynamicType::Low: b = {16.0, 20.0}; break;
        default: break;
    }
    if (meanMs <= b.high) return DynamicType::High;
    if (meanMs <= b.normal) return DynamicType::Normal;
    return DynamicType::Low;
}

void DynamicFrameMgr::TryChangeType(DynamicType targetType) {
    // A forced level arrives here every frame; this keeps its settings from being applied and
    // logged again.
    if (targetType == mDynamicType) return;
    mDynamicType = targetType;
    switch (targetType) {
        case DynamicType::High: OnHigh(); break;
        case DynamicType::Normal: OnNormal(); break;
        case DynamicType::Low: OnLow(); break;
        // None and Disable change only the stored type; the render settings stay as they are.
        default: break;
    }
}

void DynamicFrameMgr::OnHigh() {
    platform::Log::Info(fmt::format("OnHigh mMeanGpuTimes:{0}", mMeanGpuTimes));
    platform::RenderSettings::SetShadows(platform::ShadowQuality::All);
    SetTargetFrameRate(60);
    FullResolutionRatio();
}

void DynamicFrameMgr::OnNormal() {
    platform::Log::Info(fmt::format("OnNormal mMeanGpuTimes:{0}", mMeanGpuTimes));
    platform::RenderSettings::SetShadows(platform::ShadowQuality::Disable);
    SetTargetFrameRate(30);
    FullResolutionRatio();
}

// Differs from Normal only in the reduced render scale.
void DynamicFrameMgr::OnLow() {
    platform::Log::Info(fmt::format("OnLow mMeanGpuTimes:{0}", mMeanGpuTimes));
    platform::RenderSettings::SetShadows(platform::ShadowQuality::Disable);
    SetTargetFrameRate(30);
    MinResolutionRatio();
}

void DynamicFrameMgr::FullResolutionRatio() { platform::RenderSettings::SetRenderScale(1.0f, 1.0f); }

void DynamicFrameMgr::MinResolutionRatio() {
    if (platform::Camera* camera = platform::Camera::Main()) camera->SetAllowDynamicResolution(true);
    const double width = platform::Screen::Width();
    if (width <= kLowWidth) {
        FullResolutionRatio();
        return;
    }
    // Here width exceeds kLowWidth, so s is below 1. A screen twice as wide as kLowWidth gives 0.5
    // on both axes, a quarter of the pixels.
    const float s = static_cast<float>(std::min(kLowWidth / width, 1.0));
    platform::RenderSettings::SetRenderScale(s, s);
}

// Steps None, High, Normal, Low and back to None; Disable also goes to None. The next Update()
// acts on it.
void DynamicFrameMgr::IncForceDynamic() {
    switch (mForceDynamicType) {
        case DynamicType::None: mForceDynamicType = DynamicType::High; break;
        case DynamicType::High: mForceDynamicType = DynamicType::Normal; break;
        case DynamicType::Normal: mForceDynamicType = DynamicType::Low; break;
        default: mForceDynamicType = DynamicType::None; break;
    }
}

std::string DynamicFrameMgr::DebugTxt() const {
    return fmt::format(" Resolution:{0}x{1} GPU:{2:.1f} Type:{3} Force:{4} wScale:{5}-{6}x{7}",
                       platform::Screen::DisplayWidth(), platform::Screen::DisplayHeight(), mMeanGpuTimes,
                       DynamicTypeName(mDynamicType), DynamicTypeName(mForceDynamicType),
                       platform::RenderSettings::WidthScale(), platform::Screen::Width(), platform::Screen::Height());
}
