// The game-state manager: status stack, settings, save timer, touch speed, identifiers,
// analytics names.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "economy/EconomyEvents.h"
#include "features/missions/MissionMgr.h"
#include "framework/EventManager.h"
#include "framework/GameEvents.h"
#include "framework/GameStatus.h"
#include "framework/ScriptLocalization.h"
#include "platform/Localization.h"
#include "platform/Time.h"
#include "platform/services/Analytics.h"
#include "platform/services/Audio.h"
#include "platform/services/Haptics.h"
#include "tests/game/GameFixture.h"

namespace {

TEST(GameStatus, SubStatusMapsToTheFirstCoveringMainStatus) {
    struct Case {
        GameSubStatus sub;
        GameMainStatus main;
    };
    // Two rows are casts of raw values: 8 belongs to no main status and falls back to Idle, and 3
    // is covered by both Idle and Ready, where the search stops at Idle.
    const Case cases[] = {
        {GameSubStatus::Idle, GameMainStatus::Idle},          {GameSubStatus::Ready, GameMainStatus::Ready},
        {GameSubStatus::Running, GameMainStatus::Running},    {GameSubStatus::Continue, GameMainStatus::Running},
        {GameSubStatus::Pause, GameMainStatus::Pause},        {GameSubStatus::EndSuccess, GameMainStatus::End},
        {GameSubStatus::EndFail, GameMainStatus::End},        {static_cast<GameSubStatus>(8), GameMainStatus::Idle},
        {static_cast<GameSubStatus>(3), GameMainStatus::Idle},  // two bits: the lower main status wins
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameStatusExtension::ToGameStatus(c.sub), c.main) << static_cast<int>(c.sub);
    }
}

class DataMgrTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // A failed boot ends SetUp here and the test body is not run, but TearDown still is, which
        // is why that one checks Data() first.
        ASSERT_TRUE(Boot());
        // Added after the boot, so the start-up's own status changes are not recorded and each
        // test begins with an empty mChanges.
        mToken = Data()->ActGameStatusChange.Add([this](const GameStatusData& d) { mChanges.push_back(d); });
    }
    void TearDown() override {
        // The listener captures this fixture, so it goes before the base class takes the game
        // down; afterwards there may be no manager left to remove it from.
        if (Data()) Data()->ActGameStatusChange.Remove(mToken);
        GameFixture::TearDown();
    }
    // Status events in the order they were raised, copied so they can be inspected after the
    // change.
    std::vector<GameStatusData> mChanges;
    KxEventToken mToken = 0;
};

// From Ready, one call moves both levels: the sub status becomes Continue and the main status is
// derived from it as Running. The log line shows the main pair first, then the sub pair.
TEST_F(DataMgrTest, ChangeStatusMovesMainStatusAndRaisesOneEvent) {
    platform::LogCapture log;
    Data()->ChangeStatus(GameSubStatus::Continue);
    EXPECT_EQ(Data()->mStatus(), GameMainStatus::Running);
    EXPECT_EQ(Data()->mSubStatus(), GameSubStatus::Continue);
    ASSERT_EQ(mChanges.size(), 1u);
    EXPECT_EQ(mChanges[0].OldStatus, GameMainStatus::Ready);
    EXPECT_EQ(mChanges[0].NewStatus, GameMainStatus::Running);
    EXPECT_EQ(mChanges[0].NewSubStatus, GameSubStatus::Continue);
    EXPECT_TRUE(log.Has("DataMgr ChangeStatus Ready=>Running Ready=>Continue"));

    Data()->ChangeStatus(GameSubStatus::EndFail);
    EXPECT_EQ(Data()->mStatus(), GameMainStatus::End);
}

// The comparison is on the sub status. An equal one must neither raise an event nor push a second
// entry, or a later PopStatus would return to the same state.
TEST_F(DataMgrTest, ChangingToTheCurrentSubStatusDoesNothing) {
    const size_t depth = Data()->StatusDepth();
    Data()->ChangeStatus(GameSubStatus::Ready);
    EXPECT_TRUE(mChanges.empty());
    EXPECT_EQ(Data()->StatusDepth(), depth);
}

TEST_F(DataMgrTest, StackPastTwentyEntriesRestartsWithTheNewest) {
    // Ready is entry 1; alternate so every change is effective.
    const GameSubStatus alternate[] = {GameSubStatus::Running, GameSubStatus::Pause};
    // Starting at depth 1, nineteen changes (i from 0 to 18) reach 20; the last has an even i, so
    // the game is then in Running.
    for (int i = 0; Data()->StatusDepth() < 20; ++i) Data()->ChangeStatus(alternate[i % 2]);
    ASSERT_EQ(Data()->StatusDepth(), 20u);
    // The next status must differ from the current one; an equal one would be ignored and the
    // limit would not be reached.
    const GameSubStatus next = Data()->mSubStatus() == GameSubStatus::Running ? GameSubStatus::Pause
                                                                             : GameSubStatus::Running;
    Data()->ChangeStatus(next);
    // The twenty-first push drops all the older entries, so there is nothing earlier to pop back
    // to.
    EXPECT_EQ(Data()->StatusDepth(), 1u);
    EXPECT_EQ(Data()->mSubStatus(), next);
}

TEST_F(DataMgrTest, PopStatusReturnsWithoutEventOrFallsBackToReady) {
    Data()->ChangeStatus(GameSubStatus::Running);
    Data()->ChangeStatus(GameSubStatus::Pause);
    // Forgets the events of the two changes above, so that only those caused by popping are
    // counted.
    mChanges.clear();

    Data()->PopStatus();  // back to Running: the top is already the current sub status
    EXPECT_EQ(Data()->mSubStatus(), GameSubStatus::Running);
    EXPECT_EQ(Data()->mStatus(), GameMainStatus::Pause) << "the main status stays as it was";
    EXPECT_TRUE(mChanges.empty());

    // Removes Running and uncovers Ready, again silently; the main status is still Pause after it.
    Data()->PopStatus();  // Ready
    Data()->PopStatus();  // empty: ChangeStatus(Ready) from an empty stack
    EXPECT_EQ(Data()->mSubStatus(), GameSubStatus::Ready);
    EXPECT_EQ(Data()->StatusDepth(), 1u);
    // Three pops, one event: only the last found the stack empty, so its ChangeStatus(Ready) was a
    // real change, which also brought the main status from Pause back to Ready.
    ASSERT_EQ(mChanges.size(), 1u);
    EXPECT_EQ(mChanges[0].NewStatus, GameMainStatus::Ready);
}

struct ToggleCase {
    const char* key;
    void (DataMgr::*toggle)();
    // The getters are declared in the base template, so their member pointers have its type; they
    // can still be called on a DataMgr, which derives from it.
    bool (BaseDataMgr<DataMgr>::*read)() const;
};

TEST_F(DataMgrTest, TogglesInvertTheStoredSettingAndBroadcastTheKey) {
    std::vector<std::string> changed;
    EventManager::AddListener<LGEventSettingChange>(
        this, [&changed](const LGEventSettingChange& e) { changed.push_back(e.mSettingType); });
    const ToggleCase cases[] = {
        {"Global_Sound", &DataMgr::ToggleSound, &DataMgr::mSound},
        {"Global_Music", &DataMgr::ToggleMusic, &DataMgr::mMusic},
        {"Global_Vibration", &DataMgr::ToggleVibration, &DataMgr::mVibration},
    };
    // The list is emptied for each setting, so the final comparison proves exactly two broadcasts,
    // one per toggle, both with this setting's key.
    for (const ToggleCase& c : cases) {
        changed.clear();
        DataMgr& data = *Data();
        EXPECT_TRUE((data.*c.read)()) << c.key << " is on by default";
        (data.*c.toggle)();
        EXPECT_FALSE((data.*c.read)()) << c.key;
        // The default of -1 tells a stored 0 from a key that was never written.
        EXPECT_EQ(Store().GetInt(c.key, -1), 0) << c.key << " written to the store at once";
        (data.*c.toggle)();
        EXPECT_TRUE((data.*c.read)()) << c.key;
        EXPECT_EQ(changed, (std::vector<std::string>{c.key, c.key}));
    }
    // The listener holds a reference to the local list, so it must be gone before the test
    // returns.
    EventManager::RemoveAllListeners(this);
}

TEST_F(DataMgrTest, VibrationAndMusicPlayOnlyWhileSwitchedOn) {
    auto haptics = std::make_unique<platform::RecordingHaptics>();
    // Ownership passes to the platform on the next line; this plain pointer stays usable only
    // until another haptics object is installed at the end of the test.
    platform::RecordingHaptics* played = haptics.get();
    platform::SetHaptics(std::move(haptics));
    auto audio = std::make_unique<platform::RecordingAudio>();
    // Registered under the full path, because PlayMusic gets "Sound/bgm" and puts the project
    // folder in front of it.
    audio->AddClip("Stackworks/Sound/bgm", 30.0f);
    platform::RecordingAudio* heard = audio.get();
    platform::SetAudio(std::move(audio));

    Data()->LightImpact();
    Data()->PlayVibrate(platform::HapticPreset::Success);
    Data()->PlayMusic("Sound/bgm");
    // Both settings are on by default, so one toggle switches each off; the three calls that
    // follow must leave no record.
    Data()->ToggleVibration();
    Data()->ToggleMusic();
    Data()->HeavyImpact();
    Data()->PlayVibrate(platform::HapticPreset::Failure);
    Data()->PlayMusic("Sound/bgm");

    EXPECT_EQ(played->Played(),
              (std::vector<platform::HapticPreset>{platform::HapticPreset::LightImpact, platform::HapticPreset::Success}));
    EXPECT_EQ(heard->MusicPlays(), std::vector<std::string>{"Stackworks/Sound/bgm"});
    // Replacing the recorders destroys them, so this comes after the last look at what they
    // recorded.
    platform::SetHaptics(std::make_unique<platform::NullHaptics>());
    platform::SetAudio(std::make_unique<platform::NullAudio>());
}

TEST_F(DataMgrTest, LanguageSwitchesTranslationsPersistsAndBroadcasts) {
    ASSERT_EQ(Data()->mLaungue(), "English") << "the stored language defaults to the table's first";
    EXPECT_EQ(ScriptLocalization::Yes(), "Yes");
    std::vector<std::string> changed;
    EventManager::AddListener<LGEventSettingChange>(
        this, [&changed](const LGEventSettingChange& e) { changed.push_back(e.mSettingType); });

    Data()->SetmLaungue("Deutsch");
    EXPECT_EQ(ScriptLocalization::Yes(), "Ja");
    EXPECT_EQ(ScriptLocalization::Settings(), "Einstellungen");
    EXPECT_EQ(platform::Loc().CurrentLanguage(), "Deutsch");
    EXPECT_EQ(Store().GetString("Global_Lauguage"), "Deutsch");
    // One switch makes one broadcast, carrying the store key and not the language name.
    EXPECT_EQ(changed, std::vector<std::string>{"Global_Lauguage"});

    Data()->SetmLaungue("Klingon");  // not in the table: refused, nothing stored or announced
    EXPECT_EQ(Data()->mLaungue(), "Deutsch");
    EXPECT_EQ(ScriptLocalization::Yes(), "Ja");
    EXPECT_EQ(changed.size(), 1u);
    EventManager::RemoveAllListeners(this);
}

// Has no SetUp of its own, unlike DataMgrTest, which boots there: these tests must write the
// stored language before the game reads it.
class DataMgrRestartTest : public GameFixture {};

TEST_F(DataMgrRestartTest, StoredLanguageWinsAtStart) {
    Store().SetString("Global_Lauguage", "Español");
    ASSERT_TRUE(Boot());
    EXPECT_EQ(Data()->mLaungue(), "Español");
    EXPECT_EQ(ScriptLocalization::Yes(), "Sí");
}

TEST_F(DataMgrRestartTest, AStoredLanguageThatIsNotShippedGivesWayToTheFirstOne) {
    Store().SetString("Global_Lauguage", "Klingon");
    platform::LogCapture log;
    ASSERT_TRUE(Boot());
    std::vector<std::string> reports;
    // Keeps only the warnings that name the language, so unrelated start-up warnings do not
    // matter, while a repeated report would still fail the comparison.
    for (const std::string& line : log.Texts(platform::LogLevel::Warning))
        if (line.find("Klingon") != std::string::npos) reports.push_back(line);
    EXPECT_EQ(reports, std::vector<std::string>{
                           "Global_Lauguage: the stored language \"Klingon\" is not shipped; \"English\" is used"});
    EXPECT_EQ(Data()->mLaungue(), "English");
    EXPECT_EQ(Store().GetString("Global_Lauguage"), "English") << "the setting and the texts agree again";
    EXPECT_EQ(ScriptLocalization::Yes(), "Yes");
}

TEST_F(DataMgrTest, CurrencyPicturesComeFromTheIconTable) {
    EXPECT_EQ(Data()->Sprite_Coin(), "Stackworks/RefTextures/Icon_Coin");
    EXPECT_EQ(Data()->Sprite_AD(), "Stackworks/RefTextures/Icon_AD");
    EXPECT_EQ(Data()->ProjectResPath("UI"), "Stackworks/UI");
}

TEST_F(DataMgrTest, SaveTimerFlushesAfterSixtySecondsOfGameTime) {
    platform::LogCapture log;
    // A baseline, since the start-up may already have saved.
    const int saves = Store().SaveCount();
    AdvanceSeconds(59.0);
    EXPECT_FALSE(log.Has("DataMgr SaveData"));
    EXPECT_EQ(Store().SaveCount(), saves);
    // Brings the total to 60.1 s, a little past the limit so that frame rounding cannot decide the
    // result.
    AdvanceSeconds(1.1);
    EXPECT_EQ(Store().SaveCount(), saves + 1);
    EXPECT_TRUE(log.Has("DataMgr SaveData"));
}

TEST_F(DataMgrTest, SaveTimerFollowsScaledTime) {
    platform::Time::SetTimeScale(2.0f);
    const int saves = Store().SaveCount();
    // At double speed 29 s make 58 s of game time; the 1.1 s below add 2.2 and pass 60.
    AdvanceSeconds(29.0);
    EXPECT_EQ(Store().SaveCount(), saves);
    AdvanceSeconds(1.1);
    EXPECT_EQ(Store().SaveCount(), saves + 1) << "60 s of game time pass in 30 s at double speed";
    platform::Time::SetTimeScale(0.0f);
    AdvanceSeconds(120.0);
    EXPECT_EQ(Store().SaveCount(), saves + 1) << "a stopped game does not count";
    // The time scale is global, so normal speed is put back for whatever runs next.
    platform::Time::SetTimeScale(1.0f);
}

TEST_F(DataMgrTest, SaveEventsFlushTheStore) {
    // The missions count these events after the save (they write their counters then); this
    // test is about the save alone.
    MissionMgr::DestroyInstance();
    const std::vector<std::function<void()>> broadcasts = {
        [] { EventManager::Broadcast(LGEventFactoryUnlock(1)); },
        [] { EventManager::Broadcast(LGEventFactoryUpLevel(1)); },
        [] { EventManager::Broadcast(LGEventFloorUnlock()); },
        [] { EventManager::Broadcast(LGEventGameSave()); },
    };
    for (size_t i = 0; i < broadcasts.size(); ++i) {
        // Gives the store an unsaved change on each pass, a different value every time; without
        // it, zero pending changes afterwards would prove nothing.
        Store().SetInt("Probe", static_cast<int>(i));
        const int saves = Store().SaveCount();
        broadcasts[i]();
        EXPECT_EQ(Store().SaveCount(), saves + 1) << "broadcast " << i;
        EXPECT_EQ(Store().PendingChanges(), 0u);
    }
}

TEST_F(DataMgrTest, TouchSpeedClimbsWhileTappingAndFallsBack) {
    DataMgr& data = *Data();
    float peak = 0.0f;
    for (int frame = 0; frame < 120; ++frame) {  // a tap every frame for 2 s
        data.AddTouchAcc();
        AdvanceFrames(1);
        // Sampled after every frame, so equality with the maximum shows both that the speed got
        // there and that it never went above it.
        peak = std::max(peak, data.mTouchSpeed);
    }
    EXPECT_FLOAT_EQ(peak, data.Touch_MaxSpeed);
    EXPECT_LE(data.mTouchAcc, data.Touch_MaxAcc);
    // The last tap's acceleration (5) decays at 15/s: a third of a second at full speed...
    AdvanceFrames(18);
    EXPECT_FLOAT_EQ(data.mTouchSpeed, data.Touch_MaxSpeed);
    EXPECT_GT(data.mTouchAcc, 0.0f);
    // ...then it turns to -5 and the speed falls at 5 per second.
    AdvanceFrames(8);
    EXPECT_FLOAT_EQ(data.mTouchAcc, data.Touch_MinAcc);
    EXPECT_LT(data.mTouchSpeed, data.Touch_MaxSpeed);
    EXPECT_GT(data.mTouchSpeed, 1.0f);
    // Another 0.3 s could take off 1.5 more, but the fall stops at 1, the resting speed, while the
    // acceleration stays at its minimum.
    AdvanceSeconds(0.3);
    EXPECT_FLOAT_EQ(data.mTouchSpeed, 1.0f);
    EXPECT_FLOAT_EQ(data.mTouchAcc, data.Touch_MinAcc);
}

TEST_F(DataMgrTest, ItemIdsArePersistentAndDynamicIdsWrap) {
    EXPECT_EQ(Data()->NewItemID(), 1);
    EXPECT_EQ(Data()->NewItemID(), 2);
    // The store holds the last id handed out, so numbering goes on from there after a restart.
    EXPECT_EQ(Store().GetInt("Global_MaxItemID"), 2);

    EXPECT_EQ(DataMgr::NewDynamicID(), 0);
    EXPECT_EQ(DataMgr::NewDynamicID(), 1);
    // Sets the id to be handed out next, not the last one used: the following call returns this
    // very value and then moves the counter on.
    DataMgr::SetmDynamicID(std::numeric_limits<int32_t>::max());
    EXPECT_EQ(DataMgr::NewDynamicID(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(DataMgr::mDynamicID(), 0) << "the largest value is followed by 0";
}

// Numbers follow the argument order, the first padded to four digits and further ones to three.
// Padding only widens: 12345 keeps its five digits. The reports are static, so no booted game is
// needed.
TEST(DataMgrReports, EventNamesAreZeroPadded) {
    auto analytics = std::make_shared<platform::MemoryAnalytics>();
    platform::SetAnalytics(analytics);
    DataMgr::ReportFactoryUnlock(1);
    DataMgr::ReportFloorUnlock(1, 1);
    DataMgr::ReportFloorPrestigeUp(2, 10, 3);
    DataMgr::ReportFactoryUpLevel(12, 7);
    DataMgr::ReportAdRewardCount(5);
    DataMgr::ReportAdInterCount(42);
    DataMgr::ReportAdTotalCount(12345);
    EXPECT_EQ(analytics->Events(),
              (std::vector<std::string>{"FactoryUnlock:0001", "FloorUnlock:0001_001", "PrestigeUp:0002_010_003",
                                        "FactoryUpLevel:0012_007", "AdRewardCount:0005", "AdInterCount:0042",
                                        "AdTotalCount:12345"}));
    platform::SetAnalytics(std::make_shared<platform::MemoryAnalytics>());
}

}  // namespace
