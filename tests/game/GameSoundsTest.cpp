// What the player hears: the music from the start, a sound for each moment the game marks
// (clicks, coins, unlocks, upgrades) with its cool-down, the switches honoured, and silence
// instead of a failure when a sound file is missing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/CurrencyType.h"
#include "economy/EconomyEvents.h"
#include "framework/EventManager.h"
#include "framework/GameSettings.h"
#include "framework/GameSounds.h"
#include "framework/SoundMgr.h"
#include "platform/Log.h"
#include "platform/services/Audio.h"
#include "platform/services/Haptics.h"
#include "tests/game/MainScreenFixture.h"

namespace {

// Puts recorders in place of the audio and haptics services and compares what they were asked to
// play with the moments that should be heard or felt. SetUp loads the recorder with clips before
// Start boots the game, and HeardFrom then isolates the sounds of one action. PathOf adds the
// folder prefix that recorded paths carry. The recorders belong to the platform, so the fixture's
// raw pointers hold only until TearDown installs the null services. MissingSoundTest runs the same
// set-up with one clip left out.
std::string PathOf(const char* sound) { return std::string("Stackworks/") + sound; }

class GameSoundsTest : public MainScreenTest {
protected:
    void SetUp() override {
        MainScreenTest::SetUp();
        // Installed after the base SetUp but before Start, so the music that begins during boot is
        // already recorded.
        auto audio = std::make_unique<platform::RecordingAudio>();
        for (const char* name : {GameSounds::kClick, GameSounds::kCoin, GameSounds::kUnlock, GameSounds::kUpgrade,
                                 GameSounds::kHit, GameSounds::kChest, GameSounds::kBossDie, GameSounds::kMusic})
            if (name != mMissing) audio->AddClip(PathOf(name), 1.0f);
        // Taken before the move, which leaves the unique_ptr empty.
        mAudio = audio.get();
        platform::SetAudio(std::move(audio));
        auto haptics = std::make_unique<platform::RecordingHaptics>();
        mHaptics = haptics.get();
        platform::SetHaptics(std::move(haptics));
    }
    void TearDown() override {
        // The game shuts down while the recorders are still installed. Replacing them first would
        // leave mAudio and mHaptics dangling during the shutdown.
        MainScreenTest::TearDown();
        platform::SetAudio(std::make_unique<platform::NullAudio>());
        platform::SetHaptics(std::make_unique<platform::NullHaptics>());
    }
    bool Start() {
        if (!BootScreen()) return false;
        Ui().Wait(0.5);  // the loading window fades out
        return true;
    }
    std::vector<std::string> Heard() const {
        std::vector<std::string> out;
        for (const auto& play : mAudio->Sounds()) out.push_back(play.path);
        return out;
    }
    // Runs `act` past every cool-down and returns the sounds it made.
    std::vector<std::string> HeardFrom(const std::function<void()>& act) {
        Ui().Wait(0.3);
        // Cleared after the wait, so sounds that play during the wait are not credited to the
        // action.
        mAudio->ClearRecord();
        act();
        return Heard();
    }

    // The sound whose clip SetUp leaves out. The loop there compares pointers, not characters, so
    // this has to be set to a GameSounds constant, and before SetUp runs.
    const char* mMissing = "";
    platform::RecordingAudio* mAudio = nullptr;
    platform::RecordingHaptics* mHaptics = nullptr;
};

TEST_F(GameSoundsTest, MusicLoopsFromTheStartWithTheCoolDownSet) {
    ASSERT_TRUE(Start());
    // A single entry shows that start-up begins the music once and does not restart it.
    EXPECT_EQ(mAudio->MusicPlays(), std::vector<std::string>{PathOf(GameSounds::kMusic)});
    EXPECT_EQ(mAudio->CurrentMusic(), PathOf(GameSounds::kMusic));
    EXPECT_FLOAT_EQ(SoundMgr::Instance()->PlayCD(), GameSounds::kCoolDown);
    EXPECT_TRUE(SoundMgr::Instance()->BgSource().loop);
}

TEST_F(GameSoundsTest, EachMomentPlaysItsSound) {
    ASSERT_TRUE(Start());
    struct Case {
        const char* moment;
        std::function<void()> act;
        std::vector<std::string> heard;
    };
    const std::vector<Case> cases = {
        {"a floor opens", [this] { FloorModel(1)->OnSuccessUnlocked(); }, {PathOf(GameSounds::kUnlock)}},
        {"a floor levels up", [this] { FloorModel(1)->OnSuccessUpgrade(); }, {PathOf(GameSounds::kUpgrade)}},
        {"a world levels up", [] { EventManager::Broadcast(LGEventFactoryUpLevel(1)); }, {PathOf(GameSounds::kUpgrade)}},
        {"coins fly to the bar",
         [] { EventManager::Broadcast(LGCoinFly(CurrencyType::Coin, glm::vec3(0.0f), 10)); },
         {PathOf(GameSounds::kCoin)}},
        {"Collect with coins in the pot",
         [this] {
             // Gives Collect something to pay out. The click is heard before the coin, and neither
             // silences the other, because the cool-down holds back repeats of the same sound.
             CurInfo()->AddCoin(50.0);
             ASSERT_TRUE(Ui().Tap("MainWindow/btnCollect")) << Ui().LastError();
         },
         {PathOf(GameSounds::kClick), PathOf(GameSounds::kCoin)}},
        {"a button", [this] { ASSERT_TRUE(Ui().Tap("MainWindow/btnSetting")) << Ui().LastError(); },
         {PathOf(GameSounds::kClick)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moment);
        // An earlier case may leave a dialog over the button the next one taps. Closing comes
        // before HeardFrom clears the record, so it adds nothing to the result.
        CloseDialogs();
        EXPECT_EQ(HeardFrom(c.act), c.heard);
    }
}

TEST_F(GameSoundsTest, TheSameSoundWithinTheCoolDownIsHeardOnce) {
    ASSERT_TRUE(Start());
    OpenFloors(1);
    const auto twice = HeardFrom([this] {
        FloorModel(1)->OnSuccessUpgrade();
        // Two frames are about 0.033 s, which falls inside the cool-down.
        AdvanceFrames(2);
        FloorModel(1)->OnSuccessUpgrade();
    });
    EXPECT_EQ(twice, std::vector<std::string>{PathOf(GameSounds::kUpgrade)});
    Ui().Wait(GameSounds::kCoolDown + 0.05);
    FloorModel(1)->OnSuccessUpgrade();
    // Heard is read directly because HeardFrom would clear the record. The one sound from the
    // first pair plus this one makes two.
    EXPECT_EQ(Heard().size(), 2u) << "heard again once the cool-down passed";
}

TEST_F(GameSoundsTest, SwitchedOffSoundIsSilentAndTheMusicFollowsItsSwitch) {
    ASSERT_TRUE(Start());
    GameSettings::Instance().ToggleSound();
    EXPECT_EQ(HeardFrom([this] {
                  FloorModel(1)->OnSuccessUnlocked();
                  ASSERT_TRUE(Ui().Tap("MainWindow/btnSetting"));
              }),
              std::vector<std::string>{});

    // Clearing here means the MusicPlays entry expected at the end can come only from switching
    // the music back on, not from boot.
    mAudio->ClearRecord();
    GameSettings::Instance().ToggleMusic();
    EXPECT_FLOAT_EQ(mAudio->MusicVolume(), 0.0f) << "music off";
    GameSettings::Instance().ToggleMusic();
    EXPECT_FLOAT_EQ(mAudio->MusicVolume(), 1.0f);
    EXPECT_EQ(mAudio->MusicPlays(), std::vector<std::string>{PathOf(GameSounds::kMusic)}) << "music on starts the loop again";
}

TEST_F(GameSoundsTest, AdButtonsPulseOnlyWhileVibrationIsOn) {
    ASSERT_TRUE(Start());
    OpenFloors(1);
    TapFloor(1);
    AdvanceFrames(5);
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        // Toggles only when the setting differs, so the test does not depend on the value the game
        // starts with.
        if (GameSettings::Instance().mVibration() != on) GameSettings::Instance().ToggleVibration();
        mHaptics->ClearRecord();
        // Refills the balance each round so that the first upgrade's cost cannot leave the second
        // one unaffordable.
        CoinMgr::Instance()->AddCoin(1e6);
        Ui().Wait(1.2);
        ASSERT_TRUE(Ui().Tap("WorldPanelWindow/FloorPanel/mBtnUpgrade/btnMain")) << Ui().LastError();
        EXPECT_EQ(mHaptics->Played().size(), on ? 1u : 0u);
    }
}

class MissingSoundTest : public GameSoundsTest {
protected:
    void SetUp() override {
        // Set before the base SetUp, which decides there which clips to add.
        mMissing = GameSounds::kChest;
        GameSoundsTest::SetUp();
    }
};

TEST_F(MissingSoundTest, IsReportedOnceAtStartAndStaysSilent) {
    // Capture starts before the boot because the missing clip is reported during it.
    platform::LogCapture log;
    ASSERT_TRUE(Start());
    std::vector<std::string> missing;
    for (const std::string& line : log.Texts(platform::LogLevel::Warning))
        if (line.find("Sound/") != std::string::npos) missing.push_back(line);
    // Comparing the whole list shows that there is one report, and that no other sound is missing.
    // Unrelated warnings were filtered out by the "Sound/" text.
    EXPECT_EQ(missing, std::vector<std::string>{"Sound Stackworks/Sound/chest is missing (scripts/make-sounds makes it); "
                                                "it stays silent"});
    EXPECT_EQ(HeardFrom([] { GameSounds::Play(GameSounds::kChest); }), std::vector<std::string>{});
    // Counted after the Play call too, so neither the boot nor playing the missing sound may log
    // an error.
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
}

}  // namespace
