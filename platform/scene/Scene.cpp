/*
 * Flattens the node tree into a list of the components that get frames and runs updates and
 * broadcasts over it. Tree changes only mark the list dirty; the next outermost walk rebuilds it.
 * A walk in progress keeps its list and can only lose entries, which Unlist turns to null. Each
 * listed component remembers its slot, so Unlist needs no search.
 */
#include "platform/scene/Scene.h"

#include "platform/Log.h"

#include <fmt/format.h>

#include <cassert>

namespace platform {

namespace {
Scene* sCurrent = nullptr;
}

Scene::Scene() : mRoot(std::make_unique<Node>("<scene>")) {
    mRoot->mScene = this;
    if (!sCurrent) sCurrent = this;
}

Scene::~Scene() {
    if (sCurrent == this) sCurrent = nullptr;
    // Members are destroyed in reverse order of declaration, so without the explicit reset below
    // the nodes would go last, after mOrder.
    mFirst = nullptr;
    mOrder.clear();
    // Destroying the scene gives no callbacks; Clear() first for OnDisable.
    mRoot.reset();
}

Scene* Scene::Current() { return sCurrent; }
void Scene::SetCurrent(Scene* scene) { sCurrent = scene; }

Node* Scene::CreateNode(std::string name, Node* parent) {
    return (parent ? parent : mRoot.get())->CreateChild(std::move(name));
}

Node* Scene::AddNode(std::unique_ptr<Node> node, Node* parent) {
    return (parent ? parent : mRoot.get())->AddChild(std::move(node));
}

// An empty path yields null without asking the root, so Get logs it as an error.
Node* Scene::Find(std::string_view path) const { return path.empty() ? nullptr : mRoot->Find(path); }

Node* Scene::Get(std::string_view path) const {
    Node* n = Find(path);
    if (!n) Log::Error(fmt::format("Scene: no node at path '{}'", path));
    return n;
}

void Scene::SetFirst(Component* component) {
    mFirst = component;
    mOrderDirty = true;
}

void Scene::Collect(Node& node) {
    if (!node.ActiveInHierarchy()) return;
    for (auto& c : node.mComponents) {
        // RebuildOrder has already placed mFirst; listing it again would visit it twice and
        // overwrite its slot. With A, F, B on a node and F first, the slots are F 0, A 1, B 2.
        if (c.get() == mFirst || !c->GetsFrames()) continue;
        c->mOrderSlot = static_cast<int>(mOrder.size());
        mOrder.push_back(c.get());
    }
    for (auto& child : node.mChildren) Collect(*child);
}

void Scene::RebuildOrder() {
    // Components that drop out of the new list must not keep an index into the old one.
    for (Component* c : mOrder)
        if (c) c->mOrderSlot = -1;
    mOrder.clear();
    if (mFirst && mFirst->node()->GetScene() == this && mFirst->node()->ActiveInHierarchy()) {
        mFirst->mOrderSlot = 0;
        mOrder.push_back(mFirst);
    }
    Collect(*mRoot);
    mOrderDirty = false;
}

void Scene::Unlist(Component& component) {
    if (&component == mFirst) {
        // The component loses the first place until SetFirst names it again.
        mFirst = nullptr;
        mOrderDirty = true;
    }
    int slot = component.mOrderSlot;
    // The entry is nulled, not erased, so the other slots and the index of a running Walk stay
    // valid. The identity test keeps an outdated slot from dropping another component.
    if (slot >= 0 && slot < static_cast<int>(mOrder.size()) && mOrder[slot] == &component) mOrder[slot] = nullptr;
    component.mOrderSlot = -1;
    if (component.GetsFrames()) mOrderDirty = true;
    ++mStructureVersion;
}

template <class F> void Scene::Walk(F&& visit) {
    // A nested walk reuses the outer walk's list, since a rebuild would shift entries under the
    // outer index.
    if (mOrderDirty && !IsWalking()) RebuildOrder();
    ++mWalkDepth;
    // Index loop: the list keeps its size during the walk; entries may turn null.
    for (size_t i = 0; i < mOrder.size(); ++i) {
        Component* c = mOrder[i];
        if (c && c->mLive) visit(*c);
    }
    --mWalkDepth;
    if (!IsWalking()) ApplyPending();
}

void Scene::Update() {
    assert(!IsWalking() && "Scene::Update: called from inside a scene walk");
    // The Start pass runs only when a component became live that has not started yet.
    if (mStartPending || mOrderDirty) {
        // Cleared before the pass, so a request made by a Start callback survives to the next
        // frame.
        mStartPending = false;
        Walk([](Component& c) {
            if (c.mStarted) return;
            c.mStarted = true;
            c.Start();
        });
    }
    Walk([](Component& c) {
        // This second walk rebuilds the list if a Start callback changed the tree, so it can meet
        // components that have not started; they wait for a later Start pass.
        if (c.mStarted) c.Update();
    });
}

void Scene::BroadcastFocus(bool focused) {
    Walk([focused](Component& c) { c.OnApplicationFocus(focused); });
}

void Scene::BroadcastQuit() {
    Walk([](Component& c) { c.OnApplicationQuit(); });
}

void Scene::ApplyPending() {
    if (mClearPending) {
        // Reset first: a walk begun by a callback during Clear also ends here and would otherwise
        // clear again.
        mClearPending = false;
        Clear();
    }
}

void Scene::Clear() {
    if (IsWalking()) {
        mClearPending = true;
        return;
    }
    mFirst = nullptr;
    // Looks at the children afresh each round, so a top-level node added by a callback during
    // Detach is removed too.
    while (!mRoot->mChildren.empty()) {
        std::unique_ptr<Node> top = mRoot->mChildren.back()->Detach();
        top.reset();
    }
    for (Component* c : mOrder)
        if (c) c->mOrderSlot = -1;
    mOrder.clear();
    mOrderDirty = true;
}

size_t Scene::OrderedComponentCount() {
    if (mOrderDirty && !IsWalking()) RebuildOrder();
    size_t n = 0;
    for (Component* c : mOrder)
        if (c) ++n;
    return n;
}

}  // namespace platform
