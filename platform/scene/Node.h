#pragma once
// A scene node: name, parent, ordered children, local transform, active flag, layer and the
// components it owns. Parents own their children (unique_ptr); a scene owns its root node,
// whose children are the scene's top-level nodes.
//
// Structural changes (add, detach, re-parent, activate) apply to the tree at once, so
// lookups, parents and world matrices are always current. A scene walk in progress keeps
// its own order list and is never disturbed by them; see Scene.h.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class Component;
class Scene;

class Node {
public:
    explicit Node(std::string name = "Node");
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // ---- Identity -------------------------------------------------------------------
    const std::string& Name() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }
    // Slash path from the top-level node down to this one ("GameLaunch/Factory/Floors").
    // The scene's root node is not part of paths.
    std::string Path() const;
    // The scene this node is in, or null while detached (a template being built, a subtree
    // taken out with Detach).
    Scene* GetScene() const { return mScene; }
    bool IsSceneRoot() const;

    // ---- Hierarchy --------------------------------------------------------------------
    // Parent() of a top-level node is the scene's root node; null only for detached roots
    // and the scene root itself.
    Node* Parent() const { return mParent; }
    size_t ChildCount() const { return mChildren.size(); }
    Node* Child(size_t index) const;  // null when out of range
    const std::vector<std::unique_ptr<Node>>& Children() const { return mChildren; }

    // Creating and moving nodes. AddChild takes ownership and appends; Detach hands the
    // subtree back to the caller (its components get OnDisable if they were live).
    // SetParent moves an attached node under `parent` (null: the scene's root); with
    // keepWorld the world pose is kept, otherwise the local values are. Moving a node
    // under itself or a descendant is a programming error.
    Node* CreateChild(std::string name);
    Node* AddChild(std::unique_ptr<Node> child);
    std::unique_ptr<Node> Detach();
    void SetParent(Node* parent, bool keepWorld);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);  // clamped to the valid range
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Node* ancestor) const;  // true for the node itself too
    // Advances whenever any node anywhere gets a new parent (added, detached or moved), so
    // a value computed from a node's ancestors can tell it may be stale.
    static uint64_t HierarchyVersion();

    // Lookups come in pairs: Find* returns null quietly, Get logs an error naming the path.
    // Paths are relative to this node, segments separated by '/', each an exact child name
    // (first match in child order). Inactive nodes are found too.
    [[nodiscard]] Node* FindChild(std::string_view name) const;
    Node* Find(std::string_view path) const;
    Node* Get(std::string_view path) const;
    // Depth-first search of all descendants by name (not this node).
    [[nodiscard]] Node* FindInDescendants(std::string_view name) const;

    // ---- Activation and layer ----------------------------------------------------------
    bool ActiveSelf() const { return mActiveSelf; }
    bool ActiveInHierarchy() const { return mActiveInHierarchy; }
    // Components below that become live get Awake (first time) and OnEnable; those that
    // stop being live get OnDisable. Callbacks run before SetActive returns.
    void SetActive(bool active);
    int Layer() const { return mLayer; }  // 0..31, for ray-cast masks
    void SetLayer(int layer);

    // ---- Transform ----------------------------------------------------------------------
    // Euler angles are degrees, applied z, then x, then y (rotation = Ry * Rx * Rz).
    // +z is forward, +y up, +x right.
    const glm::vec3& LocalPosition() const { return mLocalPosition; }
    const glm::quat& LocalRotation() const { return mLocalRotation; }
    const glm::vec3& LocalScale() const { return mLocalScale; }
    void SetLocalPosition(const glm::vec3& p);
    void SetLocalRotation(const glm::quat& q);
    void SetLocalScale(const glm::vec3& s);
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    // World values come from the cached world matrix and rotation (recomputed only when dirty).
    const glm::mat4& WorldMatrix() const;
    glm::vec3 Position() const;
    glm::quat Rotation() const;
    glm::vec3 EulerAngles() const;
    glm::vec3 LossyScale() const;
    void SetPosition(const glm::vec3& world);
    void SetRotation(const glm::quat& world);
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;  // rotation only
    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;
    // Turns the node so Forward() points at `target` (world); nothing when they coincide.
    void LookAt(const glm::vec3& target, const glm::vec3& up = glm::vec3(0, 1, 0));

    // ---- Components ---------------------------------------------------------------------
    // AddComponent: the node owns it; components keep their add order. On a node that is
    // live in a scene, Awake and OnEnable run before AddComponent returns.
    template <class T, class... Args> T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        AddComponent(std::unique_ptr<Component>(std::move(owned)));
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> component);
    size_t ComponentCount() const { return mComponents.size(); }
    Component* ComponentAt(size_t index) const;
    // The first component that is a layout part (Component::IsLayoutPart), or null.
    Component* LayoutPart() const { return mLayoutPart; }

    // First component of type T (or derived) on this node, in add order.
    template <class T> T* GetComponent() const {
        for (const auto& c : mComponents)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : mComponents)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // This node first, then descendants depth-first in child order. Inactive nodes are
    // skipped (with their subtrees) unless includeInactive.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !mActiveInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : mChildren)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !mActiveInHierarchy) return;
        for (const auto& c : mComponents)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (const auto& child : mChildren) child->GetComponentsInChildren<T>(out, includeInactive);
    }
    // This node, then its ancestors up to the top.
    template <class T> T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->mParent)
            if (T* t = n->GetComponent<T>()) return t;
        return nullptr;
    }

    // Delivers a clip event to every live component of this node.
    void SendAnimationEvent(std::string_view name);

    // ---- Change tracking ------------------------------------------------------------------
    // For caches kept over a subtree (the interface layout keeps one per canvas). Below a
    // node given TrackChanges, a change of a node's transform, activation, children or
    // components (and of the components' own settings that call NoteChange) stamps it and
    // its ancestors up to that root with the current change epoch. A cache takes
    // BeginChangeEpoch() when it reads the subtree and is stale once the root's
    // ChangeStamp() reaches that value. Nodes outside tracked subtrees (the 3D world) pay
    // one test per change. Stamps never decrease; epochs advance only after a change.
    void TrackChanges();
    bool IsTracked() const { return mTracked; }
    uint64_t ChangeStamp() const { return mChangeStamp; }
    void NoteChange() {
        if (mTracked) StampChange();
    }
    static uint64_t BeginChangeEpoch();

private:
    friend class Scene;

    void MarkWorldDirty();
    void RecomputeWorld() const;
    void SetSceneRecursive(Scene* scene);
    // Refreshes mActiveInHierarchy below and fires the callbacks of components whose
    // liveness changed.
    void RefreshActivation();
    void UpdateActiveFlags(bool parentActive);
    void MarkOrderDirty(bool walked = true);
    bool GetsFramesBelow() const;  // some component here or below gets frames (Component::GetsFrames)
    void StampChange();
    void UpdateTracking(bool parentTracked);

    std::string mName;
    Node* mParent = nullptr;
    Scene* mScene = nullptr;
    std::vector<std::unique_ptr<Node>> mChildren;
    std::vector<std::unique_ptr<Component>> mComponents;
    Component* mLayoutPart = nullptr;

    glm::vec3 mLocalPosition{0.0f};
    glm::quat mLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 mLocalScale{1.0f};
    mutable glm::mat4 mWorld{1.0f};
    mutable glm::quat mWorldRotation{1.0f, 0.0f, 0.0f, 0.0f};  // kept with mWorld
    mutable bool mWorldDirty = true;

    bool mActiveSelf = true;
    bool mActiveInHierarchy = true;
    int mLayer = 0;

    bool mTrackRoot = false;  // TrackChanges was called here
    bool mTracked = false;    // this node or an ancestor is a track root
    uint64_t mChangeStamp = 0;
};

// The Euler convention of Node (degrees, rotation = Ry * Rx * Rz) as free functions.
glm::quat EulerRotation(const glm::vec3& degrees);
glm::vec3 EulerAnglesOf(const glm::quat& rotation);

}  // namespace platform

// Node and Component are used together; either header gives both.
#include "platform/scene/Component.h"
