// The missions in the real game: how the slots are filled, what moves their counters,
// completion and its reward, the red dot, persistence and damaged data.
#include <cmath>
#include <set>

#include "ads/AdFacade.h"
#include "backends/headless/HeadlessBackend.h"
#include "economy/EconomyEvents.h"
#include "features/FeatureEvents.h"
#include "framework/CfgKeys.h"
#include "framework/CommonAdType.h"
#include "framework/EventManager.h"
#include "platform/Log.h"
#include "screens/MainFeatures.h"
#include "tests/game/MissionFixture.h"
#include "world/BattleField.h"

namespace {

// Adds nothing to the fixture; the type exists so that the callbacks in FeedCase can take the
// running test by reference. Each test sets its mission table first and boots afterwards. Tests
// that loop over cases call TearDown and SetUp themselves, so that one case leaves nothing behind
// for the next.
class MissionMgrTest : public MissionTest {};

// Relies on the order of the enum: whatever stands after DynamicMission counts as rolled, and the
// marker itself does not. A fixed type added behind the marker would pass for a rolled one here.
bool IsRolled(MissionType t) { return t > MissionType::DynamicMission; }

// Looks for the text anywhere inside a logged line, so a caller can check a row or slot name
// without knowing the rest of the message.
bool Mentions(const platform::LogCapture& log, const std::string& part) {
    for (const std::string& line : log.Texts())
        if (line.find(part) != std::string::npos) return true;
    return false;
}

// ---- filling ---------------------------------------------------------------------------------

TEST_F(MissionMgrTest, FixedMissionsFillTheSlotsInTableOrderThenRolledOnesFollow) {
    // Rows 1 and 2 share a type, which is why slot two goes to row 3. Row 5 is left over because
    // the three slots are full by then, and the closing 0 makes row 6 inactive.
    SetTable({Row(1, "T_WinFloor", 1, "Coin", 10), Row(2, "T_WinFloor", 2, "Coin", 20), Row(3, "T_Spend", 50, "Coin", 30),
              Row(4, "T_Earn", 100000, "Coin", 40), Row(5, "T_ReachFloor", 3, "Coin", 50),
              Row(6, "T_Earn", 5, "Coin", 1, "off", 0)});
    ASSERT_TRUE(Boot());
    // Row 2 waits: a slot already counts opened floors.
    EXPECT_EQ(Ids(), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(Types(), (std::vector<MissionType>{MissionType::T_WinFloor, MissionType::T_Spend, MissionType::T_Earn}));
    EXPECT_EQ(StateOf(1), MissionState::Doing);
    EXPECT_EQ(StateOf(2), MissionState::Idle);
    EXPECT_EQ(Mgr().GetMissionData(6), nullptr) << "an inactive row is never offered";

    // The completed slot no longer counts, so the next mission of its type takes it at once.
    OpenFloor(1);
    // Floor 1 brings row 1 to its target of 1, so the claim is accepted. Row 2 comes before the
    // waiting row 5 in the table and is no longer held back, so it gets the slot.
    Mgr().CompleteMission(0);
    EXPECT_EQ(StateOf(1), MissionState::Complete);
    EXPECT_EQ(Slot(0).mKeyMissionID.Val(), 2);
    EXPECT_EQ(Slot(0).mKeyData.Val(), 1.0) << "the floors opened so far";

    // A negative amount counts as spending: 60 is more than the 50 that row 3 asks for. Row 2
    // already sits in slot 0 by now, which leaves row 5 for slot 1.
    Coins().AddCoin(-60.0);
    Mgr().CompleteMission(1);
    EXPECT_EQ(Slot(1).mKeyMissionID.Val(), 5);

    // The table is used up: the next slot gets a rolled mission that pays diamonds.
    Mgr().OnCompleteMission(&Slot(2));
    // A rolled mission has no table row, and kNoFixed in the id field says so.
    EXPECT_EQ(Slot(2).mKeyMissionID.Val(), kNoFixed);
    EXPECT_TRUE(IsRolled(Slot(2).mMissionType()));
    EXPECT_EQ(Slot(2).mKeyRewardType.Val(), RewardType::Diamond);
}

TEST_F(MissionMgrTest, WithoutIncomeOnlyPlayTimeAndAdMissionsAreRolledAndTheThirdSlotWaits) {
    // With no rows at all, every slot has to be rolled from the start.
    SetTable({});
    platform::LogCapture log;
    ASSERT_TRUE(Boot());
    ASSERT_EQ(Income(), 0.0);
    // Compared as a set, because the roll may put the two types in either order. Earn and spend
    // targets are multiples of the income, so at an income of 0 they would be 0 and could not be
    // offered.
    const std::set<MissionType> rolled{Types()[0], Types()[1]};
    EXPECT_EQ(rolled, (std::set<MissionType>{MissionType::C_PlayTime, MissionType::C_AdClickCount}));
    EXPECT_EQ(Types()[2], MissionType::Null);
    EXPECT_TRUE(log.Has("not find mission"));
    // The empty third slot is not part of the active list.
    EXPECT_EQ(Mgr().mActivedMissionList().size(), 2u);

    // With an income the next completion fills every empty slot, each with its own type.
    OpenFloor(1);
    // Only slot 0 is completed, yet slot 2, empty since boot, must be filled by the same call.
    Mgr().OnCompleteMission(&Slot(0));
    const std::vector<MissionType> now = Types();
    // The set drops duplicates, so a size of 3 proves three different types.
    EXPECT_EQ(std::set<MissionType>(now.begin(), now.end()).size(), 3u);
    for (MissionType t : now) EXPECT_TRUE(IsRolled(t));
}

TEST_F(MissionMgrTest, RolledMissionsTakeTheirTargetsAndRewardsFromTheirRanges) {
    SetTable({});
    ASSERT_TRUE(Boot());
    // Without an open floor the income is 0 and two of the four types would not come up.
    OpenFloor(1);
    const double income = Income();
    ASSERT_GT(income, 0.0);
    std::set<MissionType> seen;
    // Walks over the slots 0, 1, 2, 0 and so on, replacing each mission 20 times.
    // OnCompleteMission is called directly, so the old mission need not have reached its target.
    for (int i = 0; i < 60; ++i) {
        Mgr().OnCompleteMission(&Slot(i % 3));
        const MissionInfo& s = Slot(i % 3);
        const MissionType t = s.mMissionType();
        seen.insert(t);
        SCOPED_TRACE(EnumToName(t));
        const double target = s.mKeyTarget.Val();
        if (t == MissionType::C_Earn || t == MissionType::C_Spend) {
            // Turns the amount back into minutes of income: at 2 coins per second a target of 3600
            // is 3600 / 120 = 30 minutes. The range is 20 to 50, in whole minutes.
            const double minutes = target / (income * 60.0);
            EXPECT_GE(minutes, 20.0 - 1e-9);
            EXPECT_LE(minutes, 50.0 + 1e-9);
            EXPECT_NEAR(minutes, std::round(minutes), 1e-9);
            EXPECT_EQ(s.mKeyDesc.Val(), t == MissionType::C_Earn ? "Earn {0} cash" : "Spend {0} cash");
        } else {
            // Stops the test on any fifth type, since the checks below hold for these two only.
            ASSERT_TRUE(t == MissionType::C_PlayTime || t == MissionType::C_AdClickCount);
            EXPECT_GE(target, 3.0);
            EXPECT_LE(target, 5.0);
            EXPECT_EQ(s.mKeyDesc.Val(), t == MissionType::C_PlayTime ? "Play for {0}m" : "Click AD {0} Times");
        }
        EXPECT_EQ(s.mKeyRewardType.Val(), RewardType::Diamond);
        EXPECT_GE(s.mKeyReward.Val(), 6.0);
        EXPECT_LE(s.mKeyReward.Val(), 10.0);
        // Rolled missions count from the moment they appear, whatever was earned or played before.
        EXPECT_EQ(s.mKeyData.Val(), 0.0);
    }
    // Earn, spend, play time and ad clicks. Sixty rolls give each of them ample chances to turn
    // up.
    EXPECT_EQ(seen.size(), 4u) << "every offered type comes up";
}

// ---- counters --------------------------------------------------------------------------------

TEST_F(MissionMgrTest, ALifetimeMissionCanBeCompleteAtOnceWhileACountedOneStartsAtZero) {
    // The first three rows fill the slots, so rows 4 and 5 wait and enter slot 0 one after the
    // other. The rewards are 0, so that claiming does not itself add to the earnings being
    // measured.
    SetTable({Row(1, "T_WinFloor", 1, "Coin", 0), Row(2, "T_Spend", 1000000, "Coin", 0),
              Row(3, "T_UpgradeAttrTimes", 1000, "Coin", 0), Row(4, "T_Earn", 300, "Coin", 0),
              Row(5, "C_Earn", 300, "Coin", 0)});
    ASSERT_TRUE(Boot());
    // Earned while row 4 is still waiting. Being a lifetime mission it must include these coins,
    // and 500 already exceeds its target of 300.
    Coins().AddCoin(500.0);
    OpenFloor(1);
    Mgr().CompleteMission(0);
    ASSERT_EQ(Slot(0).mKeyMissionID.Val(), 4);
    // The new slot starts from the stored lifetime total and not from zero.
    EXPECT_EQ(Slot(0).mKeyData.Val(), Mgr().mKeyTotalEarn->Val());
    EXPECT_TRUE(Slot(0).CanComplete().mSuccess);
    EXPECT_EQ(Mgr().CompleteCount, 1);

    // Claims the mission that arrived complete, which lets row 5 into the slot.
    Mgr().CompleteMission(0);
    ASSERT_EQ(Slot(0).mMissionType(), MissionType::C_Earn);
    // Row 5 has the same target as row 4 but ignores the coins earned earlier; only the 120 added
    // next are counted.
    EXPECT_EQ(Slot(0).mKeyData.Val(), 0.0);
    Coins().AddCoin(120.0);
    EXPECT_EQ(Slot(0).mKeyData.Val(), 120.0);
}

// One game action and the range in which it must move the counter of a mission of the given type.
// The action goes through the game's own objects and does not touch the counter itself.
struct FeedCase {
    const char* name;
    const char* type;
    std::function<void(MissionMgrTest&)> act;
    // Equal bounds demand an exact gain; a range is for actions whose result depends on timing.
    double minGain, maxGain;
};

TEST_F(MissionMgrTest, TheGamesEventsMoveTheCounters) {
    const FeedCase cases[] = {
        {"collecting the pot", "T_Earn", [](MissionMgrTest& t) { t.World().AddCoin(80.0); (void)t.World().CollectCoin(); }, 80, 80},
        {"collecting, counted", "C_Earn", [](MissionMgrTest& t) { t.World().AddCoin(80.0); (void)t.World().CollectCoin(); }, 80, 80},
        {"paying an upgrade", "C_Spend",
         [](MissionMgrTest& t) {
             // The spending counter rises by 120 over this whole action, opening the floor
             // included; the 1000 coins added in between are income and must not show up.
             t.OpenFloor(1);
             t.Coins().AddCoin(1000.0);
             // A failed ASSERT leaves only this lambda. The loop then goes on to the gain checks,
             // which will most likely fail as well.
             ASSERT_TRUE(t.Floor(1).TryUpgrade());
         }, 120, 120},
        {"paying, lifetime", "T_Spend",
         [](MissionMgrTest& t) {
             t.OpenFloor(1);
             t.Coins().AddCoin(1000.0);
             ASSERT_TRUE(t.Floor(1).TryUpgrade());
         }, 120, 120},
        {"upgrading a floor", "T_UpgradeAttrTimes",
         [](MissionMgrTest& t) {
             t.OpenFloor(1);
             t.Coins().AddCoin(1000.0);
             ASSERT_TRUE(t.Floor(1).TryUpgrade());
         }, 1, 1},
        {"opening a floor", "T_WinFloor", [](MissionMgrTest& t) { t.OpenFloor(1); }, 1, 1},
        {"opening a floor, counted", "C_WinFloor", [](MissionMgrTest& t) { t.OpenFloor(1); }, 1, 1},
        {"reaching floor 2", "T_ReachFloor", [](MissionMgrTest& t) { t.OpenFloor(2); }, 2, 2},
        {"entering world 2", "T_ReachFactory",
         [](MissionMgrTest&) { FactoryDataMgr::Instance()->FactoryOfID(2)->Init(); }, 1, 1},
        {"playing a minute", "C_PlayTime", [](MissionMgrTest& t) { t.AdvanceSeconds(61.0); }, 50.0 / 60, 1.0},
        {"watching an ad", "C_AdClickCount",
         [](MissionMgrTest&) { AdFacade::Instance().ShowRewardAD(CommonAdType::CommonAD_Fly_Coin, {}); }, 1, 1},
        {"watching a multi ad", "C_AdClickMulti",
         [](MissionMgrTest&) { AdFacade::Instance().ShowRewardAD(CommonAdType::CommonAD_Multi, {}); }, 1, 1},
        {"other ads are no multi ads", "C_AdClickMulti",
         [](MissionMgrTest&) { AdFacade::Instance().ShowRewardAD(CommonAdType::CommonAD_Offline, {}); }, 0, 0},
        {"beating the boss", "T_KillBossCount",
         [](MissionMgrTest& t) {
             // Without a battlefield the next line would dereference null.
             ASSERT_NE(BattleField::Current(), nullptr);
             BattleField::Current()->BossAttacked(1e9);
             t.AdvanceSeconds(12.0);  // its death, the chest, the chest opening by itself
         }, 1, 1},
        {"heroes leaving for the boss", "T_SummonHeroTimes",
         [](MissionMgrTest& t) {
             // How many heroes set out within the 45 seconds is not fixed, hence the wide range of
             // 1 to 10.
             t.OpenFloor(1);
             t.AdvanceSeconds(45.0);
         }, 1, 10},
    };
    for (const FeedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The target is far out of reach, so the mission stays in slot 0 while its counter is
        // measured.
        SetTable({Row(1, c.type, 1000000, "Coin", 1)});
        ASSERT_TRUE(Boot());
        AdvanceSeconds(1.5);  // an ad right after a mission appears does not count; see below
        // Lifetime counters need not start at zero, so only the difference made by the action is
        // judged.
        const double before = Slot(0).mKeyData.Val();
        c.act(*this);
        const double gain = Slot(0).mKeyData.Val() - before;
        EXPECT_GE(gain, c.minGain - 1e-9);
        EXPECT_LE(gain, c.maxGain + 1e-9);
        // Gives the next case a fresh game. The last round also ends with SetUp, because the
        // framework still runs its own TearDown after the test body.
        TearDown();
        SetUp();
    }
}

TEST_F(MissionMgrTest, AnAdRightAfterTheAdMissionAppearsIsNotCountedButAfterARestartItIs) {
    // The first three rows take the slots, so the ad mission can enter only when one of them is
    // replaced, at a moment the test chooses.
    SetTable({Row(1, "T_Earn", 1000000, "Coin", 1), Row(2, "T_Spend", 1000000, "Coin", 1),
              Row(3, "T_WinFloor", 1000000, "Coin", 1), Row(4, "C_AdClickCount", 5, "Coin", 1)});
    ASSERT_TRUE(Boot());
    AdvanceSeconds(20.0);
    // The ad mission appears 20 s into this run...
    Mgr().OnCompleteMission(&Slot(0));
    MissionInfo* ads = Mgr().MissionInfoByType(MissionType::C_AdClickCount);
    // The slot object stays the same and only its contents change, so this pointer remains usable
    // for the checks before the restart.
    ASSERT_EQ(ads, &Slot(0));
    // No time has passed since the mission appeared, so this ad is ignored; the same ad 1.1 s
    // later counts.
    AdFacade::Instance().ShowRewardAD(CommonAdType::CommonAD_Fly_Coin, {});
    EXPECT_EQ(ads->mKeyData.Val(), 0.0);
    AdvanceSeconds(1.1);
    AdFacade::Instance().ShowRewardAD(CommonAdType::CommonAD_Fly_Coin, {});
    EXPECT_EQ(ads->mKeyData.Val(), 1.0);

    // ...and after a restart its moment is forgotten: the next ad counts at once.
    ASSERT_TRUE(Restart());
    // Only 1 s of the new run has passed, less than the 20 s at which the mission appeared in the
    // old one. Had that moment been kept, this ad would be turned away.
    AdvanceSeconds(1.0);
    // Looked up again, since the pointer from before the restart must not be relied on.
    ads = Mgr().MissionInfoByType(MissionType::C_AdClickCount);
    ASSERT_NE(ads, nullptr);
    AdFacade::Instance().ShowRewardAD(CommonAdType::CommonAD_Fly_Coin, {});
    // One ad saved from the first run plus one from this run.
    EXPECT_EQ(ads->mKeyData.Val(), 2.0);
}

// Guards the exact moment of completion: one step early is as wrong as one step late.
TEST_F(MissionMgrTest, APlayTimeMissionOfNMinutesCompletesAtNMinutes) {
    for (int minutes : {1, 3, 5}) {
        SCOPED_TRACE(minutes);
        SetTable({Row(1, "C_PlayTime", minutes, "Coin", 1)});
        ASSERT_TRUE(Boot());
        MissionInfo& slot = Slot(0);
        ASSERT_EQ(slot.mKeyType.Val(), MissionType::C_PlayTime);
        // The play time arrives in steps of ten seconds.
        for (int step = 1; step <= minutes * 6; ++step) {
            // Checked before each step, the last one included. For 3 minutes that is 18 steps, and
            // after 17 of them, 170 seconds, the mission must still be open.
            EXPECT_FALSE(slot.CanComplete().mSuccess) << "before step " << step;
            // Sent directly rather than by advancing the clock, so the number and size of the
            // steps are exact.
            EventManager::Broadcast(LGPlayTimeChange(step * 10.0, 10.0));
        }
        // Compared without tolerance on purpose. Adding 10/60 six times in floating point can end
        // just short of 1, and the mission would then need one step more.
        EXPECT_EQ(slot.mKeyData.Val(), static_cast<double>(minutes));
        EXPECT_TRUE(slot.CanComplete().mSuccess);
        TearDown();
        SetUp();
    }
}

TEST_F(MissionMgrTest, AClockMovedBackwardsNeverCompletesAPlayTimeMission) {
    SetTable({Row(1, "C_PlayTime", 3, "Coin", 1)});
    ASSERT_TRUE(Boot());
    AdvanceSeconds(30.0);
    // Taken after 30 s of normal play, so that time is not part of the difference checked at the
    // end.
    const double before = Slot(0).mKeyData.Val();
    // Three days back, then one more hour, each followed by a frame so that the game notices the
    // jump.
    for (double jump : {-86400.0 * 3, -3600.0}) {
        Harness().Clock().Advance(jump);
        AdvanceFrames(1);
    }
    // Away and back with the clock set back: the time away is no play time either.
    Harness().Backend().SetFocus(false);
    Harness().Clock().Advance(-7200.0);
    Harness().Backend().SetFocus(true);
    AdvanceSeconds(30.0);
    // The 30 s after the return are half a minute. A jump taken as elapsed time, in either
    // direction, would go past that.
    EXPECT_LE(Slot(0).mKeyData.Val() - before, 0.5 + 1e-9) << "only the 30 s played";
    // About one minute has been played out of the three required.
    EXPECT_FALSE(Slot(0).CanComplete().mSuccess);
}

// ---- completion ------------------------------------------------------------------------------

struct RewardCase {
    const char* type;
    int value;
    // The sign tells the two kinds apart: 70 is a plain amount, while -120 stands for 120 seconds'
    // worth of income and not for a loss.
    double coins;     // in seconds of base income for TimeWarp, else plain
    double diamonds;
    double biz;
};

TEST_F(MissionMgrTest, CompletingPaysItsRewardAndRefillsTheSlotBeforeAnnouncingIt) {
    // TimeWarp gives its value in seconds and TimeWarpMinutes in minutes, so 2 becomes 120
    // seconds. Boost pays none of the three currencies, so its zeros check that nothing is
    // credited by mistake.
    const RewardCase cases[] = {
        {"Coin", 70, 70, 0, 0},          {"Diamond", 12, 0, 12, 0},        {"BizPoint", 5, 0, 0, 5},
        {"TimeWarp", 30, -30, 0, 0},     {"TimeWarpMinutes", 2, -120, 0, 0}, {"Boost", 3, 0, 0, 0},
    };
    for (const RewardCase& c : cases) {
        SCOPED_TRACE(c.type);
        // Floor 1 opens first, so the reward is sized by a real income when the slot is filled.
        SetTable({Row(1, "T_ReachFloor", 1000, "Coin", 0), Row(2, "T_ReachFloor", 1, c.type, c.value)});
        ASSERT_TRUE(Boot());
        OpenFloor(1);
        // Replaces row 1, which pays 0, and lets row 2 in. Floor 1 is already open, so row 2 can
        // be claimed at once.
        Mgr().OnCompleteMission(&Slot(0));
        MissionInfo* slot = Mgr().MissionInfoByType(MissionType::T_ReachFloor);
        ASSERT_NE(slot, nullptr);
        ASSERT_TRUE(slot->CanComplete().mSuccess);
        const double income = Income();
        // Read only after the swap above, so the differences below come from row 2 alone.
        const double coins = Coins().mCoin(), diamonds = Coins().mDiamond(), biz = Coins().mBiz();

        bool announced = false;
        double coinsAtAnnouncement = 0.0;
        // The checks on order have to run inside the callback: after CompleteMission returns, both
        // payment and refill are done and their order can no longer be seen.
        platform::Subscription sub = EventManager::Subscribe<LGMissionReward>([&](const LGMissionReward& e) {
            announced = true;
            EXPECT_EQ(e.mMissionIndex, slot->MissionIndex);
            // The same slot object is inspected, so a type other than Null here means that the
            // next mission is already in place.
            EXPECT_NE(slot->mMissionType(), MissionType::Null) << "refilled before the announcement";
            coinsAtAnnouncement = Coins().mCoin();
        });
        Mgr().CompleteMission(slot->MissionIndex);
        EXPECT_TRUE(announced);
        EXPECT_EQ(coinsAtAnnouncement, Coins().mCoin()) << "paid before the announcement";
        // Income rewards are cut down to whole coins: at 2.35 per second, 30 seconds give 70.5 and
        // pay 70.
        const double wantCoins = c.coins < 0 ? std::trunc(income * -c.coins) : c.coins;
        EXPECT_DOUBLE_EQ(Coins().mCoin() - coins, wantCoins);
        EXPECT_DOUBLE_EQ(Coins().mDiamond() - diamonds, c.diamonds);
        EXPECT_DOUBLE_EQ(Coins().mBiz() - biz, c.biz);
        EXPECT_EQ(StateOf(2), MissionState::Complete);
        // The state must be in the store as well as in memory, or the mission could be claimed
        // again after a restart.
        EXPECT_EQ(Harness().Store().GetString("MissionData_2_State"), "Complete");
        TearDown();
        SetUp();
    }
}

TEST_F(MissionMgrTest, AnUnfinishedOrAlreadyClaimedSlotPaysNothing) {
    SetTable({Row(1, "T_Earn", 1000000, "Coin", 500)});
    ASSERT_TRUE(Boot());
    const double coins = Coins().mCoin();
    // The target is far from reached, so neither the reward of 500 may be paid nor the slot
    // refilled.
    Mgr().CompleteMission(0);
    Mgr().CompleteMission(7);  // no such slot
    EXPECT_EQ(Slot(0).mKeyMissionID.Val(), 1);
    EXPECT_EQ(Coins().mCoin(), coins);

    // An emptied slot keeps its old reward fields; claiming it again must not pay them.
    Slot(0).Reset();
    platform::LogCapture log;
    // Called directly, past the check for a reached target, to show that OnCompleteMission itself
    // refuses an empty slot.
    Mgr().OnCompleteMission(&Slot(0));
    EXPECT_EQ(Coins().mCoin(), coins);
    EXPECT_TRUE(log.Has("OnCompleteMission: the slot holds no mission"));
}

TEST_F(MissionMgrTest, TheRedDotFollowsWhetherAnyMissionCanBeClaimed) {
    // Three fixed rows fill all slots, so no rolled mission can become claimable and disturb the
    // sequence of hints.
    SetTable({Row(1, "T_Earn", 1000, "Coin", 1), Row(2, "T_WinFloor", 1000, "Coin", 1), Row(3, "T_Spend", 1000, "Coin", 1)});
    ASSERT_TRUE(Boot());
    std::vector<int> hints;
    platform::Subscription sub =
        EventManager::Subscribe<LGMissionHint>([&](const LGMissionHint& e) { hints.push_back(e.mNum); });
    MainFeatures& main = Seam<MainFeatures>::Get();
    EXPECT_FALSE(main.HasHint(MainEntry::Mission));
    // 400 is below the target of 1000; the 600 that follow reach it exactly, which is enough.
    Coins().AddCoin(400.0);
    EXPECT_FALSE(main.HasHint(MainEntry::Mission));
    Coins().AddCoin(600.0);
    EXPECT_TRUE(main.HasHint(MainEntry::Mission));
    Coins().AddCoin(1.0);  // still one: announced once
    Mgr().CompleteMission(0);
    EXPECT_FALSE(main.HasHint(MainEntry::Mission));
    // One hint per change of the number: 1 when the mission becomes claimable and 0 after the
    // claim. The extra coin in between sends none.
    EXPECT_EQ(hints, (std::vector<int>{1, 0}));
}

// ---- persistence and damaged data ------------------------------------------------------------

TEST_F(MissionMgrTest, AllThreeSlotsSurviveARestartFieldByField) {
    // A single row leaves two slots to rolled missions, so both kinds go through the restart.
    SetTable({Row(1, "T_WinFloor", 5, "TimeWarp", 60, "Open {0} floors")});
    ASSERT_TRUE(Boot());
    // Moves the counters away from zero; otherwise a field that was lost and reset could pass as
    // preserved.
    OpenFloor(1);
    OpenFloor(2);
    Coins().AddCoin(1234.5);
    AdvanceSeconds(25.0);
    // Plain copies, so the values from before can still be compared once the game has been
    // restarted.
    struct Fields {
        MissionType type;
        int id;
        double data, target, reward;
        RewardType rewardType;
        std::string desc;
    };
    // Asks for the manager on every call, so the same lambda reads the new slots after the
    // restart.
    auto read = [&] {
        std::vector<Fields> out;
        for (const auto& s : Mgr().mCurMissionList)
            out.push_back({s->mMissionType(), s->mKeyMissionID.Val(), s->mKeyData.Val(), s->mKeyTarget.Val(),
                           s->mKeyReward.Val(), s->mKeyRewardType.Val(), s->mKeyDesc.Val()});
        return out;
    };
    const std::vector<Fields> before = read();
    ASSERT_EQ(before[0].id, 1);
    ASSERT_EQ(before[0].data, 2.0);
    ASSERT_TRUE(IsRolled(before[1].type) && IsRolled(before[2].type));

    // Starts after the first boot, so the fills made there are not mistaken for new ones.
    platform::LogCapture log;
    ASSERT_TRUE(Restart());
    const std::vector<Fields> after = read();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        SCOPED_TRACE("slot " + std::to_string(i));
        EXPECT_EQ(after[i].type, before[i].type);
        EXPECT_EQ(after[i].id, before[i].id);
        // Amounts are stored with 15 significant digits.
        EXPECT_NEAR(after[i].data, before[i].data, 1e-14 * std::abs(before[i].data));
        EXPECT_NEAR(after[i].target, before[i].target, 1e-14 * std::abs(before[i].target));
        EXPECT_EQ(after[i].reward, before[i].reward);
        EXPECT_EQ(after[i].rewardType, before[i].rewardType);
        EXPECT_EQ(after[i].desc, before[i].desc);
    }
    EXPECT_FALSE(Mentions(log, "FillMissionInfo")) << "nothing is filled again";
    EXPECT_EQ(StateOf(1), MissionState::Doing);
}

struct BadSlot {
    const char* key;
    // The cases below hold strings only. The trace line reads them with std::get<std::string>,
    // which throws for any other kind.
    platform::PrefValue value;
};

TEST_F(MissionMgrTest, ADamagedSlotIsReportedAndFilledAgainNeverLeftStuckOrNaN) {
    // Covers a type that does not parse or cannot be played, a target that is not positive and
    // finite, and a counter or reward that is negative or not finite. DynamicMission is a real
    // enum name, but only a marker.
    const BadSlot cases[] = {
        {"MissionInfo_1_Type", std::string("T_Bogus")}, {"MissionInfo_1_Type", std::string("57")},
        {"MissionInfo_1_Type", std::string("15")},      {"MissionInfo_1_Type", std::string("DynamicMission")},
        {"MissionInfo_1_Target", std::string("-5")},    {"MissionInfo_1_Target", std::string("NaN")},
        {"MissionInfo_1_Target", std::string("0")},     {"MissionInfo_1_Data", std::string("Infinity")},
        {"MissionInfo_1_Data", std::string("-3")},      {"MissionInfo_1_Reward", std::string("NaN")},
    };
    for (const BadSlot& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::get<std::string>(c.value));
        // One row for each slot, so the damaged middle slot can get a fixed mission back only by
        // being given row 2 again.
        SetTable({Row(1, "T_WinFloor", 5, "Coin", 1), Row(2, "T_Earn", 1000, "Coin", 2), Row(3, "T_Spend", 1000, "Coin", 3)});
        ASSERT_TRUE(Boot());
        ASSERT_EQ(Slot(1).mKeyMissionID.Val(), 2);
        platform::LogCapture log;
        // The callback edits the saved data between the two runs, so the second boot finds the
        // damage as if it had been stored.
        ASSERT_TRUE(Restart([&](auto& store) { store[c.key] = c.value; }));
        int named = 0;
        for (const std::string& line : log.Texts())
            if (line.find("MissionInfo_1") != std::string::npos) ++named;
        EXPECT_GE(named, 1) << "a line names the slot";
        // The fixed mission it held is offered again, whole.
        const MissionInfo& s = Slot(1);
        EXPECT_EQ(s.mKeyMissionID.Val(), 2);
        EXPECT_EQ(s.mMissionType(), MissionType::T_Earn);
        EXPECT_EQ(s.mKeyTarget.Val(), 1000.0);
        EXPECT_TRUE(std::isfinite(s.mKeyData.Val()) && s.mKeyData.Val() >= 0.0);
        EXPECT_EQ(s.mKeyReward.Val(), 2.0);
        // Refilling a damaged slot must not count as completing its mission.
        EXPECT_EQ(Mgr().CompleteCount, 0);
        // The neighbouring slots keep their missions, and none appears twice.
        EXPECT_EQ(Ids(), (std::vector<int>{1, 2, 3}));
        TearDown();
        SetUp();
    }
}

TEST_F(MissionMgrTest, UnplayableTableRowsAreReportedAndSkippedTheRestStillPlays) {
    // Rows 1 to 5 each break one rule: unknown type, unknown reward type, target of zero, negative
    // reward, marker used as a type. Rows 6 and 7 are sound.
    SetTable({Row(1, "T_Nonsense", 5, "Coin", 1), Row(2, "T_Earn", 5, "Gold", 1), Row(3, "T_Earn", 0, "Coin", 1),
              Row(4, "T_Earn", 5, "Coin", -4), Row(5, "DynamicMission", 5, "Coin", 1), Row(6, "T_Spend", 5, "Coin", 1),
              Row(7, "T_Earn", 5, "Coin", 1)});
    platform::LogCapture log;
    ASSERT_TRUE(Boot());
    for (const char* part : {"line 3 (MissionId 1)", "line 4 (MissionId 2)", "line 5 (MissionId 3)",
                             "line 6 (MissionId 4)", "line 7 (MissionId 5)"}) {
        SCOPED_TRACE(part);
        EXPECT_TRUE(Mentions(log, std::string("RefMission ") + part)) << "names the row";
    }
    EXPECT_EQ(Ids()[0], 6);
    EXPECT_EQ(Ids()[1], 7);
    // All seven are counted: an unplayable row stays in the cache and is only kept out of the
    // slots.
    EXPECT_EQ(RefMission::cacheMap.Count(), 7u) << "the rows after a bad one still load";
}

}  // namespace
