/*
 * Maps a sub status to the main status that covers it, and gives both kinds a printable name for
 * log lines.
 */
#include "framework/GameStatus.h"

GameMainStatus GameStatusExtension::ToGameStatus(GameSubStatus subGameStatus) {
    static constexpr GameMainStatus kAscending[] = {GameMainStatus::Idle, GameMainStatus::Ready,
                                                   GameMainStatus::Running, GameMainStatus::Pause,
                                                   GameMainStatus::End};
    const auto bits = static_cast<int32_t>(subGameStatus);
    for (GameMainStatus main : kAscending) {
        // Running is 20 = 4 + 16, so Continue (16) misses Idle and Ready and matches Running;
        // EndFail (128) gets as far as End, 192 = 64 + 128.
        if ((static_cast<int32_t>(main) & bits) != 0) return main;
    }
    return GameMainStatus::Idle;
}

const char* ToString(GameMainStatus status) {
    switch (status) {
        case GameMainStatus::Idle: return "Idle";
        case GameMainStatus::Ready: return "Ready";
        case GameMainStatus::Running: return "Running";
        case GameMainStatus::Pause: return "Pause";
        case GameMainStatus::End: return "End";
    }
    // Reached only by a value that is no enumerator, such as one cast from an integer.
    return "Unknown";
}

const char* ToString(GameSubStatus status) {
    switch (status) {
        case GameSubStatus::Idle: return "Idle";
        case GameSubStatus::Ready: return "Ready";
        case GameSubStatus::Running: return "Running";
        case GameSubStatus::Continue: return "Continue";
        case GameSubStatus::Pause: return "Pause";
        case GameSubStatus::EndSuccess: return "EndSuccess";
        case GameSubStatus::EndFail: return "EndFail";
    }
    return "Unknown";
}
