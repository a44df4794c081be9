#pragma once
// The battle half of a factory view: its battle positions, the hero dispatcher, the boss
// (spawn, attack, heal, death, rotation of the five boss templates) and the treasure chest
// reward. The factory view owns one and forwards to it; heroes, the boss and the chest talk
// to it as "their factory".
//
// Call order, from the factory view on every bind:
//   Bind(host, info, nodes)     chest bound and hidden, a pending boss spawn cancelled;
//   RestartBoss()               after the floor views exist: rotation back to 1, a fresh boss
//                               at full health (an earlier boss instance is recycled);
//   (SetData does both and restarts the field's own 1 s dispatch timer, for hosts that
//   keep none.) Then every frame: DispatchHero() every second before the floors update
//   (TickDispatch() with the field's timer), the floors' heroes, UpdateBattle() after the
//   floors (the boss update while it lives). ClearData() when the view is cleared: boss
//   and chest recycled, a pending boss spawn cancelled.
// One field at a time is bound; Current() is that one (the flying AddHero reward uses it).

#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "framework/CountDown.h"
#include "platform/Routine.h"

namespace platform {
class Node;
}
class BattleHost;
class Boss;
class FactoryInfo;
class HeroFloor;
class Treasure;

// Scene nodes of the factory template the battle uses.
struct BattleNodes {
    platform::Node* mAllHeroes = nullptr;         // parent of hero instances; heroes wait at its origin
    platform::Node* mHeroBattlePoints = nullptr;  // children: the battle positions
    platform::Node* mBossBorn = nullptr;          // boss parent and aim point
    platform::Node* mBossUltLine = nullptr;       // world z: the boss's attack line
    Treasure* mTreasure = nullptr;                // the chest
};

class BattleField {
public:
    // A hurt boss left alone for mBossHealInterval heals its full health / kBossHealParts
    // once every kBossHealEvery seconds.
    static constexpr double kBossHealParts = 10.0;
    static constexpr float kBossHealEvery = 1.0f;
    static constexpr float kRewardBossDelay = 3.0f;

    BattleField() = default;
    ~BattleField();
    BattleField(const BattleField&) = delete;
    BattleField& operator=(const BattleField&) = delete;

    static BattleField* Current() { return sCurrent; }

    // ---- Binding and frame (see the file comment) ----------------------------------------------
    void Bind(BattleHost* host, FactoryInfo* info, const BattleNodes& nodes);
    void RestartBoss();
    void SetData(BattleHost* host, FactoryInfo* info, const BattleNodes& nodes);
    void ClearData();
    void TickDispatch();
    void UpdateBattle();
    bool IsBound() const { return mFacInfo != nullptr; }

    // ---- Heroes ---------------------------------------------------------------------------------
    // At the first free position: a hero from a random floor with a free product. At most one
    // per call; none when every position is taken. The new hero reserves its position itself.
    void DispatchHero();
    // The host's battle positions: reserve the first free one (or null), set a flag.
    platform::Node* GetBattlePos();
    void SetBattlePosUsage(platform::Node* pos, bool isUsed);
    bool HasFreeBattlePos() const;
    // Kills every hero of every floor standing at z >= -25 (debug menu).
    void DebugClearHeroes();
    // A random floor with a free product, or null.
    HeroFloor* PickFloorWithProduct();
    std::string HeroTemplatePath(const HeroFloor& floor) const;

    // ---- Boss -----------------------------------------------------------------------------------
    void InitBoss();
    // Spawns the next boss of the rotation at full health.
    void CreateBoss();
    void UpdateBoss();
    // A strike; ignored while the boss is dead.
    void BossAttacked(double damage);
    // The boss's death animation ended: boss recycled, boss level up, chest shown.
    void BossDeath();
    // The chest opened: pays the new level's full health into the pot, next boss in 3 s.
    void GetReward();
    bool mIsBossDeath() const { return mCurBossHealth <= 0.0; }
    glm::vec3 mBossBornPos() const;
    bool IsBossSpawnPending() const;

    // ---- State, readable by views and tests -----------------------------------------------------
    BattleHost* mHost = nullptr;
    FactoryInfo* mFacInfo = nullptr;
    BattleNodes mNodes;
    CountDown mDispatchCountDown;
    Boss* mCurBoss = nullptr;
    platform::Node* mBossModel = nullptr;
    std::vector<int> mBossNumList;
    double mCurBossHealth = 0.0;
    float mBossAtkTimer = 0.0f;
    float mBossHealTimer = 0.0f;
    float mBossHealOnceTimer = 0.0f;
    float mRewardBossDelay = kRewardBossDelay;  // seconds from the reward to the next boss

private:
    void RecycleBoss();
    void CancelPendingBoss();
    void SetBossHealth(double health);
    platform::Routine CreateBossLater(float seconds);
    float BaseSpeed() const;

    platform::RoutineHandle mPendingBoss = 0;
    std::vector<HeroFloor*> mScratchFloors;
    static inline BattleField* sCurrent = nullptr;
};

// Resource path with the project prefix ("Stackworks/Boss/Boss_1").
std::string BattleResPath(const std::string& path);
