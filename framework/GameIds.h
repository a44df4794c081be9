#pragma once
// Run-time identifiers (tips and other short-lived things): per process, from 0, wrapping to
// 0 after the largest 32-bit value.

#include <cstdint>

class GameIds {
public:
    static int32_t NewDynamicID();
    static int32_t mDynamicID();
    static void SetmDynamicID(int32_t id);
};
