// The scene graph: update order, changes during a walk, lookups, transforms, activation.
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/scene/Scene.h"

using namespace platform;

namespace {

// Writes every callback it gets to a shared journal as "<tag>.<Callback>".
class Probe : public Component {
public:
    // The journal is borrowed, not owned. Probes that share one write into a single sequence,
    // which is what lets the tests check order across components.
    Probe(std::vector<std::string>* journal, std::string tag) : mJournal(journal), mTag(std::move(tag)) {}
    // Optional hook, run after "Update" has been noted, so whatever it triggers appears in the
    // journal behind that entry.
    std::function<void()> onUpdate;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate();
    }

private:
    void Note(const char* what) { mJournal->push_back(mTag + "." + what); }
    std::vector<std::string>* mJournal;
    std::string mTag;
};

// An empty type of its own, so that lookups by type have something to find that is not a Probe.
class Marker : public Component {};

// A data-only part: it hears of its liveness but the walk never visits it.
class DataOnly : public Probe {
public:
    using Probe::Probe;
    bool GetsFrames() const override { return false; }
};

// Compares component by component within 1e-4, since results that went through rotations are
// rarely exact in floating point.
void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, 1e-4f))) << a.x << "," << a.y << "," << a.z << " vs " << b.x << ","
                                                          << b.y << "," << b.z;
}

class SceneTest : public ::testing::Test {
protected:
    // The clock is static and would otherwise carry over from one test to the next.
    void SetUp() override { Time::Reset(); }
    Probe* AddProbe(Node* n, const std::string& tag) { return n->AddComponent<Probe>(&journal, tag); }
    // Returns the journal entries ending in the suffix, in their original order. Only("Update")
    // keeps "a.Update" and drops "a.Start"; an entry equal to the suffix itself is not taken.
    std::vector<std::string> Only(const std::string& suffix) const {
        std::vector<std::string> out;
        for (const auto& j : journal)
            if (j.size() > suffix.size() && j.compare(j.size() - suffix.size(), suffix.size(), suffix) == 0)
                out.push_back(j);
        return out;
    }
    Scene scene;
    std::vector<std::string> journal;
};

}  // namespace

TEST_F(SceneTest, UpdatesDepthFirstWithTheFirstSlotLeading) {
    Node* a = scene.CreateNode("A");
    AddProbe(a, "a1");
    AddProbe(a, "a2");
    AddProbe(a->CreateChild("B"), "b");
    Node* c = scene.CreateNode("C");
    Probe* launcher = AddProbe(c, "launcher");
    // The launcher sits on the last node, so it can lead the frame only because of this call.
    scene.SetFirst(launcher);

    scene.Update();
    // All starts come before the first update, and both groups follow the same order.
    std::vector<std::string> expected = {"launcher.Start", "a1.Start", "a2.Start", "b.Start",
                                         "launcher.Update", "a1.Update", "a2.Update", "b.Update"};
    // The journal also holds the Awake and OnEnable entries from building the tree. The last eight
    // are this frame's: four starts and four updates.
    std::vector<std::string> frame(journal.end() - 8, journal.end());
    EXPECT_EQ(frame, expected);

    // Moving C in front of A changes the order of the rest; Start does not run again.
    journal.clear();
    // With the first slot emptied, the launcher can lead only through C's new place among its
    // siblings.
    scene.SetFirst(nullptr);
    c->SetAsFirstSibling();
    scene.Update();
    EXPECT_EQ(journal, (std::vector<std::string>{"launcher.Update", "a1.Update", "a2.Update", "b.Update"}));
}

TEST_F(SceneTest, ChangesDuringUpdateReachTheTreeAtOnceAndTheWalkNextFrame) {
    Node* a = scene.CreateNode("A");
    Node* b = scene.CreateNode("B");
    Node* c = scene.CreateNode("C");
    AddProbe(b, "b");
    AddProbe(c, "c");
    // Holds the detached subtree beyond the walk. Detach hands over ownership, so dropping its
    // result would destroy C while the scene is still updating.
    std::unique_ptr<Node> removed;
    Node* seenDuringUpdate = nullptr;
    Probe* spawner = AddProbe(a, "a");
    scene.Update();  // everyone started

    bool once = false;
    spawner->onUpdate = [&] {
        // Makes the changes in the first call only; later frames return here and leave the tree
        // alone.
        if (std::exchange(once, true)) return;
        AddProbe(scene.CreateNode("New"), "new");
        seenDuringUpdate = scene.Find("New");
        removed = c->Detach();  // C comes after A in this frame's walk
        b->SetActive(false);
    };
    journal.clear();
    scene.Update();
    EXPECT_NE(seenDuringUpdate, nullptr);
    // B and C were both due after A in this walk, yet neither updates once it is inactive or
    // detached.
    EXPECT_EQ(Only("Update"), std::vector<std::string>{"a.Update"});
    // The added probe woke at once but waits for the next frame to start.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Update", "new.Awake", "new.OnEnable", "c.OnDisable",
                                                 "b.OnDisable"}));

    journal.clear();
    removed.reset();  // destroying the detached subtree is safe
    scene.Update();
    // The new probe starts ahead of a.Update although its node comes after A. Destroying C adds no
    // entry, as its OnDisable was already sent by Detach.
    EXPECT_EQ(journal, (std::vector<std::string>{"new.Start", "a.Update", "new.Update"}));
}

// Parts that take no frames are left out of the walk but keep their liveness calls; a
// component that starts later (shown, enabled, added) still starts before its first update.
TEST_F(SceneTest, DataOnlyPartsAreNotWalkedAndLateComponentsStillStart) {
    Node* a = scene.CreateNode("A");
    Node* hidden = scene.CreateNode("Hidden", a);
    hidden->SetActive(false);
    a->AddComponent<DataOnly>(&journal, "data");
    AddProbe(a, "a");
    Probe* late = AddProbe(hidden, "late");
    scene.Update();
    // "late" has no entries at all, because a component under an inactive node is not even woken.
    EXPECT_EQ(journal, (std::vector<std::string>{"data.Awake", "data.OnEnable", "a.Awake", "a.OnEnable", "a.Start",
                                                 "a.Update"}));
    // Only "a" counts: "data" takes no frames and "late" is still inactive.
    EXPECT_EQ(scene.OrderedComponentCount(), 1u);

    struct Step {
        const char* name;
        std::function<void()> change;
        std::vector<std::string> journal;
    };
    // The steps share one scene and build on each other, so their order matters. "late.Update" is
    // expected in the last step only because an earlier one showed its node. There "added" updates
    // before "late", since a node's own components come before those of its children, however late
    // they were added.
    const Step steps[] = {
        {"nothing new", [] {}, {"a.Update"}},
        {"data hidden and shown", [&] {
             // Hidden is inactive in its own right, so toggling its parent sends "late" nothing.
             // Showing "a" again does not repeat its Start.
             a->SetActive(false);
             a->SetActive(true);
         },
         {"data.OnDisable", "a.OnDisable", "data.OnEnable", "a.OnEnable", "a.Update"}},
        {"shown late", [&] { hidden->SetActive(true); }, {"late.Awake", "late.OnEnable", "late.Start", "a.Update", "late.Update"}},
        {"disabled and enabled again", [&] {
             late->SetEnabled(false);
             late->SetEnabled(true);
         },
         {"late.OnDisable", "late.OnEnable", "a.Update", "late.Update"}},
        {"added late", [&] { AddProbe(a, "added"); }, {"added.Awake", "added.OnEnable", "added.Start", "a.Update", "added.Update", "late.Update"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        journal.clear();
        step.change();
        scene.Update();
        EXPECT_EQ(journal, step.journal);
    }
}

// Unlike Detach, which takes effect in the middle of a walk, Clear is put off: "b" still gets its
// update, and only then is the root emptied and both probes disabled.
TEST_F(SceneTest, ClearDuringUpdateWaitsForTheWalkToEnd) {
    AddProbe(scene.CreateNode("A"), "a")->onUpdate = [&] { scene.Clear(); };
    AddProbe(scene.CreateNode("B"), "b");
    scene.Update();
    EXPECT_EQ(Only("Update"), (std::vector<std::string>{"a.Update", "b.Update"}));
    EXPECT_EQ(scene.Root().ChildCount(), 0u);
    EXPECT_EQ(Only("OnDisable").size(), 2u);
}

TEST_F(SceneTest, FindIsQuietAndGetNamesTheMissingPath) {
    Node* top = scene.CreateNode("Top");
    Node* deep = top->CreateChild("Mid")->CreateChild("Leaf");
    top->CreateChild("Mid");  // a second "Mid": lookups take the first

    struct Case {
        std::string path;
        // An empty path means the node itself. A trailing or doubled slash leaves an empty
        // segment, which matches no child and so gives null.
        Node* expected;
    } cases[] = {{"Mid/Leaf", deep}, {"", top}, {"Mid/", nullptr}, {"Mid//Leaf", nullptr}, {"Nope", nullptr}};
    for (const auto& c : cases) {
        // A fresh capture for each case, so a line logged by one lookup cannot be blamed on
        // another.
        LogCapture log;
        EXPECT_EQ(top->Find(c.path), c.expected) << c.path;
        EXPECT_TRUE(log.Lines().empty()) << c.path;
    }
    EXPECT_EQ(scene.Find("Top/Mid/Leaf"), deep);
    EXPECT_EQ(deep->Path(), "Top/Mid/Leaf");

    // Get returns null just as Find does, but also logs an error with the full path asked for and
    // where the search began.
    LogCapture log;
    EXPECT_EQ(top->Get("Mid/Missing"), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Node 'Top': no node at path 'Mid/Missing'"));
    EXPECT_EQ(scene.Get("Top/Nope"), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Scene: no node at path 'Top/Nope'"));
}

TEST_F(SceneTest, WorldMatrixFollowsParentsAndReparenting) {
    Node* p = scene.CreateNode("P");
    p->SetLocalPosition({10, 0, 0});
    p->SetLocalEulerAngles({0, 90, 0});
    p->SetLocalScale(glm::vec3(2));
    Node* child = p->CreateChild("Child");
    child->SetLocalPosition({1, 0, 0});
    // Scale, rotation, then translation: (1, 0, 0) doubles to (2, 0, 0), the yaw turns that to (0,
    // 0, -2), and the parent's position gives (10, 0, -2).
    ExpectNear(child->Position(), {10, 0, -2});  // +x turns to -z under a 90 degree yaw

    p->SetLocalPosition({0, 5, 0});  // the cached child matrix must notice
    ExpectNear(child->Position(), {0, 5, -2});

    Node* q = scene.CreateNode("Q");
    q->SetLocalPosition({0, 0, 3});
    // Passing true keeps the world placement and recomputes the local values. Q is unrotated at
    // (0, 0, 3), so the local position becomes (0, 5, -2) - (0, 0, 3) = (0, 5, -5), and the
    // doubled scale inherited from P is kept.
    child->SetParent(q, true);
    ExpectNear(child->Position(), {0, 5, -2});
    ExpectNear(child->LocalPosition(), {0, 5, -5});
    ExpectNear(child->LossyScale(), glm::vec3(2));

    child->SetParent(p, false);  // local values kept, world follows the new parent
    ExpectNear(child->LocalPosition(), {0, 5, -5});
    ExpectNear(child->Position(), p->TransformPoint({0, 5, -5}));
    ExpectNear(child->InverseTransformPoint(child->Position()), {0, 0, 0});

    // SetPosition takes world coordinates, so it has to undo P's yaw, scale and offset to find the
    // local position.
    child->SetPosition({1, 2, 3});
    ExpectNear(child->Position(), {1, 2, 3});
}

TEST_F(SceneTest, EulerAnglesRoundTripAndLookAtFacesTheTarget) {
    const glm::vec3 angles[] = {{0, 0, 0}, {30, 0, 0}, {0, 45, 0}, {0, 0, -35}, {20, 70, 10}, {-60, 170, 90}};
    for (const auto& a : angles) {
        Node n("n");
        n.SetLocalEulerAngles(a);
        Node m("m");
        m.SetLocalEulerAngles(n.LocalEulerAngles());
        // Compares rotations rather than angles, since different Euler triples can describe the
        // same turn. The absolute value is needed because a quaternion and its negation are the
        // same rotation.
        EXPECT_NEAR(std::fabs(glm::dot(n.LocalRotation(), m.LocalRotation())), 1.0f, 1e-5f) << a.x << a.y << a.z;
    }
    Node yaw("yaw");
    yaw.SetLocalEulerAngles({0, 90, 0});
    ExpectNear(yaw.Forward(), {1, 0, 0});

    Node* eye = scene.CreateNode("Eye");
    eye->SetLocalPosition({1, 2, 3});
    // The second target is straight above the eye, where the view direction is parallel to the up
    // axis and a cross product of the two vanishes.
    for (glm::vec3 target : {glm::vec3(4, 2, 3), glm::vec3(1, 10, 3), glm::vec3(-3, -1, 0)}) {
        eye->LookAt(target);
        ExpectNear(eye->Forward(), glm::normalize(target - eye->Position()));
    }
}

TEST_F(SceneTest, ActivationDrivesAwakeEnableAndDisable) {
    Node* parent = scene.CreateNode("Parent");
    Node* child = parent->CreateChild("Child");
    parent->SetActive(false);
    AddProbe(child, "p");
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_TRUE(journal.empty());  // nothing wakes under an inactive parent

    parent->SetActive(true);
    parent->SetActive(false);
    parent->SetActive(true);
    // Awake comes once, when the node first becomes active; later toggles send only the enable and
    // disable calls.
    EXPECT_EQ(journal, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.OnDisable", "p.OnEnable"}));

    journal.clear();
    auto* probe = child->GetComponent<Probe>();
    probe->SetEnabled(false);
    scene.Update();
    probe->SetEnabled(true);
    // Detaching takes the subtree out of the scene, which disables the probe although its own
    // flags are still on. AddNode takes ownership back and enables it again.
    std::unique_ptr<Node> held = parent->Detach();
    EXPECT_FALSE(probe->IsActiveAndEnabled());
    scene.AddNode(std::move(held));
    // There is no Start or Update entry, because the only scene update ran while the probe was
    // disabled.
    EXPECT_EQ(journal, (std::vector<std::string>{"p.OnDisable", "p.OnEnable", "p.OnDisable", "p.OnEnable"}));
}

TEST_F(SceneTest, FindsComponentsAnywhereHonouringActiveFlags) {
    Node* a = scene.CreateNode("A");
    Node* hidden = a->CreateChild("Hidden");
    Marker* inHidden = hidden->AddComponent<Marker>();
    hidden->SetActive(false);
    // By default the search skips components on inactive nodes; passing true includes them.
    EXPECT_EQ(scene.FindComponent<Marker>(), nullptr);
    EXPECT_EQ(scene.FindComponent<Marker>(true), inHidden);
    Marker* visible = scene.CreateNode("B")->AddComponent<Marker>();
    EXPECT_EQ(scene.FindComponent<Marker>(), visible);
    EXPECT_EQ(scene.FindComponents<Marker>(true).size(), 2u);
    // The search begins at the node itself, and here it finds the marker even though that node is
    // inactive.
    EXPECT_EQ(hidden->GetComponentInParent<Marker>(), inHidden);
    EXPECT_EQ(visible->node()->GetComponentInParent<Probe>(), nullptr);
}
