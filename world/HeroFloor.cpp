/*
 * Sends out a floor's heroes, updates, kills and removes them, and keeps the record of which
 * battle positions are taken. GenHeroView puts heroes on the list, and RemoveHero or ClearHeroes
 * takes them off and hands them to the pool. An update may remove heroes from the list, so the
 * walks here run over a copy or a swapped-out list.
 */
#include <algorithm>

#include <fmt/format.h>

#include "economy/FloorInfo.h"
#include "framework/EventManager.h"
#include "framework/ObjectPool.h"
#include "platform/Log.h"
#include "platform/scene/Node.h"
#include "world/BattleField.h"
#include "world/BattleHost.h"
#include "world/Hero.h"
#include "world/WorldEvents.h"

HeroFloor::~HeroFloor() = default;
BattleHost::~BattleHost() = default;

namespace {
// The cast is unchecked: the list must hold nothing but Hero components, which is what GenHeroView
// puts there.
Hero* AsHero(platform::Component* c) { return static_cast<Hero*>(c); }
}  // namespace

Hero* HeroFloor::GenHeroView(BattleField& field) {
    if (!HeroFloorInfo() || !field.IsBound()) {
        platform::Log::Error("GenHeroView: the floor or its factory is not bound");
        return nullptr;
    }
    const std::string path = field.HeroTemplatePath(*this);
    platform::Node* node = ObjectPool::Instance().GetGO(path, field.mNodes.mAllHeroes);
    if (!node) return nullptr;
    Hero* hero = node->GetComponent<Hero>();
    if (!hero) {
        platform::Log::Error(fmt::format("GenHeroView: {0} has no Hero component", path));
        // The object has already left the pool, so it must go back before giving up.
        ObjectPool::Instance().Recycle(node);
        return nullptr;
    }
    // The hero is bound, listed and booked before the broadcast, so listeners find it complete. It
    // holds no battle position until its first LogicUpdate.
    hero->SetData(this, &field);
    HeroList().push_back(hero);
    OnHeroBooked();
    // Heroes are told apart by the floor that sends them.
    EventManager::Broadcast(LGEventAddHero(HeroFloorInfo()->mRefFactoryID(), HeroFloorInfo()->mRefFloorID()));
    return hero;
}

void HeroFloor::RemoveHero(Hero* hero) {
    auto& list = HeroList();
    auto it = std::find(list.begin(), list.end(), static_cast<platform::Component*>(hero));
    // A hero not on the list is left alone, so a second removal cannot recycle it twice.
    if (it == list.end()) return;
    list.erase(it);
    hero->ClearData();
}

void HeroFloor::AtkHeroes(float posZ) {
    const std::vector<platform::Component*> heroes = HeroList();
    for (platform::Component* c : heroes) {
        // The limit itself counts as hit: with posZ at 4, heroes at z 4 and 6 die and one at 3.9
        // lives.
        if (c && c->node()->Position().z >= posZ) AsHero(c)->Death();
    }
}

void HeroFloor::UpdateHeroes() {
    auto& list = HeroList();
    if (list.empty()) return;
    // The scratch list is a member so that its memory is reused from frame to frame. Heroes added
    // during the walk get their first update from the next one.
    mUpdateScratch.assign(list.begin(), list.end());
    for (platform::Component* c : mUpdateScratch) {
        // A hero removed earlier in this walk is already back in the pool.
        if (c && std::find(list.begin(), list.end(), c) != list.end()) AsHero(c)->LogicUpdate();
    }
}

void HeroFloor::ClearHeroes() {
    std::vector<platform::Component*> heroes;
    // The list is emptied first, so a RemoveHero reached while clearing finds nothing to remove.
    heroes.swap(HeroList());
    for (platform::Component* c : heroes) {
        if (c) AsHero(c)->ClearData();
    }
}

// ---- battle positions ----

void BattlePositions::Rebuild(platform::Node* battlePoints) {
    // Rebuilding forgets all reservations; each child of the given node starts as free.
    mHeroBattlePosDic.clear();
    if (!battlePoints) return;
    for (const auto& child : battlePoints->Children()) mHeroBattlePosDic.emplace_back(child.get(), false);
}

platform::Node* BattlePositions::Reserve() {
    for (auto& [pos, used] : mHeroBattlePosDic) {
        if (!used) {
            // Marked in the same step as it is found, so two heroes cannot get the same position.
            // The first free one in child order wins.
            used = true;
            return pos;
        }
    }
    return nullptr;
}

void BattlePositions::SetUsage(platform::Node* pos, bool isUsed) {
    for (auto& [p, used] : mHeroBattlePosDic) {
        if (p == pos) {
            used = isUsed;
            return;
        }
    }
}

bool BattlePositions::HasFree() const {
    return std::any_of(mHeroBattlePosDic.begin(), mHeroBattlePosDic.end(), [](const auto& e) { return !e.second; });
}

int BattlePositions::UsedCount() const {
    return static_cast<int>(
        std::count_if(mHeroBattlePosDic.begin(), mHeroBattlePosDic.end(), [](const auto& e) { return e.second; }));
}
