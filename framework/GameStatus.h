#pragma once
// The game status: a main status and the sub statuses it covers (one bit each).

#include <cstdint>

enum class GameSubStatus : int32_t {
    Idle = 1,
    Ready = 2,
    Running = 4,
    Continue = 16,
    Pause = 32,
    EndSuccess = 64,
    EndFail = 128,
};

// Each value is the set of sub-status bits it covers.
enum class GameMainStatus : int32_t {
    Idle = 1,
    Ready = 2,
    Running = 20,
    Pause = 32,
    End = 192,
};

// Passed with every effective status change.
struct GameStatusData {
    GameMainStatus OldStatus = GameMainStatus::Idle;
    GameMainStatus NewStatus = GameMainStatus::Idle;
    GameSubStatus NewSubStatus = GameSubStatus::Idle;
};

class GameStatusExtension {
public:
    // First main status (in ascending value order) sharing a bit with the sub status; Idle if none.
    static GameMainStatus ToGameStatus(GameSubStatus subGameStatus);
};

const char* ToString(GameMainStatus status);
const char* ToString(GameSubStatus status);
