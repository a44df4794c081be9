#pragma once
// UI automation: a script of one command a line, run against the game through a runner.
// The language (commands, units, the reference screen, the limits of every number) is
// `UiScript::Help()`, which `stackworks --help-script` prints.
//
// A script is parsed whole before anything runs (Parse / Load): an unknown command, a wrong
// number of words, or a number that is not one or lies outside its command's limits (the
// kMax* constants below) is refused with its line number; a bad script is exit status 2.
// Running it logs each command as "script: <the line>"; a widget that is missing, hidden or
// covered stops the script with an error naming it (exit status 1). Long waits step in
// slices of a second, so a runner that reports QuitRequested (a closed window, a stop
// signal) ends the script within a second of game time.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace platform {
class Node;
}

// What the interpreter needs from a backend (headless or windowed). Positions are screen pixels.
class UiScriptRunner {
public:
    virtual ~UiScriptRunner() = default;
    virtual void StepFrames(int frames) = 0;
    virtual float FrameDelta() const = 0;
    virtual void PointerDown(glm::vec2 pos) = 0;
    virtual void PointerMove(glm::vec2 pos) = 0;
    virtual void PointerUp(glm::vec2 pos) = 0;
    virtual void SetFocus(bool focused) = 0;
    virtual void AdvanceClock(double seconds) = 0;
    // False with a reason when this runner cannot take pictures.
    virtual bool Screenshot(const std::string& file, std::string& error) = 0;
    // True once the application was asked to quit (the script then stops).
    virtual bool QuitRequested() const { return false; }
    // Floor taps: brings floor N of the current world into view as a drag would, then gives
    // the screen point of its front where the camera shows it; false with the reason ("not
    // built yet") when it cannot. A runner without a world cannot.
    virtual bool ShowFloor(int floorNum, std::string& reason);
    virtual bool FloorPoint(int floorNum, glm::vec2& out, std::string& reason);
};

// A runner made of functions, for backends that prefer lambdas to a subclass.
class FunctionScriptRunner : public UiScriptRunner {
public:
    std::function<void(int)> stepFrames;
    std::function<void(glm::vec2)> down, move, up;
    std::function<void(bool)> focus;
    std::function<void(double)> clock;
    std::function<bool(const std::string&, std::string&)> screenshot;
    std::function<bool()> quitRequested;
    std::function<bool(int, std::string&)> showFloor;
    std::function<bool(int, glm::vec2&, std::string&)> floorPoint;
    float delta = 1.0f / 60.0f;

    void StepFrames(int frames) override { if (stepFrames) stepFrames(frames); }
    float FrameDelta() const override { return delta; }
    void PointerDown(glm::vec2 p) override { if (down) down(p); }
    void PointerMove(glm::vec2 p) override { if (move) move(p); }
    void PointerUp(glm::vec2 p) override { if (up) up(p); }
    void SetFocus(bool f) override { if (focus) focus(f); }
    void AdvanceClock(double s) override { if (clock) clock(s); }
    bool Screenshot(const std::string& file, std::string& error) override;
    bool QuitRequested() const override { return quitRequested && quitRequested(); }
    bool ShowFloor(int n, std::string& reason) override {
        return showFloor ? showFloor(n, reason) : UiScriptRunner::ShowFloor(n, reason);
    }
    bool FloorPoint(int n, glm::vec2& out, std::string& reason) override {
        return floorPoint ? floorPoint(n, out, reason) : UiScriptRunner::FloorPoint(n, out, reason);
    }
};

// One parsed line.
struct UiScriptCommand {
    enum class Kind { Wait, Tap, TapScreen, Hold, Drag, Focus, Clock, Screenshot, Quit, TapFloor };
    Kind kind = Kind::Quit;
    int line = 0;          // 1-based line in the script
    std::string text;      // the command as written, without comment or outer blanks
    std::string target;    // tap / hold widget, screenshot file
    double number[5] = {}; // the numbers in the order written
    bool on = false;       // focus on
    bool optional = false; // tap?, hold?, tap-floor?: skipped (and logged) when it cannot be done
};

struct UiScriptProgram {
    std::vector<UiScriptCommand> commands;
    int badLine = 0;  // the line Parse refused, 0 when it accepted the script
    // First screenshot command (0 when none): runs that draw nothing refuse such scripts.
    int FirstScreenshotLine() const;
};

struct UiScriptResult {
    bool ok = true;
    bool quit = false;       // a quit command (or the app quitting) ended it
    bool badScript = false;  // refused before running (unknown command, bad number)
    int line = 0;            // line of the error
    std::string error;
    int ExitStatus() const { return ok ? 0 : (badScript ? 2 : 1); }
};

class UiScript {
public:
    // Limits of the numbers; a number outside them makes the line bad.
    static constexpr double kMaxWaitSeconds = 30.0 * 86400.0;       // wait: up to 30 days
    static constexpr double kMaxGestureSeconds = 3600.0;           // hold, drag
    static constexpr double kMaxClockSeconds = 100.0 * 365 * 86400; // clock: 100 years either way
    static constexpr int kMaxFloor = 10;                             // tap-floor: floors 1 to 10
    static constexpr size_t kMaxScriptBytes = 1u << 20;             // the file: 1 MB, a regular file

    explicit UiScript(UiScriptRunner& runner) : mRunner(runner) {}

    // The script language, as printed by `stackworks --help-script`.
    static const char* Help();

    // Parses a whole script. False with "line N: <what is wrong>" on the first bad line.
    static bool Parse(std::string_view text, UiScriptProgram& out, std::string& error);
    // Reads and parses a file. False with "script PATH: ..." (unreadable, or its bad line).
    static bool Load(const std::string& path, UiScriptProgram& out, std::string& error);

    // Runs a parsed script; a failing command is logged as an error and stops it.
    UiScriptResult Run(const UiScriptProgram& program);
    // Parse, then run; a bad script runs nothing (result.badScript, logged as an error).
    UiScriptResult RunText(std::string_view text);
    UiScriptResult RunFile(const std::string& path);
    // One line, parsed and run; false (with the error) stops a script.
    bool RunLine(std::string_view line, std::string& error, bool& quit);

    // The widget for "WINDOW/PATH": its window must be open, the node active; null with the
    // error ("widget WINDOW/PATH: hidden").
    [[nodiscard]] static platform::Node* FindWidget(std::string_view target, std::string& error);
    // The screen point that taps the widget: its centre, checked to reach it.
    static bool WidgetPoint(std::string_view target, glm::vec2& out, std::string& error);
    // The same with the bare reason ("hidden", "covered by ...").
    static bool WidgetPointOrReason(std::string_view target, glm::vec2& out, std::string& reason);
    // Reference (750 x 1334) point to screen pixels.
    static glm::vec2 ReferenceToScreen(glm::vec2 ref);

    // Frames for `seconds` of game time at the runner's frame delta (whole frames, rounded up),
    // saturating at INT64_MAX.
    int64_t FramesFor(double seconds) const;

private:
    // Parses one line; false with the error. An empty (or comment) line gives `empty`.
    static bool ParseLine(std::string_view raw, int lineNo, UiScriptCommand& out, bool& empty, std::string& error);
    bool Execute(const UiScriptCommand& c, std::string& error, bool& quit);
    // Steps in slices; false once the runner quits.
    bool Step(int64_t frames);
    bool Tap(glm::vec2 p);
    bool Hold(glm::vec2 p, double seconds);
    bool Drag(glm::vec2 from, glm::vec2 to, double seconds);
    // Brings the floor into view, lets the camera settle, gives the point; false with the reason.
    bool SettleOnFloor(int floorNum, glm::vec2& out, std::string& reason);
    static platform::Node* FindWidgetOrReason(std::string_view target, std::string& reason);

    UiScriptRunner& mRunner;
};
