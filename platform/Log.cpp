/*
 * Passes a log line through one function, Write, to the stderr console, an optional file and the
 * live captures. The loggers and the capture list sit in one state object built on first use, and
 * the setters change that object, so they affect the lines written afterwards. A LogCapture puts
 * its own address in the list when it is built and takes it out when it is destroyed, which keeps
 * Write from reaching a dead capture.
 */
#include "platform/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>

namespace platform {
namespace {

struct LogState {
    std::shared_ptr<spdlog::logger> console;
    std::shared_ptr<spdlog::logger> file;
    bool consoleOn = true;
    std::vector<LogCapture*> captures;
};

LogState& State() {
    static LogState state = [] {
        LogState s;
        s.console = std::make_shared<spdlog::logger>("console", std::make_shared<spdlog::sinks::stderr_color_sink_st>());
        s.console->set_pattern("%^[%l]%$ %v");
        s.console->set_level(spdlog::level::info);
        return s;
    }();
    return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return spdlog::level::debug;
        case LogLevel::Info: return spdlog::level::info;
        case LogLevel::Warning: return spdlog::level::warn;
        case LogLevel::Error: return spdlog::level::err;
    }
    return spdlog::level::info;
}

}  // namespace

namespace Log {

void Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    // The text goes in as an argument and not as the format string, so a message holding braces,
    // such as "{0}", is written unchanged. The logger's own level then drops Debug lines unless
    // SetConsoleDebug lowered it.
    if (s.consoleOn) s.console->log(ToSpd(level), "{}", text);
    if (s.file) {
        s.file->log(ToSpd(level), "{}", text);
        // Flushed line by line, so that what was logged just before a crash is not left in the
        // stream's buffer.
        s.file->flush();
    }
    for (LogCapture* c : s.captures)
        if (level >= c->mMinLevel) c->mLines.push_back({level, std::string(text)});
}

void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
void Info(std::string_view text) { Write(LogLevel::Info, text); }
void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Error(std::string_view text) { Write(LogLevel::Error, text); }

void SetConsole(bool on) { State().consoleOn = on; }

void SetConsoleDebug(bool on) { State().console->set_level(on ? spdlog::level::debug : spdlog::level::info); }

bool SetFile(const std::string& path) {
    LogState& s = State();
    // The old file is let go before the new one is opened. If opening throws, the file logger
    // stays null, so the error below reaches the console and the captures but no file.
    s.file.reset();
    if (path.empty()) return true;
    try {
        auto sink = std::make_shared<spdlog::sinks::basic_file_sink_st>(path);
        s.file = std::make_shared<spdlog::logger>("file", sink);
        s.file->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
        s.file->set_level(spdlog::level::debug);
        return true;
    } catch (const spdlog::spdlog_ex& e) {
        Error(std::string("Cannot open log file ") + path + ": " + e.what());
        return false;
    }
}

}  // namespace Log

LogCapture::LogCapture(LogLevel minLevel) : mMinLevel(minLevel) { State().captures.push_back(this); }

LogCapture::~LogCapture() {
    auto& v = State().captures;
    // Removal goes by address, so captures may end in another order than they began.
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

std::vector<std::string> LogCapture::Texts() const {
    std::vector<std::string> out;
    for (const auto& l : mLines) out.push_back(l.text);
    return out;
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& l : mLines)
        if (l.level == level) out.push_back(l.text);
    return out;
}

bool LogCapture::Has(std::string_view text) const {
    return std::any_of(mLines.begin(), mLines.end(), [&](const LogLine& l) { return l.text == text; });
}

bool LogCapture::Has(LogLevel level, std::string_view text) const {
    return std::any_of(mLines.begin(), mLines.end(),
                       [&](const LogLine& l) { return l.level == level && l.text == text; });
}

int LogCapture::Count(LogLevel level) const {
    return static_cast<int>(std::count_if(mLines.begin(), mLines.end(), [&](const LogLine& l) { return l.level == level; }));
}

}  // namespace platform
