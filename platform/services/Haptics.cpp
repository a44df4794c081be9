/*
 * Holds the one vibration output in a function-local static, built as NullHaptics on first use;
 * null in SetHaptics brings NullHaptics back.
 */
#include "platform/services/Haptics.h"

namespace platform {

namespace {
std::unique_ptr<Haptics>& Current() {
    static std::unique_ptr<Haptics> haptics = std::make_unique<NullHaptics>();
    return haptics;
}
}  // namespace

Haptics& HapticsOut() { return *Current(); }

void SetHaptics(std::unique_ptr<Haptics> haptics) {
    Current() = haptics ? std::move(haptics) : std::make_unique<NullHaptics>();
}

}  // namespace platform
