// The UI script: each command reaches the runner as the right pointer, focus and clock
// operations; widgets are tapped through the real layout, and a missing, hidden or covered
// widget stops the script with an error naming it.
#include "tests/ui/WindowFixture.h"

#include "platform/Log.h"
#include "ui/KxButton.h"
#include "ui/UiScript.h"

namespace {

using UiTpl::Json;

// The headless backend as a runner, writing down what the script asked for.
class RecordingRunner : public UiScriptRunner {
public:
    explicit RecordingRunner(platform::HeadlessBackend& run) : mRun(run) {}
    void StepFrames(int n) override {
        frames += n;
        mRun.Step(n);
    }
    float FrameDelta() const override { return mRun.Delta(); }
    void PointerDown(glm::vec2 p) override { Note("down", p), mRun.PointerDown(p); }
    void PointerMove(glm::vec2 p) override { Note("move", p), mRun.PointerMove(p); }
    void PointerUp(glm::vec2 p) override { Note("up", p), mRun.PointerUp(p); }
    void SetFocus(bool f) override { calls.push_back(f ? "focus on" : "focus off"); }
    void AdvanceClock(double s) override { calls.push_back("clock " + std::to_string(static_cast<int>(s))); }
    bool Screenshot(const std::string& file, std::string& error) override {
        if (!canShoot) {
            error = "no renderer";
            return false;
        }
        calls.push_back("shot " + file);
        return true;
    }
    void Note(const char* what, glm::vec2 p) {
        calls.push_back(std::string(what) + " " + std::to_string(static_cast<int>(p.x)) + "," +
                        std::to_string(static_cast<int>(p.y)));
    }

    platform::HeadlessBackend& mRun;
    std::vector<std::string> calls;
    int frames = 0;
    bool canShoot = false;
};

class UiScriptTest : public WindowFixture {
protected:
    UiScriptTest() : runner(*run), script(runner) {
        // A 300 x 120 button in the middle of the screen, a hidden one, and a panel that lies
        // over the right half of a third one.
        std::vector<Json> kids;
        kids.push_back(UiTpl::StyledButton("btnGo", UiStyle::ButtonLook::Primary, {0.5f, 0.5f}, {0, 0}, "Go", {}, {300, 120}));
        Json hidden = UiTpl::StyledButton("btnHidden", UiStyle::ButtonLook::Primary, {0.5f, 0.0f}, {0, 100}, "H");
        hidden["active"] = false;
        kids.push_back(hidden);
        kids.push_back(UiTpl::StyledButton("btnUnder", UiStyle::ButtonLook::Primary, {0.5f, 1.0f}, {0, -100}, "U", {}, {300, 120}));
        kids.push_back(UiTpl::Shape("Cover", {0.5f, 1.0f}, {0, -50}, {400, 300}, {0, 0, 0, 1}, 0.0f, true));
        Reg("AWindow", Desc(), std::move(kids));
        WindowMgr::Instance().OpenWindow<AWindow>();
        run->Step(1);
        KxButton* go = AWindow::Instance()->node()->FindInDescendants("btnGo")->GetComponent<KxButton>();
        go->onClick().AddListener([this] { ++clicks; });
    }

    RecordingRunner runner;
    UiScript script;
    int clicks = 0;
};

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
    EXPECT_EQ(log.Texts(platform::LogLevel::Info),
              (std::vector<std::string>{"script: tap-screen 375 667", "script: focus off", "script: clock +3600",
                                        "script: focus on", "script: drag 100 200 100 400 0.05"}));
    EXPECT_EQ(clicks, 1) << "the screen tap went through hit testing to the button";
}

TEST_F(UiScriptTest, WaitAdvancesWholeFramesOfGameTime) {
    const double before = platform::Time::TimeSinceStart();
    ASSERT_TRUE(script.RunText("wait 0.5").ok);
    EXPECT_EQ(runner.frames, 30);
    EXPECT_NEAR(platform::Time::TimeSinceStart() - before, 0.5, 1e-4);
}

TEST_F(UiScriptTest, TapAndHoldFindTheWidgetByWindowAndName) {
    ASSERT_TRUE(script.RunText("tap AWindow/btnGo\nhold AWindow/btnGo 0.2").ok);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(runner.calls.front(), "down 375,667");
}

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
        EXPECT_NE(r.error.find(c.expect), std::string::npos) << r.error;
        EXPECT_TRUE(log.Has(platform::LogLevel::Error, r.error));
    }
    EXPECT_EQ(clicks, 0) << "nothing after the failing line ran";
}

TEST_F(UiScriptTest, AClosedWindowsWidgetsCannotBeTapped) {
    WindowMgr::Instance().CloseWindow<AWindow>();
    const UiScriptResult r = script.RunText("tap AWindow/btnGo");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("window AWindow is not open"), std::string::npos) << r.error;
}

TEST_F(UiScriptTest, MalformedLinesAreErrors) {
    for (const char* line : {"jump 3", "wait", "wait soon", "wait -1", "tap-screen 10", "drag 1 2 3 4",
                             "focus maybe", "clock +x", "quit now", "wait nan"}) {
        SCOPED_TRACE(line);
        const UiScriptResult r = script.RunText(line);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.line, 1);
    }
}

TEST_F(UiScriptTest, QuitEndsTheScriptSuccessfully) {
    const UiScriptResult r = script.RunText("quit\ntap AWindow/btnNope\n");
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.quit);
}

TEST_F(UiScriptTest, ScreenshotNeedsARunnerThatDraws) {
    UiScriptResult r = script.RunText("screenshot shot.png");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("no renderer"), std::string::npos);
    runner.canShoot = true;
    r = script.RunText("screenshot shot.png");
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(runner.calls.back(), "shot shot.png");
}

TEST_F(UiScriptTest, AMissingScriptFileIsAnError) {
    const UiScriptResult r = script.RunFile("/nonexistent/script.txt");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.ExitStatus(), 1);
}

}  // namespace
