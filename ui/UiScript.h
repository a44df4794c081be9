#pragma once
// UI automation: a script of one command a line, run against the game through a runner.
//
//   wait SECONDS              advance that much game time (whole frames)
//   tap WINDOW/PATH           press and release at the centre of the named widget
//   tap-screen X Y            press and release at a point of the 750 x 1334 reference screen
//   hold WINDOW/PATH SECONDS  press the widget, keep it held, release
//   drag X1 Y1 X2 Y2 SECONDS  press, move in a straight line frame by frame, release
//   focus off | focus on      the application losing / regaining focus
//   clock +SECONDS            move the wall clock (time passing while the game is away)
//   screenshot FILE           save the next drawn frame (runners with a renderer)
//   quit                      stop here, successfully
// "#" starts a comment; blank lines are skipped. Each executed command is logged as
// "script: <the line>". WINDOW is a window name ("MainWindow"), PATH a node path or name
// inside it; a widget that is missing, hidden or covered by something else stops the script
// with an error naming it. Any error gives exit status 1.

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
};

struct UiScriptResult {
    bool ok = true;
    bool quit = false;      // a quit command (or the app quitting) ended it
    int line = 0;           // line of the error
    std::string error;
    int ExitStatus() const { return ok ? 0 : 1; }
};

class UiScript {
public:
    explicit UiScript(UiScriptRunner& runner) : mRunner(runner) {}

    UiScriptResult RunText(std::string_view text);
    // A missing or unreadable file is an error result.
    UiScriptResult RunFile(const std::string& path);
    // One line; false (with the error) stops a script.
    bool RunLine(std::string_view line, std::string& error, bool& quit);

    // The widget for "WINDOW/PATH": its window must be open, the node active; null with a reason.
    [[nodiscard]] static platform::Node* FindWidget(std::string_view target, std::string& error);
    // The screen point that taps the widget: its centre, checked to reach it.
    static bool WidgetPoint(std::string_view target, glm::vec2& out, std::string& error);
    // Reference (750 x 1334) point to screen pixels.
    static glm::vec2 ReferenceToScreen(glm::vec2 ref);

private:
    int FramesFor(double seconds) const;
    bool Tap(glm::vec2 p);
    bool Hold(glm::vec2 p, double seconds);
    bool Drag(glm::vec2 from, glm::vec2 to, double seconds);

    UiScriptRunner& mRunner;
};
