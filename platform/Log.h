#pragma once
// The game's log: debug, information, warning and error lines, written in order as they
// happen. Debug lines (what repeats every few ticks) reach the console only when asked for
// (SetConsoleDebug, the --debug mode); the file and the captures get every line.
// Many lines are part of the game's vocabulary; the message text is passed exactly as given
// (no prefix is added to it). Console output is on by default; a file sink and capture
// sinks (for tests) can be added. Not thread-safe by design: the game runs on one thread.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

namespace Log {
void Debug(std::string_view text);
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void Write(LogLevel level, std::string_view text);

// Console output on or off (tests turn it off to keep their output readable).
void SetConsole(bool on);
// Debug lines on the console too (off by default).
void SetConsoleDebug(bool on);
// Also append every line to a file; an empty path stops it. Returns false when it cannot open.
bool SetFile(const std::string& path);
}  // namespace Log

// Collects every line written while it lives. Captures nest; each sees all lines.
class LogCapture {
public:
    // Only lines of `minLevel` and above (a long run that watches for errors keeps no more).
    explicit LogCapture(LogLevel minLevel = LogLevel::Debug);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return mLines; }
    // Texts only, optionally of one level.
    std::vector<std::string> Texts() const;
    std::vector<std::string> Texts(LogLevel level) const;
    bool Has(std::string_view text) const;
    bool Has(LogLevel level, std::string_view text) const;
    int Count(LogLevel level) const;
    void Clear() { mLines.clear(); }

private:
    friend void Log::Write(LogLevel, std::string_view);
    std::vector<LogLine> mLines;
    LogLevel mMinLevel;
};

}  // namespace platform
