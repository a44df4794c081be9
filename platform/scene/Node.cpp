/*
 * Implements the scene tree: nodes own their children and components, and each structural edit
 * pushes scene, active, tracking and world-dirty state down the moved subtree. Only after that
 * bookkeeping does RefreshActivation deliver Awake, OnEnable or OnDisable, because those callbacks
 * may read or edit the tree again. World transforms are computed when read, parents first, and
 * cached until something above or at the node changes. Change stamps travel the other way, up
 * through tracked ancestors. The hierarchy version and the change epoch are globals shared by all
 * trees.
 */
#include "platform/scene/Node.h"

#include "platform/Log.h"
#include "platform/scene/Scene.h"

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/euler_angles.hpp>

#include <algorithm>
#include <cassert>
#include <cmath>

namespace platform {

namespace {

// Counts attach, detach and reparent operations over all trees. Reordering siblings or switching a
// node on or off leaves it alone.
uint64_t sHierarchyVersion = 0;

// Brings every component's callbacks in line with its liveness. Components are collected
// first because the callbacks may change the tree they live in.
void SyncLiveness(const std::vector<Component*>& components);

// A node's own components come before those of its children, so callbacks run from parent to
// child.
void CollectComponents(const Node& node, std::vector<Component*>& out) {
    for (size_t i = 0; i < node.ComponentCount(); ++i) out.push_back(node.ComponentAt(i));
    for (const auto& child : node.Children()) CollectComponents(*child, out);
}

}  // namespace

// Component callbacks are protected; this is the one place outside Scene that calls them.
struct LivenessSync {
    static void Run(const std::vector<Component*>& components) {
        // Awake runs for the whole batch before the first OnEnable, so an OnEnable can rely on its
        // batch neighbours being awake. The enabled flag is not tested here: a disabled component
        // on an active node wakes too. The mark is set before the call so that a nested sync does
        // not wake it twice.
        for (Component* c : components) {
            if (!c->mAwoken && c->mNode->ActiveInHierarchy() && c->mNode->GetScene()) {
                c->mAwoken = true;
                c->Awake();
            }
        }
        for (Component* c : components) {
            // Liveness is evaluated afresh here, as an Awake above may have disabled a component
            // or its node.
            bool want = c->IsActiveAndEnabled();
            if (want && !c->mLive) {
                c->mLive = true;
                if (!c->mStarted && c->GetsFrames()) c->mNode->GetScene()->MarkStartPending();
                c->OnEnable();
            } else if (!want && c->mLive) {
                c->mLive = false;
                c->OnDisable();
            }
        }
    }
    static void Event(Component* c, std::string_view name) { c->OnAnimationEvent(name); }
};

namespace {
void SyncLiveness(const std::vector<Component*>& components) { LivenessSync::Run(components); }
}  // namespace

Node::Node(std::string name) : mName(std::move(name)) {}

Node::~Node() {
    // Cleared explicitly while the node's members still exist, because the component destructor
    // asks its node for the scene. Children go before the node's own components.
    mChildren.clear();
    mComponents.clear();
}

std::string Node::Path() const {
    std::vector<const Node*> chain;
    // Climbs to the top but leaves the scene root out, so a node A directly below the root with
    // child B gives "A/B" for B, and the root itself gives an empty string. Outside a scene the
    // topmost node's name is included.
    for (const Node* n = this; n && !n->IsSceneRoot(); n = n->mParent) chain.push_back(n);
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!out.empty()) out += '/';
        out += (*it)->mName;
    }
    return out;
}

bool Node::IsSceneRoot() const { return mScene && &mScene->Root() == this; }

Node* Node::Child(size_t index) const { return index < mChildren.size() ? mChildren[index].get() : nullptr; }

Node* Node::CreateChild(std::string name) { return AddChild(std::make_unique<Node>(std::move(name))); }

uint64_t Node::HierarchyVersion() { return sHierarchyVersion; }

Node* Node::AddChild(std::unique_ptr<Node> child) {
    assert(child && "AddChild: null node");
    assert(!child->mParent && "AddChild: the node already has a parent; use SetParent");
    assert(!IsChildOf(child.get()) && "AddChild: a node cannot be added below itself");
    Node* raw = child.get();
    ++sHierarchyVersion;
    raw->mParent = this;
    mChildren.push_back(std::move(child));
    // The cached world matrix was computed without this parent, so it must be dropped for the
    // whole subtree.
    raw->MarkWorldDirty();
    raw->SetSceneRecursive(mScene);
    raw->UpdateActiveFlags(mActiveInHierarchy);
    raw->UpdateTracking(mTracked);
    raw->NoteChange();
    MarkOrderDirty(raw->GetsFramesBelow());
    // Runs last, when parent, scene and active flags agree, since the callbacks can look at all of
    // them.
    if (mScene) raw->RefreshActivation();  // nothing is live outside a scene
    return raw;
}

std::unique_ptr<Node> Node::Detach() {
    assert(mParent && "Detach: the node has no parent");
    assert(!IsSceneRoot() && "Detach: the scene root cannot be detached");
    auto& siblings = mParent->mChildren;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
    // Ownership is taken out before the erase; erasing the slot while it still held the pointer
    // would destroy this node.
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    // Must come before SetSceneRecursive clears mScene, or the old scene would not hear that its
    // order changed.
    MarkOrderDirty(GetsFramesBelow());
    mParent->NoteChange();
    ++sHierarchyVersion;
    mParent = nullptr;
    MarkWorldDirty();
    SetSceneRecursive(nullptr);
    // A node without a parent depends on its own active flag alone.
    UpdateActiveFlags(true);
    UpdateTracking(false);
    // With the scene gone no component qualifies as live, so each one that was live gets OnDisable
    // here, when its node no longer has a scene.
    RefreshActivation();
    return self;
}

void Node::SetParent(Node* parent, bool keepWorld) {
    assert(mParent && "SetParent: a detached root is added with AddChild");
    if (!parent) {
        assert(mScene && "SetParent(null): the node is not in a scene");
        parent = &mScene->Root();
    }
    assert(!parent->IsChildOf(this) && "SetParent: a node cannot move below itself");
    // Staying under the same parent also keeps the sibling position; a real move appends the node
    // as the last child.
    if (parent == mParent) return;

    glm::vec3 worldPos{0.0f}, worldScale{1.0f};
    glm::quat worldRot{1.0f, 0.0f, 0.0f, 0.0f};
    // World values depend on the old parent chain, so they are read before the link is cut.
    if (keepWorld) {
        worldPos = Position();
        worldRot = Rotation();
        worldScale = LossyScale();
    }

    auto& siblings = mParent->mChildren;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    const bool walked = GetsFramesBelow();
    // Marked here for the scene being left and again below for the one entered, as mScene may
    // change in between.
    MarkOrderDirty(walked);
    mParent->NoteChange();
    ++sHierarchyVersion;
    mParent = parent;
    parent->mChildren.push_back(std::move(self));
    SetSceneRecursive(parent->mScene);
    UpdateTracking(parent->mTracked);
    MarkOrderDirty(walked);
    MarkWorldDirty();

    if (keepWorld) {
        // Solves for the local values that reproduce the saved world ones. With an unrotated
        // parent at x = 10 and scale 2, a world x of 14 becomes local 2 and a world scale of 3
        // becomes 1.5.
        mLocalPosition = parent->InverseTransformPoint(worldPos);
        mLocalRotation = glm::normalize(glm::inverse(parent->Rotation()) * worldRot);
        glm::vec3 ps = parent->LossyScale();
        // A parent axis scaled to almost zero cannot be divided out, so the world value is kept as
        // the local one.
        auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; };
        mLocalScale = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
        MarkWorldDirty();
    }
    NoteChange();
    UpdateActiveFlags(parent->mActiveInHierarchy);
    RefreshActivation();
}

int Node::SiblingIndex() const {
    if (!mParent) return 0;
    const auto& s = mParent->mChildren;
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Node::SetSiblingIndex(int index) {
    if (!mParent) return;
    auto& s = mParent->mChildren;
    int from = SiblingIndex();
    // The list holds at least this node, so the upper bound is never negative. Negative indices
    // mean first, too large ones last.
    int to = std::clamp(index, 0, static_cast<int>(s.size()) - 1);
    if (from == to) return;
    std::unique_ptr<Node> self = std::move(s[from]);
    s.erase(s.begin() + from);
    // The index counts positions after the removal: moving A to 2 in A B C D leaves B C D, and the
    // insert gives B C A D.
    s.insert(s.begin() + to, std::move(self));
    MarkOrderDirty(GetsFramesBelow());
    NoteChange();
}

void Node::SetAsLastSibling() {
    if (mParent) SetSiblingIndex(static_cast<int>(mParent->mChildren.size()) - 1);
}

// A node counts as a child of itself, which lets the asserts in AddChild and SetParent reject the
// node itself as well as its descendants. A null ancestor gives false.
bool Node::IsChildOf(const Node* ancestor) const {
    for (const Node* n = this; n; n = n->mParent)
        if (n == ancestor) return true;
    return false;
}

Node* Node::FindChild(std::string_view name) const {
    // Looks at direct children only; among equal names the first in sibling order wins.
    for (const auto& c : mChildren)
        if (c->mName == name) return c.get();
    return nullptr;
}

Node* Node::Find(std::string_view path) const {
    const Node* n = this;
    // An empty path names this node, unlike an empty segment inside a path, which fails below.
    if (path.empty()) return const_cast<Node*>(this);
    size_t start = 0;
    while (n) {
        size_t slash = path.find('/', start);
        std::string_view segment = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        // Rejects leading, trailing and doubled slashes. For "A/B" the first pass takes "A" and
        // moves start to 2, the second takes "B" and finds no slash, which ends the walk.
        if (segment.empty()) return nullptr;
        n = n->FindChild(segment);
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return const_cast<Node*>(n);
}

Node* Node::Get(std::string_view path) const {
    Node* n = Find(path);
    if (!n) Log::Error(fmt::format("Node '{}': no node at path '{}'", Path(), path));
    return n;
}

Node* Node::FindInDescendants(std::string_view name) const {
    // Depth first: a match deep below the first child is found before a second child of that name.
    // This node's own name is not tested.
    for (const auto& c : mChildren) {
        if (c->mName == name) return c.get();
        if (Node* deep = c->FindInDescendants(name)) return deep;
    }
    return nullptr;
}

void Node::SetActive(bool active) {
    if (mActiveSelf == active) return;
    mActiveSelf = active;
    // Flags are refreshed before RefreshActivation, which decides from them who is live. Below an
    // inactive parent they stay false, and no component's liveness changes.
    UpdateActiveFlags(mParent ? mParent->mActiveInHierarchy : true);
    MarkOrderDirty(GetsFramesBelow());
    NoteChange();
    RefreshActivation();
}

void Node::SetLayer(int layer) {
    assert(layer >= 0 && layer < 32 && "SetLayer: layers are 0..31");
    // Keeps the layer in range where asserts are compiled out.
    mLayer = std::clamp(layer, 0, 31);
}

// ---- Transform ----------------------------------------------------------------------

// Setting the value a node already has changes nothing, so caches stay valid.
void Node::SetLocalPosition(const glm::vec3& p) {
    if (p == mLocalPosition) return;
    mLocalPosition = p;
    MarkWorldDirty();
    NoteChange();
}

void Node::SetLocalRotation(const glm::quat& q) {
    if (q == mLocalRotation) return;
    mLocalRotation = q;
    MarkWorldDirty();
    NoteChange();
}

void Node::SetLocalScale(const glm::vec3& s) {
    if (s == mLocalScale) return;
    mLocalScale = s;
    MarkWorldDirty();
    NoteChange();
}

// Takes the angles apart in the same Y, X, Z order that EulerRotation multiplies them, then
// returns them as x, y, z. Angles set earlier may come back as a different triple for the same
// rotation.
glm::vec3 EulerAnglesOf(const glm::quat& q) {
    float y = 0, x = 0, z = 0;
    glm::extractEulerAngleYXZ(glm::mat4_cast(q), y, x, z);
    return glm::degrees(glm::vec3(x, y, z));
}

glm::quat EulerRotation(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    // The rightmost factor acts first: roll about Z, then X, then Y.
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 Node::LocalEulerAngles() const { return EulerAnglesOf(mLocalRotation); }
void Node::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(EulerRotation(degrees)); }

const glm::mat4& Node::WorldMatrix() const {
    if (mWorldDirty) RecomputeWorld();
    return mWorld;
}

void Node::RecomputeWorld() const {
    // Scale applies first, then rotation, then translation.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), mLocalPosition) * glm::mat4_cast(mLocalRotation) *
                      glm::scale(glm::mat4(1.0f), mLocalScale);
    // Asking the parent for its matrix also brings every dirty ancestor up to date, so a clean
    // node never sits below a dirty one. MarkWorldDirty relies on this when it stops early.
    mWorld = mParent ? mParent->WorldMatrix() * local : local;
    // Rotation is accumulated as its own quaternion, because a matrix that contains scale does not
    // yield it directly.
    mWorldRotation = mParent ? mParent->Rotation() * mLocalRotation : mLocalRotation;
    mWorldDirty = false;
}

void Node::MarkWorldDirty() {
    // A dirty node's descendants are always dirty too, so we can stop at one.
    if (mWorldDirty) return;
    mWorldDirty = true;
    for (auto& c : mChildren) c->MarkWorldDirty();
}

glm::vec3 Node::Position() const { return glm::vec3(WorldMatrix()[3]); }
glm::quat Node::Rotation() const {
    if (mWorldDirty) RecomputeWorld();
    return mWorldRotation;
}
glm::vec3 Node::EulerAngles() const { return EulerAnglesOf(Rotation()); }
// Multiplies scales axis by axis and ignores the rotations between them; walks to the top on every
// call.
glm::vec3 Node::LossyScale() const { return mParent ? mParent->LossyScale() * mLocalScale : mLocalScale; }

void Node::SetPosition(const glm::vec3& world) {
    SetLocalPosition(mParent ? mParent->InverseTransformPoint(world) : world);
}

void Node::SetRotation(const glm::quat& world) {
    // Cancels the parent's rotation from the left, matching the parent-times-local order in
    // RecomputeWorld; normalizing removes rounding drift.
    SetLocalRotation(mParent ? glm::normalize(glm::inverse(mParent->Rotation()) * world) : world);
}

void Node::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerRotation(degrees)); }

glm::vec3 Node::TransformPoint(const glm::vec3& local) const { return glm::vec3(WorldMatrix() * glm::vec4(local, 1.0f)); }

glm::vec3 Node::InverseTransformPoint(const glm::vec3& world) const {
    // Inverts the matrix on every call and needs a non-zero scale on each axis, here and in the
    // ancestors.
    return glm::vec3(glm::inverse(WorldMatrix()) * glm::vec4(world, 1.0f));
}

// Rotation only, so the length is kept and neither scale nor position has an effect.
glm::vec3 Node::TransformDirection(const glm::vec3& local) const { return Rotation() * local; }
glm::vec3 Node::Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Node::Right() const { return Rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Node::Up() const { return Rotation() * glm::vec3(0, 1, 0); }

void Node::LookAt(const glm::vec3& target, const glm::vec3& up) {
    glm::vec3 dir = target - Position();
    float len = glm::length(dir);
    // A target at the node's own position gives no direction, so the rotation stays as it is.
    if (len < 1e-6f) return;
    dir /= len;
    glm::vec3 u = glm::length(up) > 1e-6f ? glm::normalize(up) : glm::vec3(0, 1, 0);
    // An up vector nearly parallel to the view direction leaves roll undefined, so another axis
    // replaces it. Looking straight up, dir.z is 0 and Z is chosen; looking along Z, X is chosen.
    if (std::fabs(glm::dot(dir, u)) > 0.9999f) u = std::fabs(dir.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
    // The left-handed variant maps local +Z onto dir, which agrees with Forward().
    SetRotation(glm::quatLookAtLH(dir, u));
}

// ---- Components ---------------------------------------------------------------------

Component* Node::AddComponent(std::unique_ptr<Component> component) {
    assert(component && "AddComponent: null component");
    assert(!component->mNode && "AddComponent: the component already has a node");
    Component* raw = component.get();
    raw->mNode = this;
    // The first layout part stays the cached one; later ones do not replace it.
    if (!mLayoutPart && raw->IsLayoutPart()) mLayoutPart = raw;
    mComponents.push_back(std::move(component));
    MarkOrderDirty(raw->GetsFrames());
    NoteChange();
    // On an active node in a scene, Awake and, if enabled, OnEnable run before this function
    // returns.
    SyncLiveness({raw});
    return raw;
}

Component* Node::ComponentAt(size_t index) const {
    return index < mComponents.size() ? mComponents[index].get() : nullptr;
}

void Node::SendAnimationEvent(std::string_view name) {
    std::vector<Component*> targets;
    // Works on a copy because a handler may add components and so reallocate mComponents. Liveness
    // is tested just before each delivery, so a component disabled by an earlier handler is
    // skipped.
    for (auto& c : mComponents) targets.push_back(c.get());
    for (Component* c : targets)
        if (c->mLive) LivenessSync::Event(c, name);
}

// ---- Internals ----------------------------------------------------------------------

void Node::SetSceneRecursive(Scene* scene) {
    // Components leave the old scene's lists while mScene still points to it.
    if (mScene && mScene != scene)
        for (auto& c : mComponents) mScene->Unlist(*c);
    mScene = scene;
    for (auto& c : mChildren) c->SetSceneRecursive(scene);
}

void Node::UpdateActiveFlags(bool parentActive) {
    mActiveInHierarchy = parentActive && mActiveSelf;
    for (auto& c : mChildren) c->UpdateActiveFlags(mActiveInHierarchy);
}

void Node::RefreshActivation() {
    std::vector<Component*> all;
    CollectComponents(*this, all);
    if (!all.empty()) SyncLiveness(all);
}

void Node::MarkOrderDirty(bool walked) {
    if (mScene) mScene->MarkOrderDirty(walked);
}

// Stops at the first component the scene walks each frame; a subtree of data-only parts gives
// false after a full search.
bool Node::GetsFramesBelow() const {
    for (const auto& c : mComponents)
        if (c->GetsFrames()) return true;
    for (const auto& child : mChildren)
        if (child->GetsFramesBelow()) return true;
    return false;
}

// ---- Change tracking ------------------------------------------------------------------

namespace {
uint64_t sChangeEpoch = 1;
// Tells BeginChangeEpoch whether the current epoch number has been used.
bool sStampedThisEpoch = false;
}  // namespace

uint64_t Node::BeginChangeEpoch() {
    // Advances only if something was stamped, so quiet passes get the same number: after a stamp
    // in epoch 1 the call returns 2, and the next call without a stamp returns 2 again.
    if (sStampedThisEpoch) {
        ++sChangeEpoch;
        sStampedThisEpoch = false;
    }
    return sChangeEpoch;
}

void Node::StampChange() {
    // An ancestor already stamped in this epoch has its own ancestors stamped too, so the
    // walk stops there; the changed node itself always passes its stamp on (it may have
    // been stamped before it was attached where it is now).
    sStampedThisEpoch = true;
    // With C and D under B under a track root A, a change to C stamps C, B and A; a later one to D
    // in that epoch stamps D and stops at B. The walk goes no higher than the nearest track root.
    for (Node* n = this;;) {
        n->mChangeStamp = sChangeEpoch;
        Node* up = n->mParent;
        if (n->mTrackRoot || !up || !up->mTracked || up->mChangeStamp == sChangeEpoch) return;
        n = up;
    }
}

void Node::TrackChanges() {
    if (mTrackRoot) return;
    // Set before UpdateTracking, which reads it.
    mTrackRoot = true;
    UpdateTracking(mParent && mParent->mTracked);
    // A new root counts as changed in the current epoch.
    StampChange();
}

void Node::UpdateTracking(bool parentTracked) {
    // Below a node the flags always follow its own, so an unchanged flag ends the walk.
    const bool tracked = parentTracked || mTrackRoot;
    if (tracked == mTracked) return;
    mTracked = tracked;
    for (auto& c : mChildren) c->UpdateTracking(tracked);
}

}  // namespace platform
