// The UI script: each command reaches the runner as the right pointer, focus and clock
// operations; widgets are tapped through the real layout, and a missing, hidden or covered
// widget stops the script with an error naming it.
#include "tests/ui/WindowFixture.h"

#include <cmath>
#include <cstdint>

#include "platform/Log.h"
#include "ui/KxButton.h"
#include "ui/UiScript.h"

namespace {

using UiTpl::Json;

// The headless backend as a runner, writing down what the script asked for.
class RecordingRunner : public UiScriptRunner {
public:
    explicit RecordingRunner(platform::HeadlessBackend& run) : mRun(run) {}
    // Counts the frames asked for and really steps them, so game time and the frame counter
    // advance together.
    void StepFrames(int n) override {
        frames += n;
        mRun.Step(n);
    }
    // With quitAfterFrames at 0 no quit is ever reported, so only a test that sets it sees an
    // interrupted script.
    bool QuitRequested() const override { return quitAfterFrames > 0 && frames >= quitAfterFrames; }
    float FrameDelta() const override { return mRun.Delta(); }
    // The comma operator records the call first and then passes it on. The forwarding is what lets
    // a scripted tap reach the real button and raise clicks.
    void PointerDown(glm::vec2 p) override { Note("down", p), mRun.PointerDown(p); }
    void PointerMove(glm::vec2 p) override { Note("move", p), mRun.PointerMove(p); }
    void PointerUp(glm::vec2 p) override { Note("up", p), mRun.PointerUp(p); }
    // Focus and clock changes are only written down, not passed to the backend, so they leave the
    // state of the run alone.
    void SetFocus(bool f) override { calls.push_back(f ? "focus on" : "focus off"); }
    void AdvanceClock(double s) override { calls.push_back("clock " + std::to_string(static_cast<int>(s))); }
    // Fails with a reason until a test sets canShoot, and even then writes no file: the recorded
    // call is the whole result.
    bool Screenshot(const std::string& file, std::string& error) override {
        if (!canShoot) {
            error = "no renderer";
            return false;
        }
        calls.push_back("shot " + file);
        return true;
    }
    // Coordinates are cut to whole pixels, not rounded: a y of 266.67 is recorded as 266. Expected
    // call lists must be written that way.
    void Note(const char* what, glm::vec2 p) {
        calls.push_back(std::string(what) + " " + std::to_string(static_cast<int>(p.x)) + "," +
                        std::to_string(static_cast<int>(p.y)));
    }

    platform::HeadlessBackend& mRun;
    std::vector<std::string> calls;
    int frames = 0;
    int quitAfterFrames = 0;  // > 0: report a quit from then on
    bool canShoot = false;
};

class UiScriptTest : public WindowFixture {
protected:
    // Builds and opens AWindow for every test. The window has to be registered before it is
    // opened, and the click listener can only be added once its node exists.
    UiScriptTest() : runner(*run), script(runner) {
        // A 300 x 120 button in the middle of the screen, a hidden one, and a panel that lies
        // over the right half of a third one.
        std::vector<Json> kids;
        // Anchored at the middle with no offset, so on the 750 x 1334 screen its centre is
        // 375,667, the point the tap tests expect.
        kids.push_back(UiTpl::StyledButton("btnGo", UiStyle::ButtonLook::Primary, {0.5f, 0.5f}, {0, 0}, "Go", {}, {300, 120}));
        Json hidden = UiTpl::StyledButton("btnHidden", UiStyle::ButtonLook::Primary, {0.5f, 0.0f}, {0, 100}, "H");
        hidden["active"] = false;
        kids.push_back(hidden);
        kids.push_back(UiTpl::StyledButton("btnUnder", UiStyle::ButtonLook::Primary, {0.5f, 1.0f}, {0, -100}, "U", {}, {300, 120}));
        // Comes after btnUnder among the children, so it lies over that button and takes the hit,
        // which gives the "covered by" cases their cause.
        kids.push_back(UiTpl::Shape("Cover", {0.5f, 1.0f}, {0, -50}, {400, 300}, {0, 0, 0, 1}, 0.0f, true));
        Reg("AWindow", Desc(), std::move(kids));
        WindowMgr::Instance().OpenWindow<AWindow>();
        // Steps the backend directly instead of through the runner, so runner.frames still starts
        // at 0 for the exact frame counts below.
        run->Step(1);
        KxButton* go = AWindow::Instance()->node()->FindInDescendants("btnGo")->GetComponent<KxButton>();
        go->onClick().AddListener([this] { ++clicks; });
    }

    // The runner must stay declared before the script: members are built in this order, and the
    // script is constructed from the runner.
    RecordingRunner runner;
    UiScript script;
    int clicks = 0;
};

// The drag lasts 0.05 s, which is 3 frames at 60 per second. The 200 pixels from y 200 to y 400
// are split into steps of 66.67, so the moves are recorded at 266, 333 and 400, and the release
// repeats the last point.
TEST_F(UiScriptTest, CommandsBecomeRunnerOperationsAndEachIsLogged) {
    platform::LogCapture log;
    const UiScriptResult r = script.RunText(
        "# a comment line\n"
        "\n"
        "tap-screen 375 667   # the middle\n"
        "focus off\n"
        "clock +3600\n"
        "focus on\n"
        "drag 100 200 100 400 0.05\n");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.ExitStatus(), 0);
    EXPECT_EQ(runner.calls, (std::vector<std::string>{"down 375,667", "up 375,667", "focus off", "clock 3600",
                                                       "focus on", "down 100,200", "move 100,266", "move 100,333",
                                                       "move 100,400", "up 100,400"}));
    // Comment lines and blank lines leave no entry, and a comment behind a command is dropped
    // together with the spaces before it.
    EXPECT_EQ(log.Texts(platform::LogLevel::Info),
              (std::vector<std::string>{"script: tap-screen 375 667", "script: focus off", "script: clock +3600",
                                        "script: focus on", "script: drag 100 200 100 400 0.05"}));
    EXPECT_EQ(clicks, 1) << "the screen tap went through hit testing to the button";
}

// Half a second at 60 frames per second is 30 frames. The clock is compared with a tolerance
// because it is a sum of inexact frame steps.
TEST_F(UiScriptTest, WaitAdvancesWholeFramesOfGameTime) {
    const double before = platform::Time::TimeSinceStart();
    ASSERT_TRUE(script.RunText("wait 0.5").ok);
    EXPECT_EQ(runner.frames, 30);
    EXPECT_NEAR(platform::Time::TimeSinceStart() - before, 0.5, 1e-4);
}

TEST_F(UiScriptTest, TapAndHoldFindTheWidgetByWindowAndName) {
    ASSERT_TRUE(script.RunText("tap AWindow/btnGo\nhold AWindow/btnGo 0.2").ok);
    // A hold ends in a release over the same button, so it counts as a click just like the tap.
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(runner.calls.front(), "down 375,667");
}

// Each case fails while running, not while parsing, so the status is 1 and the lines before it
// have already been carried out.
TEST_F(UiScriptTest, UnreachableWidgetsStopTheScriptWithAnErrorNamingThem) {
    struct Case {
        const char* line;
        const char* expect;
    };
    for (Case c : {Case{"tap AWindow/btnNope", "AWindow/btnNope: not found"},
                   Case{"tap AWindow/btnHidden", "AWindow/btnHidden: hidden"},
                   Case{"tap AWindow/btnUnder", "AWindow/btnUnder: covered by"},
                   Case{"tap BWindow/btnGo", "BWindow/btnGo: no window BWindow"},
                   Case{"hold AWindow/btnHidden 1", "AWindow/btnHidden: hidden"}}) {
        SCOPED_TRACE(c.line);
        platform::LogCapture log;
        const UiScriptResult r = script.RunText(std::string("wait 0\n") + c.line + "\ntap AWindow/btnGo\n");
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.ExitStatus(), 1);
        EXPECT_EQ(r.line, 2);
        // Searches for a part of the message, because the covered case goes on to name the widget
        // in the way.
        EXPECT_NE(r.error.find(c.expect), std::string::npos) << r.error;
        EXPECT_TRUE(log.Has(platform::LogLevel::Error, r.error));
    }
    EXPECT_EQ(clicks, 0) << "nothing after the failing line ran";
}

// The optional steps do what they can and say what they skipped; the script goes on.
TEST_F(UiScriptTest, OptionalStepsSkipWhatCannotBeDoneWithTheReason) {
    struct Case {
        const char* line;
        const char* skipped;  // the log line, "" when the step is done
        int clicks;
    };
    const Case cases[] = {
        {"tap? AWindow/btnGo", "", 1},
        {"hold? AWindow/btnGo 0.1", "", 1},
        {"tap? AWindow/btnNope", "script: skipped AWindow/btnNope (not found)", 0},
        {"tap? AWindow/btnHidden", "script: skipped AWindow/btnHidden (hidden)", 0},
        {"hold? AWindow/btnUnder 1", "script: skipped AWindow/btnUnder (covered by UIRoot/", 0},
        {"tap? BWindow/btnGo", "script: skipped BWindow/btnGo (no window BWindow)", 0},
        {"tap-floor? 3", "script: skipped floor 3 (this run has no world)", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // All cases share one window and one listener, so the count starts again for each.
        clicks = 0;
        platform::LogCapture log;
        const UiScriptResult r = script.RunText(std::string(c.line) + "\nwait 0\n");
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(clicks, c.clicks);
        const std::vector<std::string> lines = log.Texts(platform::LogLevel::Info);
        // The echoed step and the closing wait always log a line each; a skipped step adds its
        // reason between them.
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[0], std::string("script: ") + c.line);
        if (*c.skipped) {
            // rfind with position 0 matches only at the start, so this is a prefix test. The
            // covered case leaves out the rest of the covering widget's path, and the closing
            // bracket is checked separately.
            EXPECT_EQ(lines[1].rfind(c.skipped, 0), 0u) << lines[1];
            EXPECT_EQ(lines[1].back(), ')');
        }
        EXPECT_EQ(lines.back(), "script: wait 0") << "the script went on";
    }
}

// Floor 2 lies within the accepted 1 to 10, so the line parses and fails only when it runs: status
// 1, not 2. The same step written with a question mark would be skipped.
TEST_F(UiScriptTest, AFloorTapThatCannotBeDoneStopsTheScript) {
    const UiScriptResult r = script.RunText("tap-floor 2\ntap AWindow/btnGo\n");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.ExitStatus(), 1);
    EXPECT_EQ(r.error, "script line 1: floor 2: this run has no world");
    EXPECT_EQ(clicks, 0);
}

// The message differs from the one for BWindow: AWindow is known but closed, while BWindow is not
// known at all.
TEST_F(UiScriptTest, AClosedWindowsWidgetsCannotBeTapped) {
    WindowMgr::Instance().CloseWindow<AWindow>();
    const UiScriptResult r = script.RunText("tap AWindow/btnGo");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("window AWindow is not open"), std::string::npos) << r.error;
}

// The error text is matched as a substring, so an entry may stop before the end of the message.
struct BadLine {
    const char* line;
    const char* error;  // what the message must say
};

// Every bad line is refused before anything runs, with its line number: a script is checked
// whole, so a typo at the end never leaves a half-played game behind.
TEST_F(UiScriptTest, BadLinesAreRefusedBeforeAnythingRuns) {
    // 1e400 does not fit a double and is refused as not a number, while 1e12 is read correctly and
    // then fails the range check. In the last entry the backslash keeps the two question marks and
    // the quote from forming a trigraph, which would change the expected text.
    const BadLine cases[] = {
        {"jump 3", "unknown command 'jump'"},
        {"wait", "usage: wait SECONDS"},
        {"wait soon", "wait: 'soon' is not a number"},
        {"wait nan", "wait: 'nan' is not a number"},
        {"wait 1e400", "wait: '1e400' is not a number"},
        {"wait -1", "wait: -1 is out of range (0 to 2592000 seconds)"},
        {"wait 1e12", "wait: 1e12 is out of range (0 to 2592000 seconds)"},
        {"wait 3e7", "wait: 3e7 is out of range"},
        {"hold AWindow/btnGo 1e9", "hold: 1e9 is out of range (0 to 3600 seconds)"},
        {"tap-screen 10", "usage: tap-screen X Y"},
        {"tap-screen 751 10", "tap-screen: 751 is out of range (0 to 750"},
        {"tap-screen 10 -1", "tap-screen: -1 is out of range (0 to 1334"},
        {"drag 1 2 3 4", "usage: drag X1 Y1 X2 Y2 SECONDS"},
        {"drag 1 2 3 4000 1", "drag: 4000 is out of range (0 to 1334"},
        {"focus maybe", "usage: focus off|on"},
        {"clock +x", "clock: '+x' is not a number"},
        {"clock +1e16", "clock: +1e16 is out of range (-3153600000 to 3153600000 seconds)"},
        {"clock -1e16", "clock: -1e16 is out of range"},
        {"screenshot", "usage: screenshot FILE"},
        {"quit now", "usage: quit"},
        {"tap?", "usage: tap? WINDOW/PATH"},
        {"hold? AWindow/btnGo", "usage: hold? WINDOW/PATH SECONDS"},
        {"hold? AWindow/btnGo -2", "hold?: -2 is out of range (0 to 3600 seconds)"},
        {"tap-floor", "usage: tap-floor N"},
        {"tap-floor 0", "tap-floor: 0 is out of range (1 to 10 of a world's floors)"},
        {"tap-floor? 11", "tap-floor?: 11 is out of range (1 to 10"},
        {"tap-floor 2.5", "tap-floor: 2.5 is not a whole floor number"},
        {"tap-floor top", "tap-floor: 'top' is not a number"},
        {"tap-floor 1 2", "usage: tap-floor N"},
        {"tap?? AWindow/btnGo", "unknown command 'tap?\?'"},
    };
    for (const BadLine& c : cases) {
        SCOPED_TRACE(c.line);
        platform::LogCapture log;
        // The comment line counts too, so the bad line is number 3. The valid tap in front would
        // raise clicks if commands ran while the text was still being checked.
        const UiScriptResult r = script.RunText(std::string("tap AWindow/btnGo\n# fine so far\n") + c.line + "\n");
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.badScript);
        // Status 2 marks a script that was refused, as opposed to 1 for one that failed on the
        // way.
        EXPECT_EQ(r.ExitStatus(), 2);
        EXPECT_EQ(r.line, 3);
        EXPECT_EQ(r.error.rfind("script line 3: ", 0), 0u) << r.error;
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
        EXPECT_TRUE(log.Has(platform::LogLevel::Error, r.error));
    }
    EXPECT_EQ(clicks, 0) << "the good first line never ran";
    EXPECT_TRUE(runner.calls.empty());
}

// Both ends of each range are allowed, as is a drag of zero seconds. Parsing does not look widgets
// up, so A/b passes although no such window was opened here.
TEST_F(UiScriptTest, TheLimitsThemselvesAreAccepted) {
    UiScriptProgram program;
    std::string error;
    ASSERT_TRUE(UiScript::Parse("wait 0\nwait 2592000\nhold A/b 3600\ntap-screen 0 0\ntap-screen 750 1334\n"
                                "drag 0 0 750 1334 0\nclock -3153600000\nclock +3153600000\n",
                                program, error))
        << error;
    ASSERT_EQ(program.commands.size(), 8u);
    EXPECT_EQ(program.commands[1].line, 2);
    EXPECT_EQ(program.commands[1].number[0], 2592000.0);
    EXPECT_EQ(program.commands[6].number[0], -3153600000.0);
}

// The manual's example is a script that parses, so the help never shows a stale command.
TEST(UiScriptHelp, TheExampleInTheManualIsAValidScript) {
    const std::string help = UiScript::Help();
    const size_t at = help.find("Example:");
    ASSERT_NE(at, std::string::npos);
    UiScriptProgram program;
    std::string error;
    // The offset of 8 skips the word "Example:" itself. Everything from there to the end of the
    // help is parsed, so any text added after the example must be a valid command or a comment.
    EXPECT_TRUE(UiScript::Parse(help.substr(at + 8), program, error)) << error;
    EXPECT_GE(program.commands.size(), 5u);
    EXPECT_NE(help.find("750 x 1334"), std::string::npos);
}

// Negative times and NaN give no frames, and a count too large for the return type stops at its
// maximum, so a caller never receives a wrapped, negative number of frames.
TEST_F(UiScriptTest, FrameCountsSaturateInsteadOfOverflowing) {
    EXPECT_EQ(script.FramesFor(0.5), 30);
    EXPECT_EQ(script.FramesFor(0.0), 0);
    EXPECT_EQ(script.FramesFor(-5.0), 0);
    EXPECT_EQ(script.FramesFor(std::nan("")), 0);
    // The tolerance is needed because the frame length is a float: its tiny error, multiplied over
    // 155 million frames, can shift the count by a few.
    EXPECT_NEAR(static_cast<double>(script.FramesFor(2592000.0)), 155520000.0, 10.0);  // 30 days at 60 fps
    // 1e9 seconds at 60 frames per second is 6e10 frames, more than 32 bits can hold.
    EXPECT_GT(script.FramesFor(1e9), INT32_MAX);
    EXPECT_EQ(script.FramesFor(1e300), INT64_MAX);
}

// A month-long wait ends within a second of game time once the runner is told to quit.
TEST_F(UiScriptTest, ALongWaitStopsSoonAfterTheRunnerQuits) {
    // The runner reports the quit from frame 90 on. The limit of 150 leaves the script up to 60
    // more frames, one second, to notice it, so a long wait must be stepped in pieces no longer
    // than that.
    runner.quitAfterFrames = 90;
    const UiScriptResult r = script.RunText("wait 2592000\ntap AWindow/btnGo\n");
    // Being told to quit is not a failure: ok stays true and quit tells the two endings apart.
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.quit);
    EXPECT_LE(runner.frames, 90 + 60);
    EXPECT_EQ(clicks, 0) << "nothing after the interrupted wait ran";
}

// The second line names a widget that does not exist and would fail if reached, so ok being true
// shows that nothing ran after quit.
TEST_F(UiScriptTest, QuitEndsTheScriptSuccessfully) {
    const UiScriptResult r = script.RunText("quit\ntap AWindow/btnNope\n");
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.quit);
}

// The same text runs twice, and only canShoot changes in between, so the outcome depends on the
// runner alone. The runner's own reason has to appear in the script's error.
TEST_F(UiScriptTest, ScreenshotNeedsARunnerThatDraws) {
    UiScriptResult r = script.RunText("screenshot shot.png");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("no renderer"), std::string::npos);
    runner.canShoot = true;
    r = script.RunText("screenshot shot.png");
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(runner.calls.back(), "shot shot.png");
}

// A file that cannot be read counts as a bad script, with status 2, since no command could run.
// The reason in brackets is the system's own text for a missing file.
TEST_F(UiScriptTest, AMissingScriptFileIsABadScript) {
    const UiScriptResult r = script.RunFile("/nonexistent/script.txt");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.ExitStatus(), 2);
    EXPECT_EQ(r.error, "script /nonexistent/script.txt: cannot be read (No such file or directory)");
}

}  // namespace
