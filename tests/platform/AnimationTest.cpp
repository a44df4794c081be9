// Keyframed clips posed by time, free play with events, and the animator's parameters.
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/App.h"
#include "platform/Log.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/Resources.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Keeps the animation events its node receives, in order of arrival. The tests add it to the same
// node as the Animation or Animator whose events they check.
class EventLog : public Component {
public:
    std::vector<std::string> events;

protected:
    // The name arrives as a view, so it is stored as a string of its own that stays valid after
    // the call.
    void OnAnimationEvent(std::string_view name) override { events.emplace_back(name); }
};

// A floor-like template: an arm that moves and turns, an item that dissolves.
const char* kWorkTemplate = R"({
  "components": [ { "type": "Animation", "clip": "work", "clips": [
    { "name": "work", "length": 2, "wrap": "loop",
      "curves": [ { "path": "Arm", "property": "position", "keys": [[0, [0, 0, 0]], [2, [0, 4, 0]]] },
                  { "path": "Arm", "property": "rotation", "keys": [[0, [0, 0, 0]], [2, [0, 90, 0]]] },
                  { "path": "Arm", "property": "scale", "keys": [[1, [1, 1, 1]], [2, [3, 3, 3]]] },
                  { "path": "Item", "property": "material._DisappearOffset", "keys": [[0, 2], [2, -2]] } ],
      "events": [ { "time": 0, "function": "Begin" }, { "time": 1.5, "function": "Hit" } ] },
    { "name": "once", "length": 1, "events": [ { "time": 1, "function": "End" } ] } ] } ],
  "children": [ { "name": "Arm" }, { "name": "Item", "components": [ { "type": "MeshRenderer" } ] } ] })";

// In the table the transitions from "Any" stand first, and Die has no transition of its own
// leading out. Atk leaves without a condition, on exitTime alone. That is a share of the clip, not
// seconds: the test below expects Atk to be over after about 0.6 s, which is past its 0.5 s clip
// but short of 1 s.
const char* kHeroTemplate = R"({
  "components": [ { "type": "Animator",
    "parameters": { "walk": "bool", "die": "bool", "atk": "trigger" },
    "clips": [ { "name": "idle", "length": 1, "wrap": "loop" }, { "name": "walk", "length": 1, "wrap": "loop" },
               { "name": "atk", "length": 0.5, "events": [ { "time": 0.25, "function": "Strike" } ] },
               { "name": "die", "length": 2, "events": [ { "time": 2, "function": "DeathAniEnd" } ] } ],
    "states": [ { "name": "Idle", "clip": "idle" }, { "name": "Walk", "clip": "walk" },
                { "name": "Atk", "clip": "atk" }, { "name": "Die", "clip": "die" } ],
    "transitions": [
      { "from": "Any", "to": "Die", "conditions": [ { "param": "die", "value": true } ] },
      { "from": "Any", "to": "Atk", "conditions": [ { "param": "atk" } ] },
      { "from": "Idle", "to": "Walk", "conditions": [ { "param": "walk", "value": true } ] },
      { "from": "Walk", "to": "Idle", "conditions": [ { "param": "walk", "value": false } ] },
      { "from": "Atk", "to": "Idle", "exitTime": 1 } ] } ] })";

class AnimationTest : public ::testing::Test {
protected:
    // The process id in the directory name keeps test processes running side by side out of each
    // other's files. Each ofstream is a temporary that closes at the end of its statement, so the
    // templates are completely written before a test loads them.
    void SetUp() override {
        dir = fs::temp_directory_path() / ("sw_anim_test_" + std::to_string(::getpid()));
        fs::create_directories(dir / "Hero");
        std::ofstream(dir / "Floor.json") << kWorkTemplate;
        std::ofstream(dir / "Hero/Hero.json") << kHeroTemplate;
        Resources::SetRoot(dir.string());
        RegisterBuiltinComponents();
    }
    // The resource root is process-wide, so it is moved off the directory before the directory is
    // deleted.
    void TearDown() override {
        Resources::SetRoot("");
        fs::remove_all(dir);
    }
    fs::path dir;
    Scene scene;
};

}  // namespace

TEST_F(AnimationTest, PosingByTimeGivesTheKeyedPose) {
    Node* floor = Resources::Instantiate("Floor");
    ASSERT_NE(floor, nullptr);
    auto* anim = floor->GetComponent<Animation>();
    Node* arm = floor->Find("Arm");
    auto* item = floor->Find("Item")->GetComponent<MeshRenderer>();
    EXPECT_FLOAT_EQ(anim->ClipLength(), 2.0f);

    struct Case {
        // Half a second is a quarter of the 2 s clip: y = 4 * 0.25 = 1, yaw = 90 * 0.25 = 22.5,
        // dissolve = 2 - 4 * 0.25 = 1. Scale has keys only at 1 s and 2 s, so 1.5 s is halfway
        // from 1 to 3, giving 2. The loop wraps 2 s to 0 and 2.5 s to 0.5, so these rows repeat
        // the first two.
        float time, y, yaw, scale, dissolve;
    } cases[] = {{0, 0, 0, 1, 2}, {0.5f, 1, 22.5f, 1, 1}, {1.5f, 3, 67.5f, 2, -1}, {2, 0, 0, 1, 2}, {2.5f, 1, 22.5f, 1, 1}};
    for (const auto& c : cases) {
        // The way a floor poses its work animation: play, set the time, sample, stop.
        anim->Play();
        anim->SetTime(c.time);
        anim->Sample();
        // The checks read the nodes after this call, so stopping must leave the sampled pose in
        // place.
        anim->Stop();
        EXPECT_NEAR(arm->LocalPosition().y, c.y, 1e-4f) << c.time;
        EXPECT_NEAR(arm->LocalEulerAngles().y, c.yaw, 1e-3f) << c.time;
        EXPECT_NEAR(arm->LocalScale().x, c.scale, 1e-4f) << c.time;  // held before its first key
        EXPECT_NEAR(item->GetFloat("_DisappearOffset"), c.dissolve, 1e-4f) << c.time;
    }
    EXPECT_FALSE(anim->IsPlaying());
}

TEST_F(AnimationTest, PlayingFiresEventsEachLoopAndOnceClipsStopAtTheirEnd) {
    Node* floor = Resources::Instantiate("Floor");
    auto* anim = floor->GetComponent<Animation>();
    // Added before Play, so the "Begin" event at time 0 cannot be missed.
    auto* log = floor->AddComponent<EventLog>();
    anim->Play();
    for (int i = 0; i < 10; ++i) anim->Advance(0.5f);  // 5 s of a 2 s loop
    // In unwrapped time the events fall at 0, 1.5, 2, 3.5 and 4 s; the next "Hit" would come at
    // 5.5 s. Two whole loops take 4 of the 5 s, which leaves the clip at 1 s.
    EXPECT_EQ(log->events, (std::vector<std::string>{"Begin", "Hit", "Begin", "Hit", "Begin"}));
    EXPECT_TRUE(anim->IsPlaying());
    EXPECT_NEAR(anim->Time(), 1.0f, 1e-5f);

    log->events.clear();
    // The speed is set before Play and has to survive it: at normal speed the two steps below
    // would reach only 0.6 s and the clip would still be running.
    anim->SetSpeed(2.0f);
    ASSERT_TRUE(anim->Play("once"));
    anim->Advance(0.3f);
    EXPECT_TRUE(anim->IsPlaying());
    anim->Advance(0.3f);  // 1.2 s of clip time at double speed
    EXPECT_FALSE(anim->IsPlaying());
    // The time is held at the clip's length, not at the 1.2 s the steps add up to, and can still
    // be read once the clip has stopped.
    EXPECT_FLOAT_EQ(anim->Time(), 1.0f);
    // "End" sits exactly on the clip's length. The step that overshoots it must fire it once, and
    // advancing the stopped clip must not fire it again.
    anim->Advance(0.3f);
    EXPECT_EQ(log->events, std::vector<std::string>{"End"});

    LogCapture capture;
    EXPECT_FALSE(anim->Play("missing"));
    EXPECT_TRUE(capture.Has(LogLevel::Error, "Animation 'Floor': no clip 'missing'"));
}

TEST_F(AnimationTest, AnimatorFollowsBoolsAndConsumesTriggers) {
    Node* hero = Resources::Instantiate("Hero/Hero");
    auto* a = hero->GetComponent<Animator>();
    auto* log = hero->AddComponent<EventLog>();
    const float dt = 0.1f;
    // The first state in the list is current before any Evaluate.
    EXPECT_EQ(a->CurrentState(), "Idle");

    a->SetBool("walk", true);
    a->Evaluate(dt);
    EXPECT_EQ(a->CurrentState(), "Walk");

    // ResetAni, then the attack trigger: Any → Atk, the trigger is used up, Atk ends → Idle.
    a->SetBool("walk", false);
    // With walk now false, Walk → Idle is ready in the same step as Any → Atk; the transition from
    // "Any" is the one taken.
    a->SetTrigger("atk");
    a->Evaluate(dt);
    EXPECT_EQ(a->CurrentState(), "Atk");
    a->Evaluate(dt);
    EXPECT_EQ(a->CurrentState(), "Atk");  // consumed: no restart
    // With the step before, this makes 0.6 s since Atk was entered, enough to pass "Strike" at
    // 0.25 s and the clip's end at 0.5 s.
    for (int i = 0; i < 5; ++i) a->Evaluate(dt);
    EXPECT_EQ(a->CurrentState(), "Idle");
    EXPECT_EQ(log->events, std::vector<std::string>{"Strike"});

    // A trigger set with no transition ready waits; "Any" does not re-enter the state it is in.
    a->SetBool("die", true);
    a->Evaluate(dt);
    EXPECT_EQ(a->CurrentState(), "Die");
    a->SetSpeed(2.0f);
    // Ten steps of 0.1 s at double speed cover the 2 s up to "DeathAniEnd". The die parameter
    // stays true throughout, so if "Any" entered Die again the clip would keep restarting and
    // never get there.
    for (int i = 0; i < 10; ++i) a->Evaluate(dt);
    EXPECT_EQ(a->CurrentState(), "Die");
    EXPECT_EQ(log->events, (std::vector<std::string>{"Strike", "DeathAniEnd"}));

    LogCapture capture;
    a->SetBool("run", true);
    // "walk" does exist, but as a bool. A parameter has to match in kind as well as in name, and a
    // mismatch is a warning, not an error.
    a->SetTrigger("walk");
    EXPECT_TRUE(capture.Has(LogLevel::Warning, "Animator 'Hero': no bool parameter 'run'; ignored"));
    EXPECT_TRUE(capture.Has(LogLevel::Warning, "Animator 'Hero': no trigger parameter 'walk'; ignored"));
}

TEST_F(AnimationTest, ClipsCanLiveInTheirOwnResourceAndBadClipsNameTheirPath) {
    // An ofstream does not create missing directories, so this comes before the clip file is
    // written.
    fs::create_directories(dir / "Anim");
    std::ofstream(dir / "Anim/Chest.json") << R"({"clips": [
        {"name": "open", "curves": [{"path": "Lid", "property": "rotation", "keys": [[0, [0,0,0]], [0.5, [-90,0,0]]]}]},
        {"name": "bad", "curves": [{"path": "Lid", "property": "colour", "keys": [[0, 1]]}]}]})";
    std::ofstream(dir / "Chest.json") << R"({"children": [{"name": "Lid"}],
        "components": [{"type": "Animation", "clips": ["Anim/Chest", {"curves": []}]}]})";
    // Capturing starts before Instantiate because the errors are logged while the template and its
    // clip file load.
    LogCapture capture;
    Node* chest = Resources::Instantiate("Chest");
    // The part after the file name is the place inside that JSON file, counted from 0: /clips/1 is
    // the second clip, "bad". A broken clip does not take the others with it, as "open" from the
    // same file is still usable below.
    EXPECT_TRUE(capture.Has(LogLevel::Error,
                            "Anim/Chest.json: /clips/1/curves/0/property: unknown property 'colour' (position, "
                            "rotation, scale or material.NAME)"));
    EXPECT_TRUE(capture.Has(LogLevel::Error, "Chest.json: /components/0/clips/1/name: a clip needs a name"));
    auto* anim = chest->GetComponent<Animation>();
    ASSERT_NE(anim->GetClip("open"), nullptr);
    // "open" states no length, so it gets the time of its last key, 0.5 s.
    EXPECT_FLOAT_EQ(anim->ClipLength("open"), 0.5f);
    anim->Play("open");
    // Runs past the 0.5 s clip, so the lid rests on the last key. Advance called directly also
    // poses the nodes; no Sample is needed.
    anim->Advance(1.0f);
    EXPECT_NEAR(chest->Find("Lid")->LocalEulerAngles().x, -90.0f, 1e-3f);
}

// Only a shown scene needs poses: a frame without a renderer advances clip times, the state
// machine and events but leaves the nodes alone, and the first shown frame poses them where
// the clips are by then.
TEST_F(AnimationTest, FramesPoseOnlyWhileARendererShowsTheScene) {
    // Draws nothing: having a renderer set is what makes the app pose nodes. It is declared before
    // the app and so outlives it, which keeps the pointer given to SetRenderer valid.
    struct Screen : Renderer {
        void Draw(Scene&) override {}
    } screen;
    App app;
    Node* floor = Resources::Instantiate("Floor");
    ASSERT_NE(floor, nullptr);
    auto* anim = floor->GetComponent<Animation>();
    auto* events = floor->AddComponent<EventLog>();
    Node* arm = floor->Find("Arm");
    anim->Play();

    auto slide = std::make_shared<AnimationClip>();
    slide->name = "slide";
    slide->length = 4.0f;
    // Two position keys, x 0 at 0 s and x 8 at 4 s, so the walker moves 2 units for each second of
    // state time.
    slide->curves.push_back({"", CurveProperty::Position, "", {0.0f, 4.0f}, {glm::vec4(0.0f), glm::vec4(8, 0, 0, 0)}});
    Node* walker = app.GetScene().CreateNode("Walker");
    auto* animator = walker->AddComponent<Animator>();
    animator->AddClip(slide);
    animator->AddState("Slide", "slide");

    app.Step(0.5f);
    app.Step(1.0f);
    EXPECT_FLOAT_EQ(anim->Time(), 1.5f);
    // The steps end exactly on 1.5 s, and an event at the very end of a step belongs to that step.
    EXPECT_EQ(events->events, (std::vector<std::string>{"Begin", "Hit"}));
    EXPECT_EQ(animator->CurrentState(), "Slide");
    EXPECT_FLOAT_EQ(animator->StateTime(), 1.5f);
    // Posed at 1.5 s, the arm would be at y 3 and the walker at x 3. Exact zeros show that neither
    // node was touched.
    EXPECT_EQ(arm->LocalPosition(), glm::vec3(0.0f));
    EXPECT_EQ(walker->LocalPosition(), glm::vec3(0.0f));

    app.SetRenderer(&screen);
    app.Step(0.25f);
    // Both clocks stand at 1.75 s: the arm is at 4 * 0.875 = 3.5 with yaw 90 * 0.875 = 78.75, and
    // the walker at 2 * 1.75 = 3.5. The first shown frame jumps straight there.
    EXPECT_NEAR(arm->LocalPosition().y, 3.5f, 1e-4f);
    EXPECT_NEAR(arm->LocalEulerAngles().y, 78.75f, 1e-3f);
    EXPECT_NEAR(walker->LocalPosition().x, 3.5f, 1e-4f);

    app.SetRenderer(nullptr);
    app.Step(0.25f);
    // At 2 s a posed arm would have wrapped back to y 0 and the walker would be at x 4. Both keep
    // their last shown pose while the state time runs on.
    EXPECT_NEAR(arm->LocalPosition().y, 3.5f, 1e-4f);
    EXPECT_NEAR(walker->LocalPosition().x, 3.5f, 1e-4f);
    EXPECT_FLOAT_EQ(animator->StateTime(), 2.0f);
}
