// Sound manager: cool-down per sound, music and volumes, missing clips.
#include <gtest/gtest.h>

#include "framework/SoundMgr.h"
#include "platform/Time.h"
#include "platform/scene/Scene.h"
#include "platform/services/Audio.h"

using namespace platform;

namespace {

// Sets up a silent audio service that records what is played, plus a scene for the manager to live
// in. The service is owned by the platform after SetAudio; the raw pointer kept here is for
// inspection and is valid until TearDown replaces the service.
class SoundMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Scene::SetCurrent(&scene);
        auto owned = std::make_unique<RecordingAudio>();
        audio = owned.get();
        audio->AddClip("Sound/click", 0.2f);
        audio->AddClip("Sound/coin", 0.3f);
        audio->AddClip("Music/bg", 42.0f);
        SetAudio(std::move(owned));
        mgr = SoundMgr::Instance();
    }
    void TearDown() override {
        SetAudio(nullptr);
        Time::Reset();
    }
    // Advances in frames of 0.05 s. The 1e-4 slack absorbs float error in the running sum, so
    // Wait(0.3f) makes six steps and not a seventh.
    void Wait(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 0.05f) Time::Advance(0.05f);
    }

    Scene scene;
    RecordingAudio* audio = nullptr;
    SoundMgr* mgr = nullptr;
};

}  // namespace

TEST_F(SoundMgrTest, MakesItsTwoPlayers) {
    ASSERT_NE(mgr, nullptr);
    EXPECT_NE(mgr->node()->FindChild("musicBg"), nullptr);
    EXPECT_NE(mgr->node()->FindChild("soundGo"), nullptr);
    EXPECT_TRUE(mgr->BgSource().loop);
}

TEST_F(SoundMgrTest, SameSoundWithinTheCoolDownSoundsOnce) {
    mgr->Init(0.5f);
    mgr->PlaySound("Sound/click");
    mgr->PlaySound("Sound/click");  // at once: swallowed
    mgr->PlaySound("Sound/coin");   // another sound has its own cool-down
    Wait(0.3f);
    mgr->PlaySound("Sound/click");  // still within 0.5 s
    Wait(0.3f);
    // The swallowed call at 0.3 s must not restart the cool-down; if it did, this one would come
    // just 0.3 s later and be swallowed too.
    mgr->PlaySound("Sound/click");  // 0.6 s after the first
    ASSERT_EQ(audio->Sounds().size(), 3u);
    EXPECT_EQ(audio->Sounds()[0].path, "Sound/click");
    EXPECT_EQ(audio->Sounds()[1].path, "Sound/coin");
    EXPECT_EQ(audio->Sounds()[2].path, "Sound/click");
}

TEST_F(SoundMgrTest, CoolDownIsZeroUntilInitAndInitZeroKeepsIt) {
    mgr->PlaySound("Sound/click");
    mgr->PlaySound("Sound/click");
    EXPECT_EQ(audio->Sounds().size(), 2u);
    mgr->Init(1.0f);
    // Zero does not switch the cool-down off; the 1.0 set before stays.
    mgr->Init(0.0f);
    EXPECT_FLOAT_EQ(mgr->PlayCD(), 1.0f);
}

TEST_F(SoundMgrTest, MusicAndVolumes) {
    mgr->PlayMusic("Music/bg");
    EXPECT_EQ(audio->CurrentMusic(), "Music/bg");
    EXPECT_FLOAT_EQ(mgr->GetMusicLength(), 42.0f);
    mgr->PlayMusic("Music/missing");  // nothing changes
    EXPECT_EQ(audio->CurrentMusic(), "Music/bg");
    EXPECT_EQ(audio->MusicPlays().size(), 1u);

    // The close flag wins over the volume: 0.8 with close gives 0, and the same 0.8 without it is
    // applied as it stands.
    struct Case {
        float vol;
        bool close;
        float expected;
    } cases[] = {{0.8f, true, 0.0f}, {0.8f, false, 0.8f}, {0.3f, false, 0.3f}};
    for (const auto& c : cases) {
        mgr->SetMusicVol(c.vol, c.close);
        EXPECT_FLOAT_EQ(audio->MusicVolume(), c.expected);
        mgr->SetSoundVo(c.vol, c.close);
        EXPECT_FLOAT_EQ(audio->SoundVolume(), c.expected);
    }
}

TEST_F(SoundMgrTest, MissingSoundPlaysNothingButStartsItsCoolDown) {
    mgr->Init(1.0f);
    mgr->PlaySound("Sound/none");
    EXPECT_TRUE(audio->Sounds().empty());
    // With the clip now present, the silence that follows can come only from the cool-down, not
    // from a missing clip.
    audio->AddClip("Sound/none", 0.1f);
    mgr->PlaySound("Sound/none");  // within the cool-down of the failed attempt
    EXPECT_TRUE(audio->Sounds().empty());
}
