/*
 * Sends one extra hero on request, outside the regular dispatch. CanAddHero needs a bound field
 * with a host, a free battle position and at least one floor with a free product; AddHeroNow then
 * picks the floor and starts the hero.
 */
#include "world/HeroSummon.h"

#include "framework/EventManager.h"
#include "platform/Log.h"
#include "world/BattleField.h"
#include "world/BattleHost.h"
#include "world/Hero.h"
#include "world/WorldEvents.h"

bool HeroSummon::CanAddHero() {
    BattleField* field = BattleField::Current();
    if (!field || !field->IsBound() || !field->mHost || !field->HasFreeBattlePos()) return false;
    for (int i = 0; i < field->mHost->HeroFloorCount(); ++i) {
        const HeroFloor* floor = field->mHost->HeroFloorAt(i);
        if (floor && floor->mFreeProductNum() > 0) return true;
    }
    return false;
}

Hero* HeroSummon::AddHeroNow() {
    // Checked again although the offer may already have asked, as the last position or product can
    // be taken between the offer and the reward.
    if (!CanAddHero()) {
        platform::Log::Warning("AddHero: no free battle position or no free product; no hero sent");
        return nullptr;
    }
    BattleField* field = BattleField::Current();
    HeroFloor* floor = field->PickFloorWithProduct();
    Hero* hero = floor ? floor->GenHeroView(*field) : nullptr;
    // Its first frame now: it reserves a position and sets off.
    if (hero) hero->LogicUpdate();
    return hero;
}

void HeroSummon::Init() { EventManager::AddListener<UIEventSummonHeroByAD>(&HeroSummon::OnSummon); }

void HeroSummon::Shutdown() { EventManager::RemoveListener<UIEventSummonHeroByAD>(&HeroSummon::OnSummon); }

void HeroSummon::OnSummon(const UIEventSummonHeroByAD&) { AddHeroNow(); }
