// Audio and haptics open and close cleanly on the dummy audio driver and without devices.
#include <gtest/gtest.h>

#include <cstdlib>

#include "backends/sdl/SdlAudio.h"
#include "backends/sdl/SdlHaptics.h"

namespace {

// Runs the audio and haptics backends through their basic calls, checking results for sound and
// only survival for haptics.
std::string AssetsRoot() {
    const char* a = std::getenv("STACKWORKS_ASSETS");
    return a ? a : "assets";
}

TEST(SdlAudio, PlaysGeneratedSoundsAndRefusesMissingOnes) {
    // Set before Open, which needs the driver chosen; a driver already named in the environment is
    // kept.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    sdl::SdlAudio audio(AssetsRoot());
    ASSERT_TRUE(audio.Open());
    EXPECT_TRUE(audio.HasClip("Stackworks/Sound/click"));
    EXPECT_GT(audio.ClipLength("Stackworks/Sound/coin"), 0.05f);
    EXPECT_TRUE(audio.PlaySound("Stackworks/Sound/click"));
    EXPECT_TRUE(audio.PlaySound("Stackworks/Sound/click")) << "one-shots may overlap";
    EXPECT_FALSE(audio.PlaySound("Stackworks/Sound/nothing"));
    EXPECT_FALSE(audio.PlaySound("../outside")) << "paths never leave the assets folder";
    EXPECT_TRUE(audio.PlayMusic("Stackworks/Sound/bgm"));
    EXPECT_EQ(audio.CurrentMusic(), "Stackworks/Sound/bgm");
    audio.SetMuted(true);
    EXPECT_TRUE(audio.Muted());
    // Asks for more than full volume on purpose: 3.0 must read back as 1.0.
    audio.SetMusicVolume(3.0f);
    EXPECT_FLOAT_EQ(audio.MusicVolume(), 1.0f);
    audio.StopMusic();
    EXPECT_EQ(audio.CurrentMusic(), "");
}

TEST(SdlHaptics, WithoutADeviceEveryCallIsHarmless) {
    sdl::SdlHaptics haptics;
    haptics.Init();
    // The repeated call checks that initialising twice does no harm.
    haptics.Init();
    haptics.HeavyImpact();
    haptics.Play(platform::HapticPreset::Failure);
    SUCCEED();
}

}  // namespace
