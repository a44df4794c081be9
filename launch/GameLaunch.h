#pragma once
// The game's launcher: adds the game's tables and managers to the start-up through the
// Launch hooks and carries the production interval table of the floors.

#include <array>
#include <string>
#include <vector>

#include "economy/ProductionClock.h"
#include "launch/Launch.h"

class GameLaunch : public Launch<GameLaunch> {
public:
    static constexpr const char* kTypeName = "GameLaunch";

    // Base production interval (seconds) of a floor, indexed by floor level - 1 (levels 1..25):
    // the production clock's seconds per product, so the income base is what floors make.
    // kDefaultEggFloorProduceIntervals is the table as shipped, readable without a launcher.
    static constexpr std::array<float, 25> kDefaultEggFloorProduceIntervals = ProductionClock::kDefaultProduceIntervals;
    std::array<float, 25> EggFloorProduceIntervals;

    GameLaunch();

protected:
    void OnPreInit() override;
    void OnProcessRefDatas(std::vector<platform::Routine>& co_list) override;
    void OnInitLogic() override;
    void OnLogicUpdate() override;

private:
    void RegisterGameDebugCommands();
    void InstallIntervals();
};
