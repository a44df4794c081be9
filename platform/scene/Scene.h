#pragma once
// The scene: a root node whose children are the top-level nodes, and the per-frame walk
// that starts and updates components.
//
// Update order (deterministic): the "first" component (the launcher) if one is set, then
// every other component depth-first in child order, a node's components (in add order)
// before its children. Each frame runs a Start pass (components live for the first time)
// and then an Update pass, both in that order.
//
// Changes during a walk (an update, a broadcast): the tree changes at once, but the walk
// runs over an order list taken at the start of the frame. The list catches up at the next
// frame's safe point: a component added or activated during the walk gets Start/Update from
// the next frame; one that was disabled, deactivated or detached is skipped from that moment.
// Nodes are not destroyed during play (the pool reuses them); Clear() during a walk is
// applied when the walk ends.

#include "platform/scene/Node.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene the game runs (singleton components look here). A new scene becomes
    // current when none is; the app sets it explicitly; a destroyed scene stops being it.
    static Scene* Current();
    static void SetCurrent(Scene* scene);

    // The invisible root; top-level nodes are its children.
    Node& Root() { return *mRoot; }
    const Node& Root() const { return *mRoot; }
    // Creates a node under `parent` (null: top level). Live at once if the parent is.
    Node* CreateNode(std::string name, Node* parent = nullptr);
    // Attaches a detached tree (for example a built template) under `parent` (null: top level).
    Node* AddNode(std::unique_ptr<Node> node, Node* parent = nullptr);

    // Paths start at a top-level node ("GameLaunch/UIRoot"). Find is quiet, Get logs.
    Node* Find(std::string_view path) const;
    Node* Get(std::string_view path) const;

    // First component of type T in update order (active nodes only unless includeInactive).
    template <class T> [[nodiscard]] T* FindComponent(bool includeInactive = false) const {
        for (const auto& top : mRoot->Children())
            if (T* t = top->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> FindComponents(bool includeInactive = false) const {
        std::vector<T*> out;
        FindComponents(out, includeInactive);
        return out;
    }
    // The same into `out` (cleared first), keeping its storage.
    template <class T> void FindComponents(std::vector<T*>& out, bool includeInactive = false) const {
        out.clear();
        for (const auto& top : mRoot->Children()) top->GetComponentsInChildren<T>(out, includeInactive);
    }

    // Gives one component the first slot of every pass (the launcher). Null clears it.
    void SetFirst(Component* component);
    Component* First() const { return mFirst; }

    // One frame of component work: the Start pass, then the Update pass.
    void Update();
    // Broadcasts to live components in update order.
    void BroadcastFocus(bool focused);
    void BroadcastQuit();

    // Destroys every node. Not for use during play except on shutdown or scene reload.
    void Clear();

    bool IsWalking() const { return mWalkDepth > 0; }
    // Advances on every change of the tree's shape or of what is live: nodes added, moved,
    // reordered, activated or deactivated, components added, enabled or disabled.
    uint64_t StructureVersion() const { return mStructureVersion; }
    // Number of components in the current order list (rebuilt lazily).
    size_t OrderedComponentCount();

private:
    friend class Node;
    friend class Component;
    friend struct LivenessSync;

    // A change of the tree's shape or of what is live; `walked` when it may change the
    // walk's order list (components that get frames are involved).
    void MarkOrderDirty(bool walked = true) {
        mOrderDirty = mOrderDirty || walked;
        ++mStructureVersion;
    }
    void MarkStartPending() { mStartPending = true; }
    void RebuildOrder();
    void Collect(Node& node);
    void Unlist(Component& component);  // drops it from the walk in progress
    void ApplyPending();
    template <class F> void Walk(F&& visit);

    std::unique_ptr<Node> mRoot;
    std::vector<Component*> mOrder;
    Component* mFirst = nullptr;
    bool mOrderDirty = true;
    bool mStartPending = true;
    uint64_t mStructureVersion = 0;
    int mWalkDepth = 0;
    bool mClearPending = false;
};

}  // namespace platform
