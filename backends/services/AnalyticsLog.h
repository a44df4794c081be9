#pragma once
// Design events appended to "<folder>/analytics.jsonl", one JSON object a line:
//   {"t": 1767268800, "event": "FloorUnlock:0001_001"}
// t is Unix seconds from platform::Clock(). Each event is written with one append and the
// file closed again, so a crash loses at most the line being written. The folder is
// created when missing; a write that fails logs an error (once until writing works again)
// and the game goes on.

#include <string>
#include <string_view>

#include "platform/services/Analytics.h"

namespace platform {

class AnalyticsLog : public Analytics {
public:
    explicit AnalyticsLog(std::string folder);
    void DesignEvent(std::string_view eventName) override;

    const std::string& FilePath() const { return mPath; }
    // The line written for an event at Unix time `t`.
    static std::string FormatLine(int64_t t, std::string_view eventName);

private:
    std::string mFolder;
    std::string mPath;
    bool mFailing = false;
};

}  // namespace platform
