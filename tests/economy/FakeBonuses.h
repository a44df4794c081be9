/*
 * Gives tests control over the bonuses that prices and speeds are computed with. The guard
 * installs the object when it is built and removes it when it is destroyed; in between, the two
 * functions answer each query, and one left empty answers 0.
 */
#pragma once
// Upgrade and achievement bonuses for economy tests, installed while the object lives.

#include <functional>

#include "economy/EconomySeams.h"
#include "tests/framework/SeamFakes.h"

class FakeBonuses : public ProfitBonuses {
public:
    FakeBonuses() : mGuard(this) {}
    float UpgradeProfit(ProfitType type, int facID) const override { return upgrade ? upgrade(type, facID) : 0.0f; }
    float AchievementProfit(int facID) const override { return achievement ? achievement(facID) : 0.0f; }
    Subject* UpgradeSubject() override { return upgradeSubject; }
    Subject* AchievementSubject() override { return achievementSubject; }

    std::function<float(ProfitType, int)> upgrade;
    std::function<float(int)> achievement;
    Subject* upgradeSubject = nullptr;
    Subject* achievementSubject = nullptr;

private:
    // Must stay the last member: it is then built after the functions and destroyed before them,
    // so the installed object is complete at all times.
    ScopedSeam<ProfitBonuses> mGuard;
};
