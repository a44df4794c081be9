/*
 * Plays the boss battle by jumping from event to event. AdvanceTo asks NextEvent for the next
 * frame in which something is due, and RunFrame then plays that frame in a fixed order: dispatch,
 * heroes, boss, removal of the dead, phase change. OnProduct, SetSpeed, Summon and OpenChest first
 * bring the battle up to their frame, so a change acts only on what follows; callers must
 * therefore pass frames in rising order. Bind must come first, since without a factory these calls
 * change nothing in the battle. mDone marks the last finished frame, and mUsed with the views'
 * counters decides whether a hero can be sent.
 */
#include "bench/support/sim/SimBattle.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>

#include "bench/support/sim/SimWalks.h"
#include "economy/FactoryInfo.h"
#include "economy/FloorInfo.h"
#include "framework/EventManager.h"
#include "framework/ProjectRes.h"
#include "framework/TutorialGuide.h"
#include "platform/Random.h"
#include "platform/assets/FieldReader.h"
#include "platform/assets/Resources.h"
#include "platform/scene/Node.h"
#include "world/BattleField.h"
#include "world/Treasure.h"
#include "world/WorldEvents.h"

namespace sim {

namespace {
constexpr int64_t kNever = std::numeric_limits<int64_t>::max();

// A routine's wait of `secs` game seconds, in headless frames.
int WaitFrames(float secs) { return static_cast<int>(FramesOf(static_cast<double>(secs))); }
}  // namespace

// The chest's waits as the game reads them: the Treasure fields of the chest template, the
// component's own defaults where the template leaves them out.
void SimBattle::ReadChestWaits() {
    Treasure chest;
    const std::string path = ProjectRes::Path("Other/Treasure");
    if (std::shared_ptr<const nlohmann::json> tpl = platform::Resources::LoadJson(path)) {
        const nlohmann::json* comps = tpl->contains("components") ? &(*tpl)["components"] : nullptr;
        for (size_t i = 0; comps && comps->is_array() && i < comps->size(); ++i) {
            const nlohmann::json& c = (*comps)[i];
            // The is_object test has to come first, because value() throws on JSON that is not an
            // object.
            if (!c.is_object() || c.value("type", "") != "Treasure") continue;
            platform::Node scratch("Treasure");
            platform::FieldReader r(c, scratch, path, "/components/" + std::to_string(i));
            chest.mWaitForAutoOpen = r.ReadFloat("mWaitForAutoOpen", chest.mWaitForAutoOpen);
            chest.mWaitForOpenAni = r.ReadFloat("mWaitForOpenAni", chest.mWaitForOpenAni);
        }
    }
    // WaitFrames rounds to the nearest frame and does not step a clock: 2.5 s gives 150.5 cut to
    // 150, where a stepped timer may need 151.
    mChestAutoFrames = WaitFrames(chest.mWaitForAutoOpen);
    mChestOpenFrames = WaitFrames(chest.mWaitForOpenAni);
    mRespawnFrames = WaitFrames(BattleField::kRewardBossDelay);
}

void SimBattle::Bind(FactoryInfo* info, WorldWalks* walks, const std::vector<FloorInfo*>& floors, int64_t frame) {
    mInfo = info;
    mWalks = walks;
    mViews.clear();
    for (FloorInfo* f : floors) AddFloor(f);
    mHeroList.clear();
    mUsed.assign(static_cast<size_t>(walks ? walks->PositionCount() : 0), false);
    mBoundAt = frame;
    mDone = frame;
    // Found with kFrame and not with mStep, so boosts and tapping do not change how often heroes
    // are sent.
    mDispatchPeriod = FramesToReach(0.0f, kFrame, 1.0f);
    ReadChestWaits();
    Spawn(frame);
}

void SimBattle::AddFloor(FloorInfo* floor) {
    View v;
    v.floor = floor;
    mViews.push_back(v);
}

void SimBattle::OnProduct(int64_t frame, int index) {
    if (!mInfo) return;
    AdvanceTo(frame);
    if (index >= 0 && index < static_cast<int>(mViews.size())) ++mViews[static_cast<size_t>(index)].products;
}

void SimBattle::SetSpeed(int64_t frame, float baseSpeed, float speedMulti) {
    if (!mInfo) return;
    AdvanceTo(frame);
    const float step = kFrame * baseSpeed;
    // Stored before the early return, since it can change while the step does not. It acts on
    // walks that start later; a hero on its way keeps the frames it was given in Dispatch.
    mSpeedMulti = speedMulti;
    if (step == mStep) return;
    mStep = step;
    // In the other phases the attack clocks stand still, and Spawn restarts them with the new
    // mStep.
    if (mPhase != Phase::Alive) return;
    mAttack.ChangeStep(frame, step);
    if (mHealing) mHealWait.ChangeStep(frame, step);
    for (Hero& h : mHeroList)
        if (h.inBattle) h.strike.ChangeStep(frame, step);
}

bool SimBattle::CanAddHero() const {
    return mInfo && AnyCandidate() && std::find(mUsed.begin(), mUsed.end(), false) != mUsed.end();
}

void SimBattle::Summon(int64_t frame) {
    if (!mInfo) return;
    AdvanceTo(frame);
    // Its first update runs at once: it takes its position and sets off on the next frame.
    Dispatch(frame);
}

void SimBattle::OpenChest(int64_t frame) {
    if (!mInfo) return;
    AdvanceTo(frame);
    if (mPhase != Phase::Chest) return;
    // The tap is read in the next frame; the reward follows the opening animation.
    mPhase = Phase::Opening;
    // A tap after frame 500 with an opening of 90 frames pays at frame 591, while a chest that
    // opens by itself in frame 500 pays at 590.
    mPhaseEnd = frame + 1 + mChestOpenFrames;
    TutorialGuide::Trigger(GuideType::ClickTreasure);
}

void SimBattle::AdvanceTo(int64_t frame) {
    if (!mInfo) {
        mDone = frame;
        return;
    }
    // Each pass runs one frame and moves mDone to it before asking again, because NextEvent
    // searches from mDone. NextEvent returns at least mDone + 1, so the loop comes to an end.
    for (;;) {
        const int64_t next = NextEvent();
        if (next > frame) break;
        RunFrame(next);
        mDone = next;
    }
    mDone = std::max(mDone, frame);
}

bool SimBattle::AnyCandidate() const {
    for (const View& v : mViews)
        if (v.products - v.booked > 0) return true;
    return false;
}

// Gives the first dispatch frame strictly after `frame`, on a grid that starts at mBoundAt. Bound
// at 100 with a period of 61, frames 100 to 160 give 161, and frame 161 gives 222. RunFrame asks
// with frame - 1 to learn whether the frame itself is on the grid.
int64_t SimBattle::NextDispatchAfter(int64_t frame) const {
    const int64_t since = frame - mBoundAt;
    return mBoundAt + mDispatchPeriod * (since / mDispatchPeriod + 1);
}

int64_t SimBattle::NextEvent() const {
    int64_t next = kNever;
    // Without a waiting product and a free position Dispatch would do nothing, so those grid
    // frames are skipped.
    if (!mUsed.empty() && AnyCandidate() && std::find(mUsed.begin(), mUsed.end(), false) != mUsed.end())
        next = NextDispatchAfter(mDone);
    for (const Hero& h : mHeroList) {
        if (!h.took) next = std::min(next, h.pickupAt);
        else if (!h.inBattle) next = std::min(next, h.battleAt);
        else if (mPhase == Phase::Alive) next = std::min(next, h.strike.DueAt(mInfo->mHeroAtkInterval));
    }
    if (mPhase == Phase::Alive) {
        next = std::min(next, mAttack.DueAt(mInfo->mBossAtkInterval));
        if (mHealing) next = std::min(next, mNextHeal);
    } else {
        next = std::min(next, mPhaseEnd);
    }
    return std::max(next, mDone + 1);
}

void SimBattle::RunFrame(int64_t frame) {
    if (frame == NextDispatchAfter(frame - 1)) Dispatch(frame);
    // The floors update last to first, each with its heroes in the order they were sent.
    for (int v = static_cast<int>(mViews.size()) - 1; v >= 0; --v) {
        for (Hero& h : mHeroList) {
            if (h.floor != v) continue;
            bool killed = false;
            HeroFrame(frame, h, killed);
        }
    }
    // The phase is tested again because a hero may have killed the boss just above; a boss killed
    // in this frame neither strikes nor heals in it.
    if (mPhase == Phase::Alive) BossFrame(frame);
    RemoveDead();
    // The routines of the boss and the chest, after the factory's update.
    if (mPhase == Phase::Alive || frame != mPhaseEnd) return;
    switch (mPhase) {
        case Phase::Dying:
            // The boss is upgraded here, before the chest pays, so mBossHealth() in the Opening
            // case already gives the next boss's health.
            mInfo->UpgradeBoss();
            mPhase = Phase::Chest;
            mPhaseEnd = frame + mChestAutoFrames;
            break;
        case Phase::Chest:
            mPhase = Phase::Opening;
            mPhaseEnd = frame + mChestOpenFrames;
            TutorialGuide::Trigger(GuideType::ClickTreasure);
            break;
        case Phase::Opening: {
            const double gain = mInfo->mBossHealth();
            mInfo->AddCoin(gain);
            ++mKills;
            EventManager::Broadcast(LGEventKillBoss());
            if (onChestPaid) onChestPaid(frame, gain);
            mPhase = Phase::Waiting;
            mPhaseEnd = frame + mRespawnFrames;
            break;
        }
        case Phase::Waiting: Spawn(frame); break;
        case Phase::Alive: break;
    }
}

void SimBattle::Dispatch(int64_t frame) {
    auto free = std::find(mUsed.begin(), mUsed.end(), false);
    if (free == mUsed.end()) return;
    std::vector<int> candidates;
    for (int i = 0; i < static_cast<int>(mViews.size()); ++i)
        if (mViews[static_cast<size_t>(i)].products - mViews[static_cast<size_t>(i)].booked > 0) candidates.push_back(i);
    // Both checks come before the random draw, so a dispatch that sends nobody uses up no random
    // number and leaves later draws as they were.
    if (candidates.empty()) return;
    const int pick = candidates[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(candidates.size())))];
    View& view = mViews[static_cast<size_t>(pick)];
    // The product stays in `products` until the hero reaches it. With 2 products and 1 booked, one
    // is left for another hero.
    ++view.booked;
    Hero h;
    h.floor = pick;
    h.position = static_cast<int>(free - mUsed.begin());
    *free = true;
    const Walk& walk = mWalks->Get(view.floor->mFloorNum(), h.position, mSpeedMulti);
    h.pickupAt = frame + walk.toPickup;
    h.battleAt = h.pickupAt + walk.toBattle;
    h.lineAt = h.pickupAt + walk.crossLine;
    mHeroList.push_back(h);
    ++mHeroes;
    EventManager::Broadcast(LGEventAddHero(view.floor->mRefFactoryID(), view.floor->mRefFloorID()));
    if (onHeroSent) onHeroSent(frame);
}

void SimBattle::HeroFrame(int64_t frame, Hero& h, bool& killed) {
    h.updated = frame;
    if (!h.took) {
        if (frame != h.pickupAt) return;
        h.took = true;
        View& v = mViews[static_cast<size_t>(h.floor)];
        // Both counters fall together, so the number free to claim stays the same: 3 products with
        // 1 booked become 2 with 0, and 2 are free either way.
        --v.products;
        --v.booked;
        return;
    }
    if (!h.inBattle) {
        if (frame != h.battleAt) return;
        h.inBattle = true;
        // The first strike comes on the next update, also when the boss is still to come.
        h.strike.Restart(frame, mInfo->mHeroAtkInterval, mStep);
        // A hero that arrives between bosses keeps a full clock, so Spawn gives it back and the
        // strike falls on the frame after the new boss appears.
        h.frozen = mInfo->mHeroAtkInterval;
        return;
    }
    if (mPhase != Phase::Alive || frame != h.strike.DueAt(mInfo->mHeroAtkInterval)) return;
    h.strike.Restart(frame, 0.0f, mStep);
    ++mStrikes;
    mHealth -= mViews[static_cast<size_t>(h.floor)].floor->mUnitPrice();
    // A hit restarts the heal wait; the boss's own update adds this frame already.
    mHealing = true;
    mHealWait.Restart(frame - 1, 0.0f, mStep);
    mNextHeal = mHealWait.DueAt(mInfo->BossHealWait());
    if (mHealth <= 0.0) {
        Kill(frame, 0);
        killed = true;
    }
}

void SimBattle::BossFrame(int64_t frame) {
    if (frame == mAttack.DueAt(mInfo->mBossAtkInterval)) {
        mAttack.Restart(frame, 0.0f, mStep);
        for (Hero& h : mHeroList) {
            // A hero that has not yet taken its product cannot be hit, so no booking has to be
            // undone here. The position is free for the next dispatch at once, while the hero
            // stays in the list until the loops are done.
            if (h.inBattle || (h.took && frame >= h.lineAt)) {
                mUsed[static_cast<size_t>(h.position)] = false;
                h.position = -1;  // dead: removed after this frame
            }
        }
    }
    if (!mHealing || frame != mNextHeal) return;
    const double max = mInfo->mBossHealth();
    mHealth = std::clamp(mHealth + max / BattleField::kBossHealParts, 0.0, max);
    if (mHealth >= max) {
        mHealing = false;
        return;
    }
    mNextHeal = frame + FramesToReach(0.0f, mStep, BattleField::kBossHealEvery);
}

// Called from within HeroFrame, so it must not change the hero list. Heroes already updated in
// this frame have added its delta and freeze with it; the others freeze at the value of the frame
// before. The killer has just restarted its clock and freezes at 0.
void SimBattle::Kill(int64_t frame, int) {
    mPhase = Phase::Dying;
    mPhaseEnd = frame + kDeathFrames;
    mHealing = false;
    // Heroes whose update comes after the killer's in this frame find the boss dead and add
    // nothing more.
    for (Hero& h : mHeroList)
        if (h.inBattle) h.frozen = h.strike.ValueAt(h.updated == frame ? frame : frame - 1);
}

void SimBattle::Spawn(int64_t frame) {
    mPhase = Phase::Alive;
    mHealth = mInfo->mBossHealth();
    mHealing = false;
    mAttack.Restart(frame, 0.0f, mStep);
    for (Hero& h : mHeroList)
        if (h.inBattle) h.strike.Restart(frame, h.frozen, mStep);
}

void SimBattle::RemoveDead() {
    // remove_if keeps the order of the survivors, which RunFrame needs to update heroes in the
    // order they were sent.
    mHeroList.erase(std::remove_if(mHeroList.begin(), mHeroList.end(), [](const Hero& h) { return h.position < 0; }),
                    mHeroList.end());
}

}  // namespace sim
