#pragma once
// The missions in the economy simulation (--missions): the real mission manager with the
// shipped mission table, fed by the real models' events, and a player who claims every
// mission as soon as it can be claimed. The player watches no advertisement, so a mission
// that counts advertisements keeps its slot; play time is announced as the game does, every
// 10 s of play.

#include <cstdio>
#include <string>
#include <vector>

#include "economy/EconomyEvents.h"
#include "features/missions/MissionMgr.h"
#include "features/missions/RefMission.h"
#include "framework/EventManager.h"
#include "framework/Util.h"

class SimMissions {
public:
    struct Claim {
        double at;
        int missionId;  // MissionInfo::kNoFixedMission for a rolled one
        std::string what;
        std::string reward;
    };

    // After the factory model exists (the rewards are sized by its income).
    template <class LoadTableFn>
    bool Setup(LoadTableFn loadTable) {
        if (!loadTable(RefMission::cacheMap, "refdata/mission")) return false;
        MissionMgr::IsEnabled = true;
        MissionMgr* m = MissionMgr::Create();
        // As the game's start-up sets them.
        m->mRandomTypeList = {MissionType::C_Earn, MissionType::C_Spend, MissionType::C_PlayTime,
                              MissionType::C_AdClickCount};
        m->mMissionCfg.mDefaultRewardType = RewardType::Diamond;
        m->InitMissionData();
        return true;
    }

    void Teardown() {
        MissionMgr::DestroyInstance();
        MissionMgr::IsEnabled = false;
    }

    // Every simulated step: the play-time announcements, then every claimable mission.
    void Step(double now) {
        while (mNextPlayTime <= now) {
            mNextPlayTime += 10.0;
            mPlayTime.mNewVal = mNextPlayTime;
            mPlayTime.mChangeVal = 10.0;
            EventManager::Broadcast(mPlayTime);
        }
        MissionMgr& m = *MissionMgr::Instance();
        for (bool claimed = true; claimed;) {
            claimed = false;
            for (const auto& slot : m.mCurMissionList) {
                if (slot->mMissionType() == MissionType::Null || !slot->CanComplete().mSuccess) continue;
                mClaims.push_back({now, slot->mKeyMissionID.Val(),
                                   Util::ShortStr(slot->mKeyTarget.Val()) + " " + EnumToName(slot->mMissionType()),
                                   Util::ShortStr(slot->mKeyReward.Val()) + " " + EnumToName(slot->mKeyRewardType.Val())});
                if (slot->mKeyRewardType.Val() == RewardType::Diamond) mDiamonds += slot->mKeyReward.Val();
                m.CompleteMission(slot->MissionIndex);
                claimed = true;
                break;  // the slots were refilled: look again from the first
            }
        }
    }

    template <class ClockFn>
    void Print(ClockFn clock) const {
        std::printf("missions claimed: %zu (%.0f diamonds)\n", mClaims.size(), mDiamonds);
        int rolled = 0;
        for (const Claim& c : mClaims) {
            if (c.missionId == MissionInfo::kNoFixedMission) {
                // Rolled missions: the first few, then only their count.
                if (++rolled > 5) continue;
                std::printf("  %s  rolled: %s -> %s\n", clock(c.at).c_str(), c.what.c_str(), c.reward.c_str());
                continue;
            }
            std::printf("  %s  mission %2d: %s -> %s\n", clock(c.at).c_str(), c.missionId, c.what.c_str(),
                        c.reward.c_str());
        }
        if (rolled > 5) std::printf("  ... and %d more rolled missions\n", rolled - 5);
        std::printf("slots at the end:");
        for (const auto& slot : MissionMgr::Instance()->mCurMissionList)
            std::printf("  [%s %s/%s]", EnumToName(slot->mMissionType()).c_str(),
                        Util::ShortStr(slot->mKeyData.Val()).c_str(), Util::ShortStr(slot->mKeyTarget.Val()).c_str());
        std::printf("\n");
    }

private:
    double mNextPlayTime = 10.0;
    LGPlayTimeChange mPlayTime;
    std::vector<Claim> mClaims;
    double mDiamonds = 0.0;
};
