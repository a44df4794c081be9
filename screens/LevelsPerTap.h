#pragma once
// How many levels one tap on a floor's upgrade button buys: 1, 10, or as many as the coins
// pay for ("Max"). A setting of the player's, kept in the store under "Global_UpgradeBulk";
// Next() cycles 1 -> 10 -> Max -> 1.

#include <memory>
#include <string>

class IntCfgKey;

class LevelsPerTap {
public:
    static constexpr int kMax = 0;  // stored value of "Max"

    LevelsPerTap();
    ~LevelsPerTap();

    // Levels wanted per tap (0 = as many as affordable).
    int Wanted() const;
    void Next();
    // The selector's caption: "×1", "×10", or the term "Max".
    std::string Caption() const;

private:
    std::unique_ptr<IntCfgKey> mKey;
};
