#pragma once
// The game's launcher: adds the game's tables and managers to the start-up through the
// Launch hooks and carries the production interval table of the floors.

#include <array>
#include <string>
#include <vector>

#include "launch/Launch.h"

class GameLaunch : public Launch<GameLaunch> {
public:
    static constexpr const char* kTypeName = "GameLaunch";

    // Base production interval (seconds) of a floor, indexed by floor level - 1 (levels 1..25).
    // kDefaultEggFloorProduceIntervals is the table as shipped, readable without a launcher.
    static constexpr std::array<float, 25> kDefaultEggFloorProduceIntervals = {
        3.636f, 3.636f, 3.636f, 3.636f,                                                     // 1-4
        2.0f,   2.0f,   2.0f,   2.0f,   2.0f,                                              // 5-9
        1.176f, 1.176f, 1.176f, 1.176f, 1.176f,                                            // 10-14
        0.741f, 0.741f, 0.741f, 0.741f, 0.741f, 0.741f, 0.741f, 0.741f, 0.741f, 0.741f,   // 15-24
        0.5f,                                                                              // 25
    };
    std::array<float, 25> EggFloorProduceIntervals;

    GameLaunch();

protected:
    void OnPreInit() override;
    void OnProcessRefDatas(std::vector<platform::Routine>& co_list) override;
    void OnInitLogic() override;
    void OnLogicUpdate() override;

private:
    void RegisterGameDebugCommands();
};
