#pragma once
// The permanent price and speed bonuses the economy asks for (economy/EconomySeams.h),
// answered by the upgrades and the achievements; a feature that does not run adds nothing.

#include "economy/EconomySeams.h"

class FeatureBonuses : public ProfitBonuses {
public:
    float UpgradeProfit(ProfitType type, int facID) const override;
    float AchievementProfit(int facID) const override;
    Subject* UpgradeSubject() override;
    Subject* AchievementSubject() override;
};
