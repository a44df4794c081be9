#pragma once
// The battle of the shown world, by the rules of world/BattleField, Hero and Treasure, event
// by event instead of frame by frame: heroes are sent once a second (when a battle position
// is free and a floor has an unclaimed product), walk to their floor's pick-up point and to
// their position (world/SimWalks), strike at once and then every mHeroAtkInterval while the
// boss lives; the boss strikes every mBossAtkInterval and kills every hero past its attack
// line, heals a tenth a second after mBossHealInterval without a hit; a killed boss dies (its
// death animation), leaves the chest, which opens on a tap or after the chest template's
// wait and pays the next boss's health into the pot after its opening; the next boss comes
// BattleField::kRewardBossDelay after that. The numbers are the game's own fields. Every clock adds the frame's delta as the game
// does (sim/SimFrames.h), so the battle lands on the same frames as the game's.

#include <cstdint>
#include <functional>
#include <vector>

#include "bench/support/sim/SimFrames.h"

class FactoryInfo;
class FloorInfo;

namespace sim {

class WorldWalks;

class SimBattle {
public:
    // Measured on the boss templates (their death clip).
    static constexpr int kDeathFrames = 73;

    enum class Phase { Alive, Dying, Chest, Opening, Waiting };

    // The view is bound at the end of `frame`: a fresh boss at full health, every position
    // free, the dispatcher restarted. `floors` are the floor views in view order.
    void Bind(FactoryInfo* info, WorldWalks* walks, const std::vector<FloorInfo*>& floors, int64_t frame);
    void Unbind() { mInfo = nullptr; }
    // A new floor view (a floor opened): appended to the views.
    void AddFloor(FloorInfo* floor);
    // A product was finished on view `index` during `frame`.
    void OnProduct(int64_t frame, int index);
    // Runs every battle event up to the end of `frame`.
    void AdvanceTo(int64_t frame);
    // The speed factors change after `frame` (boost, tapping).
    void SetSpeed(int64_t frame, float baseSpeed, float speedMulti);
    // The flying AddHero reward: a hero now, when a position is free and a product waits.
    bool CanAddHero() const;
    void Summon(int64_t frame);
    // A tap on the chest after `frame` (ignored unless it is shown).
    void OpenChest(int64_t frame);

    bool ChestShown() const { return mPhase == Phase::Chest; }
    Phase mPhase = Phase::Alive;
    double mHealth = 0.0;

    // Told when a chest pays (the amount went into the pot) and when a hero is sent.
    std::function<void(int64_t frame, double coins)> onChestPaid;
    std::function<void(int64_t frame)> onHeroSent;
    // Totals.
    int64_t mHeroes = 0;
    int64_t mStrikes = 0;
    int64_t mKills = 0;

private:
    struct Hero {
        int floor = 0;
        int position = 0;
        int64_t pickupAt = 0;   // frame it takes its product
        int64_t battleAt = 0;   // frame it reaches its position
        int64_t lineAt = 0;     // frame from which it stands past the attack line
        bool took = false;
        bool inBattle = false;
        FrameClock strike;      // its attack clock, frozen while the boss is dead
        float frozen = 0.0f;
        int64_t updated = -1;   // the last frame its update ran
    };
    struct View {
        FloorInfo* floor = nullptr;
        int products = 0;  // finished, not yet taken
        int booked = 0;    // promised to heroes on their way
        std::vector<int> heroes;  // indices into mHeroes, in the order they were sent
    };

    void ReadChestWaits();
    int64_t NextEvent() const;
    void RunFrame(int64_t frame);
    void Dispatch(int64_t frame);
    void HeroFrame(int64_t frame, Hero& h, bool& killed);
    void BossFrame(int64_t frame);
    void Kill(int64_t frame, int index);
    void Spawn(int64_t frame);
    void RemoveDead();
    bool AnyCandidate() const;
    int64_t NextDispatchAfter(int64_t frame) const;

    FactoryInfo* mInfo = nullptr;
    WorldWalks* mWalks = nullptr;
    std::vector<View> mViews;
    std::vector<Hero> mHeroList;
    std::vector<bool> mDead;
    std::vector<bool> mUsed;  // battle positions
    int64_t mBoundAt = 0;
    int64_t mDispatchAt = 0;
    int mDispatchPeriod = 61;
    // Read from the chest template and the battle field when a view is bound.
    int mChestAutoFrames = 0;
    int mChestOpenFrames = 0;
    int mRespawnFrames = 0;
    int64_t mPhaseEnd = 0;
    int64_t mNextHeal = 0;
    bool mHealing = false;   // the boss is hurt and its heal clock runs
    FrameClock mAttack;
    FrameClock mHealWait;
    float mStep = kFrame;
    float mSpeedMulti = 1.0f;
    int64_t mDone = 0;  // frames fully processed
};

}  // namespace sim
