/*
 * Holds the one event sink the game reports to, created on first use.
 */
#include "platform/services/Analytics.h"

namespace platform {

namespace {
std::shared_ptr<Analytics>& Current() {
    static std::shared_ptr<Analytics> analytics = std::make_shared<MemoryAnalytics>();
    return analytics;
}
}  // namespace

Analytics& AnalyticsService() { return *Current(); }

// Null installs an empty MemoryAnalytics, not the earlier one.
void SetAnalytics(std::shared_ptr<Analytics> analytics) {
    Current() = analytics ? std::move(analytics) : std::make_shared<MemoryAnalytics>();
}

}  // namespace platform
