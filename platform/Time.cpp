/*
 * Moves the shared frame clock on by one frame at a time and resets it; negative frame times count
 * as zero.
 */
#include "platform/Time.h"

namespace platform {

void Time::Advance(float unscaledDelta) {
    if (unscaledDelta < 0.0f) unscaledDelta = 0.0f;
    sUnscaledDelta = unscaledDelta;
    sDelta = unscaledDelta * sTimeScale;
    sTime += sDelta;
    sUnscaledTime += unscaledDelta;
    ++sFrameCount;
}

void Time::Reset() {
    sDelta = sUnscaledDelta = 0.0f;
    sTime = sUnscaledTime = 0.0;
    sTimeScale = 1.0f;
    sFrameCount = 0;
}

}  // namespace platform
