#pragma once
// Vibration output: impacts of three strengths and a few preset patterns. The SDL backend
// drives a rumble device where there is one; headless runs use NullHaptics; tests use
// RecordingHaptics.

#include <memory>
#include <vector>

namespace platform {

enum class HapticPreset {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact,
};

class Haptics {
public:
    virtual ~Haptics() = default;
    // Called once at start-up; playing before Init is allowed and simply does nothing on
    // devices that need it.
    virtual void Init() {}
    virtual void Play(HapticPreset preset) = 0;
    void LightImpact() { Play(HapticPreset::LightImpact); }
    void MediumImpact() { Play(HapticPreset::MediumImpact); }
    void HeavyImpact() { Play(HapticPreset::HeavyImpact); }
};

class NullHaptics : public Haptics {
public:
    void Play(HapticPreset) override {}
};

// Test double: remembers every preset played, in order.
class RecordingHaptics : public Haptics {
public:
    void Init() override { ++mInitCount; }
    void Play(HapticPreset preset) override { mPlayed.push_back(preset); }
    const std::vector<HapticPreset>& Played() const { return mPlayed; }
    int InitCount() const { return mInitCount; }
    void ClearRecord() { mPlayed.clear(); }

private:
    std::vector<HapticPreset> mPlayed;
    int mInitCount = 0;
};

// The vibration output the game uses. Starts as NullHaptics until the app installs another.
Haptics& HapticsOut();
void SetHaptics(std::unique_ptr<Haptics> haptics);

}  // namespace platform
