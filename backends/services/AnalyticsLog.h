#pragma once
// Design events appended to "<folder>/analytics.jsonl", one JSON object a line:
//   {"t": 1767268800, "event": "FloorUnlock:0001_001"}
// t is Unix seconds from platform::Clock(). Each event is written with one append and the
// file closed again, so a crash loses at most the line being written. The folder is
// created when missing; a write that fails logs an error (once until writing works again)
// and the game goes on. The file is rotated once it reaches 1 MB (about two busy game days):
// analytics.jsonl.1 is the one before, analytics.jsonl.2 the one before that, and older
// lines go, so the folder never holds more than three files of it.

#include <string>
#include <string_view>

#include "platform/services/Analytics.h"

namespace platform {

class AnalyticsLog : public Analytics {
public:
    static constexpr long kRotateBytes = 1 << 20;
    static constexpr int kFilesKept = 3;  // the live file and two before it

    explicit AnalyticsLog(std::string folder, long rotateBytes = kRotateBytes);
    void DesignEvent(std::string_view eventName) override;

    const std::string& FilePath() const { return mPath; }
    // The line written for an event at Unix time `t`.
    static std::string FormatLine(int64_t t, std::string_view eventName);

private:
    std::string mFolder;
    std::string mPath;
    long mRotateBytes;
    bool mFailing = false;
};

}  // namespace platform
