// The mix's last stage: quiet passages only lose the fixed headroom, loud sums never leave
// above the ceiling, and the gain comes back after a loud moment.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "backends/sdl/MixLimiter.h"

namespace {

using sdl::MixLimiter;
constexpr int kRate = 44100;

// A stereo sine of the given amplitude, `seconds` long.
std::vector<float> Tone(float amplitude, float seconds) {
    std::vector<float> s;
    const int frames = static_cast<int>(seconds * kRate);
    for (int f = 0; f < frames; ++f) {
        const float v = amplitude * std::sin(2.0f * 3.14159265f * 440.0f * static_cast<float>(f) / kRate);
        s.push_back(v);
        s.push_back(-v);
    }
    return s;
}

float Peak(const std::vector<float>& s, size_t from = 0) {
    float p = 0.0f;
    for (size_t i = from; i < s.size(); ++i) p = std::max(p, std::fabs(s[i]));
    return p;
}

TEST(MixLimiter, QuietMixOnlyLosesTheHeadroom) {
    MixLimiter limiter(kRate, 2);
    std::vector<float> s = Tone(0.5f, 0.2f);
    const std::vector<float> in = s;
    limiter.Process(s.data(), s.size());
    for (size_t i = 0; i < s.size(); ++i) ASSERT_FLOAT_EQ(s[i], in[i] * MixLimiter::kHeadroom) << i;
    EXPECT_FLOAT_EQ(limiter.Gain(), 1.0f);
}

TEST(MixLimiter, LoudSumsStayUnderTheCeilingWhateverTheBufferSize) {
    // Music under a chest and two clicks sums to well past full scale.
    for (float amplitude : {1.3f, 2.3f, 8.0f})
        for (size_t buffer : {size_t{2}, size_t{512}, size_t{2048}}) {
            MixLimiter limiter(kRate, 2);
            std::vector<float> s = Tone(amplitude, 0.3f);
            for (size_t at = 0; at < s.size(); at += buffer)
                limiter.Process(s.data() + at, std::min(buffer, s.size() - at));
            EXPECT_LE(Peak(s), MixLimiter::kCeiling + 1e-6f) << amplitude << " in buffers of " << buffer;
            EXPECT_GT(Peak(s), 0.9f * MixLimiter::kCeiling) << "limited, not silenced";
        }
}

TEST(MixLimiter, GainRecoversAfterALoudMoment) {
    MixLimiter limiter(kRate, 2);
    std::vector<float> loud = Tone(3.0f, 0.1f);
    limiter.Process(loud.data(), loud.size());
    EXPECT_LT(limiter.Gain(), 0.5f);
    std::vector<float> quiet = Tone(0.3f, 4 * MixLimiter::kReleaseSeconds);
    limiter.Process(quiet.data(), quiet.size());
    EXPECT_GT(limiter.Gain(), 0.97f);
    // The tail of the quiet passage is as loud as it would be without the loud moment.
    EXPECT_NEAR(Peak(quiet, quiet.size() - 2 * kRate / 100), 0.3f * MixLimiter::kHeadroom, 0.01f);
}

TEST(MixLimiter, BrokenSamplesBecomeSilence) {
    MixLimiter limiter(kRate, 2);
    std::vector<float> s = {std::numeric_limits<float>::quiet_NaN(), 0.5f,
                            std::numeric_limits<float>::infinity(), -0.5f, 0.25f, 0.25f};
    limiter.Process(s.data(), s.size());
    for (float v : s) EXPECT_TRUE(std::isfinite(v) && std::fabs(v) <= MixLimiter::kCeiling) << v;
    EXPECT_FLOAT_EQ(limiter.Gain(), 1.0f) << "a bad sample does not turn the rest down";
    EXPECT_FLOAT_EQ(s[5], 0.25f * MixLimiter::kHeadroom);
}

}  // namespace
