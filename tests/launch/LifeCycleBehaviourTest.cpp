// The small start-up components: init once, start hidden, show and hide.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "launch/LifeCycleBehaviour.h"
#include "platform/Log.h"
#include "platform/scene/Scene.h"

namespace {

// Records the order in which the hooks run, so the test can compare a component's start, show and
// hide as one sequence. OnInit also calls the base version, while the other two hooks only record.
class Panel : public LifeCycleBehaviour {
public:
    std::vector<std::string> calls;

protected:
    void OnInit() override {
        calls.push_back("init");
        LifeCycleBehaviour::OnInit();
    }
    void OnShow() override { calls.push_back("show"); }
    void OnHide() override { calls.push_back("hide"); }
};

TEST(LifeCycleBehaviour, InitsOnceStartsHiddenAndWarnsOnASecondShow) {
    platform::Scene scene;
    platform::Node* node = scene.CreateNode("Panel");
    Panel* panel = node->AddComponent<Panel>();
    panel->CallInit();
    scene.Update();  // the first frame does not init again
    // The hide hook runs as part of the start, although the panel was never shown.
    EXPECT_EQ(panel->calls, (std::vector<std::string>{"init", "hide"}));
    EXPECT_TRUE(panel->mIsInit);
    EXPECT_FALSE(node->ActiveSelf());

    platform::LogCapture log;
    panel->Show();
    // The second call only warns; OnShow is not run again, so the sequence below holds a single
    // "show".
    panel->Show();
    EXPECT_TRUE(node->ActiveSelf());
    EXPECT_TRUE(panel->mIsShow);
    EXPECT_TRUE(log.Has(platform::LogLevel::Warning, "LifeCycleBehaviour Panel Show Again"));
    panel->Hide();
    EXPECT_EQ(panel->calls, (std::vector<std::string>{"init", "hide", "show", "hide"}));
    EXPECT_FALSE(node->ActiveSelf());
}

}  // namespace
