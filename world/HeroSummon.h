#pragma once
// The AddHero flying reward: one extra hero, sent at once from a floor with a free product
// while a battle position is free, in the factory view on screen (BattleField::Current()).
//
//   FlyMgr::Instance()->mFuncCheckAddHero = &HeroSummon::CanAddHero;   // offer it only when possible
//   HeroSummon::Init();   // once at start-up: grants the reward on UIEventSummonHeroByAD
//
// The new hero reserves its battle position at once, so a dispatch in the same second
// cannot take it away.

class Hero;
class UIEventSummonHeroByAD;

class HeroSummon {
public:
    [[nodiscard]] static bool CanAddHero();
    // The hero sent, or null (logged) when it was not possible.
    static Hero* AddHeroNow();

    // Subscribes to UIEventSummonHeroByAD; Shutdown unsubscribes. Calling Init twice is harmless.
    static void Init();
    static void Shutdown();

private:
    static void OnSummon(const UIEventSummonHeroByAD& evt);
};
