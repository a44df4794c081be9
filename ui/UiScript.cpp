/*
 * Turns a line-based command script into pointer presses, frame steps, focus changes and clock
 * moves on a UiScriptRunner. Parse checks the text line by line against kSyntax and fills a
 * UiScriptProgram, and Run hands those commands to Execute in order, so RunText and RunFile touch
 * the runner only once the whole script was accepted. Widget targets are looked up when their
 * command runs, not when it is parsed, because earlier commands may have opened or closed windows.
 * Failures travel upwards as bare reasons that gain a widget or floor prefix and then a line
 * number. Quit requests are checked between frame slices and between commands.
 */
#include "ui/UiScript.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "framework/Util.h"
#include "platform/FileRead.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEventSystem.h"
#include "ui/WindowMgr.h"

// The answer for runners that do not override it, and for a FunctionScriptRunner whose showFloor
// is empty. With it tap-floor stops the script, while tap-floor? logs the reason and goes on.
bool UiScriptRunner::ShowFloor(int, std::string& reason) {
    reason = "this run has no world";
    return false;
}

// Leaves the point untouched. SettleOnFloor asks ShowFloor first, so this answer matters for a
// runner that supplies ShowFloor alone.
bool UiScriptRunner::FloorPoint(int, glm::vec2&, std::string& reason) {
    reason = "this run has no world";
    return false;
}

// Unlike the pointer, focus and clock functions, which do nothing when unset, an unset screenshot
// function is a failure: the script would otherwise go on as if the picture had been saved.
bool FunctionScriptRunner::Screenshot(const std::string& file, std::string& error) {
    if (!screenshot) {
        error = "screenshot " + file + ": this run draws nothing (use a windowed or offscreen run)";
        return false;
    }
    return screenshot(file, error);
}

namespace {

// Returns a view into the caller's text, empty when there is nothing but blanks. Removing '\r'
// here is what lets files with CRLF line ends parse, since Parse splits on '\n' alone.
std::string_view Trim(std::string_view s) {
    const size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos) return {};
    const size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// Splits on runs of spaces and tabs. There is no quoting, so a widget path or file name cannot
// contain a blank. The words are views and live only as long as the text behind them.
std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        size_t j = i;
        while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
        if (j > i) out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

// True only when the entire word is one finite number: "5s" fails because parsing stops before the
// end, and "inf" or "nan" fails the finite check.
bool Number(std::string_view word, double& out) {
    // from_chars does not accept a leading plus sign, which "clock +3600" uses.
    if (!word.empty() && word.front() == '+') word.remove_prefix(1);
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

using Kind = UiScriptCommand::Kind;

// One accepted spelling of a command. ParseLine matches the name exactly and requires exactly this
// many words.
struct Syntax {
    std::string_view name;
    Kind kind;
    const char* usage;
    size_t words;  // the command included
};

// The '?' spellings share the kind of the plain ones; ParseLine sets the optional flag from the
// last character of the name. A new command needs a row here, a case in both ParseLine and
// Execute, and its lines in Help.
constexpr Syntax kSyntax[] = {
    {"wait", Kind::Wait, "wait SECONDS", 2},
    {"tap", Kind::Tap, "tap WINDOW/PATH", 2},
    {"tap?", Kind::Tap, "tap? WINDOW/PATH", 2},
    {"tap-screen", Kind::TapScreen, "tap-screen X Y", 3},
    {"hold", Kind::Hold, "hold WINDOW/PATH SECONDS", 3},
    {"hold?", Kind::Hold, "hold? WINDOW/PATH SECONDS", 3},
    {"tap-floor", Kind::TapFloor, "tap-floor N", 2},
    {"tap-floor?", Kind::TapFloor, "tap-floor? N", 2},
    {"drag", Kind::Drag, "drag X1 Y1 X2 Y2 SECONDS", 6},
    {"focus", Kind::Focus, "focus off|on", 2},
    {"clock", Kind::Clock, "clock +SECONDS", 2},
    {"screenshot", Kind::Screenshot, "screenshot FILE", 2},
    {"quit", Kind::Quit, "quit", 1},
};

// Number `word` into `out`, within [lo, hi]; otherwise false with the error.
bool Ranged(std::string_view cmd, std::string_view word, double lo, double hi, const char* unit, double& out,
            std::string& error) {
    // Number rejects NaN, so the two comparisons below are enough to catch each value outside the
    // limits. Both limits are themselves allowed.
    if (!Number(word, out)) {
        error = fmt::format("{0}: '{1}' is not a number", cmd, word);
        return false;
    }
    if (out < lo || out > hi) {
        error = fmt::format("{0}: {1} is out of range ({2} to {3} {4})", cmd, word, Util::NumberText(lo),
                            Util::NumberText(hi), unit);
        return false;
    }
    return true;
}

// At the default 1/60 s frame this is one second of game time. It also keeps the count handed to
// StepFrames well within an int, however long the wait.
constexpr int64_t kSliceFrames = 60;  // how often a long wait looks for a quit
// Two seconds at 1/60 s a frame. SettleOnFloor then goes on with the point it has instead of
// failing.
constexpr int kSettleFrames = 120;    // the longest a floor tap waits for the camera to stop

}  // namespace

// The ranges in this text are written out by hand and must be kept equal to the kMax constants: 30
// x 86400 = 2592000 s for wait, 100 x 365 x 86400 = 3153600000 s for clock.
const char* UiScript::Help() {
    return "Stackworks UI scripts (stackworks --script FILE)\n"
           "\n"
           "One command a line; '#' starts a comment, blank lines are skipped. The whole file is\n"
           "checked before the game starts: an unknown command, a missing word or a number out of\n"
           "range stops the run at once with exit status 2 and the line number. The commands run\n"
           "once the game is ready, in order; each is logged as \"script: <line>\". A widget that is\n"
           "missing, hidden or covered stops the script with exit status 1. The script ending (or\n"
           "quit) quits the game through its normal path, which saves.\n"
           "\n"
           "Points are on the 750 x 1334 reference screen whatever the window size: portrait,\n"
           "x from 0 (left) to 750 (right), y from 0 (top) to 1334 (bottom).\n"
           "Times are seconds of game time, run as whole frames (1/60 s unless --fps says otherwise).\n"
           "\n"
           "  wait SECONDS              let game time pass (0 to 2592000, i.e. 30 days)\n"
           "  tap WINDOW/PATH           press and release the centre of a widget\n"
           "  tap-screen X Y            press and release at a point\n"
           "  hold WINDOW/PATH SECONDS  press a widget, keep it down (0 to 3600 s), release\n"
           "  tap? WINDOW/PATH          tap the widget when it is there and visible; otherwise log\n"
           "                            \"script: skipped WINDOW/PATH (why)\" and go on\n"
           "  hold? WINDOW/PATH SECONDS the same for hold\n"
           "  tap-floor N               tap the front of floor N (1 to 10) of the current world where\n"
           "                            the camera shows it, moving the camera there first as a drag\n"
           "                            would; a floor not built yet stops the script (exit status 1)\n"
           "  tap-floor? N              the same, or \"script: skipped floor N (why)\" and go on\n"
           "  drag X1 Y1 X2 Y2 SECONDS  press, move in a straight line over SECONDS (0 to 3600), release\n"
           "  focus off | focus on      the game loses / regains focus (the player leaves and returns)\n"
           "  clock +SECONDS            move the wall clock, time passing while the game is away\n"
           "                            (-3153600000 to +3153600000, i.e. 100 years either way; the clock\n"
           "                            stays within the years 1970 to 9999)\n"
           "  screenshot FILE           save the next drawn frame as PNG (window runs only;\n"
           "                            SDL_VIDEODRIVER=offscreen draws without a display)\n"
           "  quit                      stop here\n"
           "\n"
           "WINDOW is the name of an open window (MainWindow, CoinWindow, WorldPanelWindow, ...),\n"
           "PATH a node path or a node name inside it. Example:\n"
           "\n"
           "  wait 1\n"
           "  tap WorldPanelWindow/mBtnUnlockFloor   # open the first floor\n"
           "  wait 60\n"
           "  tap MainWindow/btnCollect\n"
           "  drag 375 300 375 1100 0.5              # look down the tower\n"
           "  focus off\n"
           "  clock +3600                            # an hour away\n"
           "  focus on\n"
           "  wait 2\n";
}

// Script lines count from 1, so 0 can stand for "none".
int UiScriptProgram::FirstScreenshotLine() const {
    for (const UiScriptCommand& c : commands)
        if (c.kind == Kind::Screenshot) return c.line;
    return 0;
}

// Scales each axis on its own, so the reference corners land on the screen corners even when the
// window has other proportions. On a 450 x 800 screen the point (375, 667) becomes (225, 400).
glm::vec2 UiScript::ReferenceToScreen(glm::vec2 ref) {
    const glm::vec2 reference = platform::CanvasScaler::kReferencePortrait;
    return {ref.x * platform::Screen::Width() / reference.x, ref.y * platform::Screen::Height() / reference.y};
}

// Wraps FindWidgetOrReason and puts the target in front of its reason. Execute uses the bare
// reason instead, because its skip message names the target itself.
platform::Node* UiScript::FindWidget(std::string_view target, std::string& error) {
    std::string reason;
    platform::Node* n = FindWidgetOrReason(target, reason);
    if (!n) error = fmt::format("widget {0}: {1}", target, reason);
    return n;
}

// Splits the target at its first slash: the window name before it, the node path after it. The
// checks run from the outside in (window exists, is open, node found, node active), so the reason
// names the first obstacle.
platform::Node* UiScript::FindWidgetOrReason(std::string_view target, std::string& error) {
    const size_t slash = target.find('/');
    const std::string winName(target.substr(0, slash));
    // Without a slash, or with nothing after it, the path is empty and the target is the window's
    // own root node.
    const std::string path(slash == std::string_view::npos ? std::string_view{} : target.substr(slash + 1));
    BaseWindow* win = WindowMgr::HasInstance() ? WindowMgr::Instance().FindWindow(winName) : nullptr;
    if (!win) {
        error = "no window " + winName;
        return nullptr;
    }
    if (!win->hasOpen()) {
        error = "window " + winName + " is not open";
        return nullptr;
    }
    platform::Node* n = win->node();
    if (!path.empty()) {
        platform::Node* found = n->Find(path);
        // Only a bare name is searched for through the whole subtree. A path with a slash has to
        // match as written, so a misspelt one is reported instead of hitting some other node.
        if (!found && path.find('/') == std::string::npos) found = n->FindInDescendants(path);
        n = found;
    }
    if (!n) {
        error = "not found";
        return nullptr;
    }
    if (!n->ActiveInHierarchy()) {
        error = "hidden";
        return nullptr;
    }
    return n;
}

// The form with a full message; tap and hold go through WidgetPointOrReason.
bool UiScript::WidgetPoint(std::string_view target, glm::vec2& out, std::string& error) {
    std::string reason;
    if (WidgetPointOrReason(target, out, reason)) return true;
    error = fmt::format("widget {0}: {1}", target, reason);
    return false;
}

// Finds the widget, then asks the event system what a tap at its centre would reach, so a script
// cannot press something a player could not. On a "covered" failure the point has already been
// written, so callers must go by the return value.
bool UiScript::WidgetPointOrReason(std::string_view target, glm::vec2& out, std::string& error) {
    platform::Node* widget = FindWidgetOrReason(target, error);
    if (!widget) return false;
    platform::UiEventSystem* events = platform::UiEventSystem::Current();
    auto* rt = widget->GetComponent<platform::RectTransform>();
    if (!events || !rt) {
        error = "not part of the laid-out interface";
        return false;
    }
    // Layout has to be brought up to date before the rectangle is read; otherwise a widget that
    // was just shown or moved could give an old position.
    events->Relayout();
    const platform::UiRect rect = rt->ScreenRect();
    if (rect.Empty()) {
        error = "hidden (no area on screen)";
        return false;
    }
    out = rect.Center();
    platform::Node* hit = events->Pick(out);
    // A hit below the widget, such as a label inside a button, counts as reaching it.
    if (!hit || !hit->IsChildOf(widget)) {
        error = "covered by " + (hit ? hit->Path() : std::string("nothing that takes taps"));
        return false;
    }
    return true;
}

// Rounds up to whole frames: at 1/60 s, 0.02 s is 1.2 frames and gives 2. A frame delta of zero or
// less is replaced by 1/60 s, which avoids dividing by zero.
int64_t UiScript::FramesFor(double seconds) const {
    const double delta = mRunner.FrameDelta() > 0.0f ? mRunner.FrameDelta() : 1.0 / 60.0;
    // The small subtraction stops a quotient that lies a hair above a whole number through
    // rounding from costing an extra frame.
    const double frames = std::ceil(seconds / delta - 1e-6);
    if (!(frames > 0.0)) return 0;  // also NaN
    // Converting a double beyond the int64_t range is undefined, so the value is capped before the
    // cast.
    if (frames >= 9.2e18) return INT64_MAX;
    return static_cast<int64_t>(frames);
}

// Steps 150 frames as 60, 60 and 30, looking for a quit before each slice. With zero frames it
// only reports whether a quit was requested.
bool UiScript::Step(int64_t frames) {
    while (frames > 0) {
        if (mRunner.QuitRequested()) return false;
        const int64_t n = std::min(frames, kSliceFrames);
        mRunner.StepFrames(static_cast<int>(n));
        frames -= n;
    }
    return !mRunner.QuitRequested();
}

// Press and release each get a frame of their own, so the game runs once with the pointer down
// before it goes up. The result is always true; whether the tap had any effect is not checked.
bool UiScript::Tap(glm::vec2 p) {
    mRunner.PointerDown(p);
    mRunner.StepFrames(1);
    mRunner.PointerUp(p);
    mRunner.StepFrames(1);
    return true;
}

bool UiScript::Hold(glm::vec2 p, double seconds) {
    mRunner.PointerDown(p);
    // At least one frame passes even for "hold X 0", which makes it the same as a tap. A quit
    // request cuts the hold short.
    Step(std::max<int64_t>(1, FramesFor(seconds)));
    mRunner.PointerUp(p);  // released even when quitting, so no press is left hanging
    mRunner.StepFrames(1);
    return true;
}

// Presses for one frame, then moves once per frame in equal steps. A 0.5 s drag at 1/60 s takes 30
// moves, and move 15 is exactly halfway.
bool UiScript::Drag(glm::vec2 from, glm::vec2 to, double seconds) {
    mRunner.PointerDown(from);
    mRunner.StepFrames(1);
    // The minimum of one step keeps the division below valid and makes a zero-second drag jump to
    // its end in one move.
    const int64_t n = std::max<int64_t>(1, FramesFor(seconds));
    for (int64_t i = 1; i <= n && !mRunner.QuitRequested(); ++i) {
        const float t = static_cast<float>(static_cast<double>(i) / static_cast<double>(n));
        mRunner.PointerMove(from + (to - from) * t);
        mRunner.StepFrames(1);
    }
    // The release is sent at the end point even when a quit broke off the moves, so the pointer
    // does not stay down.
    mRunner.PointerUp(to);
    mRunner.StepFrames(1);
    return true;
}

// Cuts the comment, trims, finds the command's row in kSyntax and checks the word count before the
// numbers. An empty line returns true with `empty` set and leaves `out` alone. Since '#' starts a
// comment anywhere, a target or file name cannot contain one.
bool UiScript::ParseLine(std::string_view raw, int lineNo, UiScriptCommand& out, bool& empty, std::string& error) {
    std::string_view line = raw;
    if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    line = Trim(line);
    empty = line.empty();
    if (empty) return true;
    const std::vector<std::string_view> w = Words(line);
    const Syntax* syntax = nullptr;
    for (const Syntax& s : kSyntax)
        if (s.name == w[0]) syntax = &s;
    if (!syntax) {
        error = fmt::format("unknown command '{0}' (stackworks --help-script lists them)", w[0]);
        return false;
    }
    // The exact count is what makes the fixed w[1] to w[5] indexes in the switch below valid.
    if (w.size() != syntax->words) {
        error = fmt::format("usage: {0}", syntax->usage);
        return false;
    }
    // Resets what an earlier parse left in `out`, so numbers and flags a command does not set keep
    // their defaults.
    out = {};
    out.kind = syntax->kind;
    out.optional = w[0].back() == '?';
    out.line = lineNo;
    out.text = std::string(line);
    const glm::vec2 screen = platform::CanvasScaler::kReferencePortrait;
    const std::string_view cmd = w[0];
    // Limits for reference-screen coordinates, by word index. The && chains that use them stop at
    // the first bad word, so the error names that one.
    auto x = [&](size_t i, double& v) { return Ranged(cmd, w[i], 0.0, screen.x, "on the 750-wide reference screen", v, error); };
    auto y = [&](size_t i, double& v) { return Ranged(cmd, w[i], 0.0, screen.y, "on the 1334-high reference screen", v, error); };
    double* n = out.number;
    switch (out.kind) {
        case Kind::Wait: return Ranged(cmd, w[1], 0.0, kMaxWaitSeconds, "seconds", n[0], error);
        case Kind::Tap: out.target = std::string(w[1]); return true;
        case Kind::TapScreen: return x(1, n[0]) && y(2, n[1]);
        case Kind::Hold:
            out.target = std::string(w[1]);
            return Ranged(cmd, w[2], 0.0, kMaxGestureSeconds, "seconds", n[0], error);
        case Kind::Drag:
            return x(1, n[0]) && y(2, n[1]) && x(3, n[2]) && y(4, n[3]) &&
                   Ranged(cmd, w[5], 0.0, kMaxGestureSeconds, "seconds", n[4], error);
        case Kind::Focus:
            if (w[1] != "on" && w[1] != "off") {
                error = "usage: focus off|on";
                return false;
            }
            out.on = w[1] == "on";
            return true;
        case Kind::Clock: return Ranged(cmd, w[1], -kMaxClockSeconds, kMaxClockSeconds, "seconds", n[0], error);
        case Kind::Screenshot: out.target = std::string(w[1]); return true;
        case Kind::Quit: return true;
        case Kind::TapFloor:
            if (!Ranged(cmd, w[1], 1.0, kMaxFloor, "of a world's floors", n[0], error)) return false;
            // Refuses 2.5 but accepts 2.0, so the cast to int in Execute loses nothing.
            if (n[0] != std::floor(n[0])) {
                error = fmt::format("{0}: {1} is not a whole floor number", cmd, w[1]);
                return false;
            }
            return true;
    }
    return true;
}

// Stops at the first bad line and records it in badLine. The commands before that line stay in
// `out`, so a refused program must not be run.
bool UiScript::Parse(std::string_view text, UiScriptProgram& out, std::string& error) {
    out.commands.clear();
    out.badLine = 0;
    int lineNo = 0;
    size_t pos = 0;
    // The comparison includes the end of the text, so an empty text or one ending in '\n' yields a
    // last empty line, which is harmless. Blank lines and comments still count, which keeps line
    // numbers equal to those in the file.
    while (pos <= text.size()) {
        const size_t end = text.find('\n', pos);
        const std::string_view line = text.substr(pos, end == std::string_view::npos ? text.size() - pos : end - pos);
        ++lineNo;
        UiScriptCommand c;
        bool empty = false;
        std::string why;
        if (!ParseLine(line, lineNo, c, empty, why)) {
            error = fmt::format("line {0}: {1}", lineNo, why);
            out.badLine = lineNo;
            return false;
        }
        if (!empty) out.commands.push_back(std::move(c));
        if (end == std::string_view::npos) break;
        pos = end + 1;
    }
    return true;
}

bool UiScript::Load(const std::string& path, UiScriptProgram& out, std::string& error) {
    std::string text;
    if (!platform::ReadFileUpTo(path, kMaxScriptBytes, text, error)) {
        error = "script " + error;
        return false;
    }
    std::string why;
    if (!Parse(text, out, why)) {
        error = "script " + path + " " + why;
        return false;
    }
    return true;
}

// Asks the runner to show the floor, then steps one frame at a time until its point moves less
// than half a pixel on both axes between two frames. Tapping earlier would aim at a place the
// floor is still leaving.
bool UiScript::SettleOnFloor(int floorNum, glm::vec2& out, std::string& reason) {
    if (!mRunner.ShowFloor(floorNum, reason)) return false;
    // The camera glides to the floor: wait until its point stands still.
    glm::vec2 last{-1.0f, -1.0f};
    // The starting value of (-1, -1) is at least a pixel away from any on-screen point, so such a
    // point needs a second frame to confirm it.
    for (int i = 0; i < kSettleFrames && !mRunner.QuitRequested(); ++i) {
        mRunner.StepFrames(1);
        glm::vec2 p;
        if (mRunner.FloorPoint(floorNum, p, reason) && std::abs(p.x - last.x) < 0.5f && std::abs(p.y - last.y) < 0.5f) {
            out = p;
            return true;
        }
        last = p;
    }
    // Reached when the frames ran out or a quit was requested. A point that still moves is
    // accepted; this fails only if the runner can give none.
    return mRunner.FloorPoint(floorNum, out, reason);
}

// Runs one parsed command. False stops the script with `error` set; an optional command that
// cannot be done returns true after logging why. `quit` is set only by the quit command, so
// callers ask the runner separately about its own quit requests.
bool UiScript::Execute(const UiScriptCommand& c, std::string& error, bool& quit) {
    quit = false;
    platform::Log::Info("script: " + c.text);
    const double* n = c.number;
    // An optional step that cannot be done is skipped with one line saying why.
    auto cannot = [&](const std::string& what, const std::string& reason) {
        if (c.optional) {
            platform::Log::Info(fmt::format("script: skipped {0} ({1})", what, reason));
            return true;
        }
        // Targets contain no blanks, so only the text built for TapFloor can begin with "floor ".
        error = fmt::format("{0}: {1}", what.rfind("floor ", 0) == 0 ? what : "widget " + what, reason);
        return false;
    };
    switch (c.kind) {
        // The result of Step is dropped because Run checks for a quit request after each command.
        case Kind::Wait: Step(FramesFor(n[0])); return true;
        case Kind::Tap: {
            glm::vec2 p;
            std::string reason;
            if (!WidgetPointOrReason(c.target, p, reason)) return cannot(c.target, reason);
            return Tap(p);
        }
        case Kind::TapFloor: {
            const int floorNum = static_cast<int>(n[0]);
            glm::vec2 p;
            std::string reason;
            if (!SettleOnFloor(floorNum, p, reason)) return cannot(fmt::format("floor {0}", floorNum), reason);
            return Tap(p);
        }
        case Kind::TapScreen:
            // A raw point is not checked against any widget, so it may land on nothing.
            return Tap(ReferenceToScreen({static_cast<float>(n[0]), static_cast<float>(n[1])}));
        case Kind::Hold: {
            glm::vec2 p;
            std::string reason;
            if (!WidgetPointOrReason(c.target, p, reason)) return cannot(c.target, reason);
            return Hold(p, n[0]);
        }
        case Kind::Drag:
            return Drag(ReferenceToScreen({float(n[0]), float(n[1])}), ReferenceToScreen({float(n[2]), float(n[3])}), n[4]);
        case Kind::Focus:
            mRunner.SetFocus(c.on);
            // One frame runs right after the change, so the game gets to see it before the next
            // command. Clock below steps no frame.
            mRunner.StepFrames(1);
            return true;
        case Kind::Clock: mRunner.AdvanceClock(n[0]); return true;
        case Kind::Screenshot: return mRunner.Screenshot(c.target, error);
        case Kind::Quit: quit = true; return true;
    }
    return true;
}

bool UiScript::RunLine(std::string_view raw, std::string& error, bool& quit) {
    quit = false;
    UiScriptCommand c;
    bool empty = false;
    if (!ParseLine(raw, 1, c, empty, error)) return false;
    return empty || Execute(c, error, quit);
}

// A quit leaves `ok` true, so the exit status is 0, whereas a failed command gives 1.
UiScriptResult UiScript::Run(const UiScriptProgram& program) {
    UiScriptResult result;
    for (const UiScriptCommand& c : program.commands) {
        if (mRunner.QuitRequested()) {
            result.quit = true;
            return result;
        }
        std::string error;
        bool quit = false;
        // Failure is tested before quit: a command that fails while the application is closing is
        // still reported as an error.
        if (!Execute(c, error, quit)) {
            result.ok = false;
            result.line = c.line;
            result.error = fmt::format("script line {0}: {1}", c.line, error);
            platform::Log::Error(result.error);
            return result;
        }
        if (quit || mRunner.QuitRequested()) {
            result.quit = true;
            return result;
        }
    }
    return result;
}

// Marks a refused script with badScript, which ExitStatus turns into 2 instead of 1.
UiScriptResult UiScript::RunText(std::string_view text) {
    UiScriptProgram program;
    std::string error;
    if (!Parse(text, program, error)) {
        UiScriptResult r;
        r.ok = false;
        r.badScript = true;
        r.line = program.badLine;
        r.error = "script " + error;
        platform::Log::Error(r.error);
        return r;
    }
    return Run(program);
}

UiScriptResult UiScript::RunFile(const std::string& path) {
    UiScriptProgram program;
    std::string error;
    if (!Load(path, program, error)) {
        UiScriptResult r;
        r.ok = false;
        r.badScript = true;
        // Stays 0 when the file could not be read, and is the refused line when it could not be
        // parsed.
        r.line = program.badLine;
        r.error = error;
        platform::Log::Error(r.error);
        return r;
    }
    return Run(program);
}
