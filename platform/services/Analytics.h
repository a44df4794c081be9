#pragma once
// Design events of the game ("FloorUnlock:0001_001"), recorded by name.
// Recording never fails for the caller: a sink that cannot write logs the problem itself.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void DesignEvent(std::string_view eventName) = 0;
};

// Keeps the events in memory, in order (tests; the default until the app installs a log).
class MemoryAnalytics : public Analytics {
public:
    void DesignEvent(std::string_view eventName) override { mEvents.emplace_back(eventName); }
    const std::vector<std::string>& Events() const { return mEvents; }
    void Clear() { mEvents.clear(); }

private:
    std::vector<std::string> mEvents;
};

// The analytics the game reports to; a MemoryAnalytics until another is installed.
Analytics& AnalyticsService();
void SetAnalytics(std::shared_ptr<Analytics> analytics);

}  // namespace platform
