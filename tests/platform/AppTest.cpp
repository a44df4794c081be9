// The app's frame: order of the steps, focus and quit reaching components then hooks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/App.h"
#include "platform/Input.h"
#include "platform/Routine.h"
#include "platform/Time.h"

using namespace platform;

namespace {

// Lets components, hooks and the routine write to the journal of the running test. Note
// dereferences it unchecked, so it may be called only between SetUp and TearDown.
std::vector<std::string>* gJournal = nullptr;
void Note(const std::string& s) { gJournal->push_back(s); }

class Launcher : public Component {
protected:
    void Start() override { Note("start"); }
    // Cuts the six decimals of to_string down to three: "0.500000" becomes "0.500".
    void Update() override { Note("update dt=" + std::to_string(Time::DeltaTime()).substr(0, 5)); }
    void OnApplicationFocus(bool focused) override { Note(focused ? "focus on" : "focus off"); }
    void OnApplicationQuit() override { Note("quit"); }
};

class Drawer : public Renderer {
public:
    void Draw(Scene&) override { Note("draw"); }
};

// Never ends by itself, so it logs once per resumption until StopAll drops it.
Routine EveryFrame() {
    for (;;) {
        Note("routine");
        co_await NextFrame();
    }
}

class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Input::Reset();
        Routines().StopAll();
        gJournal = &journal;
    }
    void TearDown() override {
        // The routines go first, since EveryFrame writes through gJournal.
        Routines().StopAll();
        gJournal = nullptr;
    }
    std::vector<std::string> journal;
};

}  // namespace

TEST_F(AppTest, AFrameRunsEventsTimeComponentsRoutinesTickersThenDrawing) {
    App app;
    Drawer drawer;
    app.SetRenderer(&drawer);
    app.GetScene().CreateNode("GameLaunch")->AddComponent<Launcher>();
    app.SetEventPump([](App&) { Note("pump frame=" + std::to_string(Time::FrameCount())); });
    app.AddLateTicker([] { Note("tweens"); });
    Routines().Start(EveryFrame(), "every");
    // Drops whatever was logged during the setup, so the comparison covers just the step.
    journal.clear();

    app.Step(0.5f);
    // The pump still sees frame 0 here and frame 1 in the next step, so the count goes up after
    // the events. Start comes right before the first update and is not repeated.
    EXPECT_EQ(journal, (std::vector<std::string>{"pump frame=0", "start", "update dt=0.500", "routine", "tweens",
                                                 "draw"}));
    journal.clear();
    // A time scale of zero makes the delta zero but skips no part of the frame.
    Time::SetTimeScale(0.0f);
    app.Step(0.5f);
    EXPECT_EQ(journal, (std::vector<std::string>{"pump frame=1", "update dt=0.000", "routine", "tweens", "draw"}));
    EXPECT_EQ(app.Frames(), 2);
}

TEST_F(AppTest, FocusAndQuitReachComponentsBeforeTheHooksAndQuitRunsOnce) {
    App app;
    app.GetScene().CreateNode("GameLaunch")->AddComponent<Launcher>();
    app.AddFocusHook([](bool f) { Note(f ? "hook focus on" : "hook focus off"); });
    int flushId = app.AddQuitHook([] { Note("flush store"); });
    app.AddQuitHook([] { Note("second hook"); });

    app.SetFocus(false);
    app.SetFocus(false);  // a repeated report changes nothing
    app.SetFocus(true);
    app.Quit();
    app.Quit();
    EXPECT_TRUE(app.QuitRequested());
    EXPECT_EQ(journal, (std::vector<std::string>{"focus off", "hook focus off", "focus on", "hook focus on", "quit",
                                                 "flush store", "second hook"}));
    app.RemoveHook(flushId);  // harmless after the fact
}

TEST_F(AppTest, HooksMayRemoveThemselvesWhileRunning) {
    App app;
    int id = 0;
    int runs = 0;
    // The id is known only once AddLateTicker has returned, so the lambda must capture it by
    // reference; a copy would hold 0.
    id = app.AddLateTicker([&] {
        ++runs;
        app.RemoveHook(id);
    });
    app.AddLateTicker([] { Note("other"); });
    app.Step(0.1f);
    app.Step(0.1f);
    EXPECT_EQ(runs, 1);
    // "other" is there for the first step too: removing a ticker during the round does not skip
    // the one after it.
    EXPECT_EQ(journal, (std::vector<std::string>{"other", "other"}));
}
