#pragma once
// Base of every scene component: engine built-ins (MeshRenderer, Animation, ...) and game
// classes (Factory, Floor, Hero, windows). A component is owned by exactly one Node and is
// created only through Node::AddComponent (or a template), never on its own.

#include <memory>
#include <string_view>
#include <utility>

namespace platform {

class Node;
class Scene;

class Component {
public:
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // The owning node; never null once the component exists.
    Node* node() const { return mNode; }

    // Enabled flag of this component alone. A component is live (gets Start/Update and has
    // had OnEnable) when it is enabled, its node is active in the hierarchy and the node
    // belongs to a scene.
    bool Enabled() const { return mEnabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Shortcuts to the same lookups on node(); see Node.h for their contracts.
    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    template <class T, class... Args> T* AddComponent(Args&&... args);

    // Expires when the component is destroyed (see WeakRef.h).
    std::weak_ptr<const bool> LifeToken() const {
        if (!mLife) mLife = std::make_shared<const bool>(true);
        return mLife;
    }

    // Whether the scene walks this component each frame (Start, Update, focus and quit).
    // The engine's data-only parts (meshes, colliders, rects, graphics, canvases) answer
    // false: the walk leaves them out, and showing, hiding or moving a subtree made only of
    // them does not rebuild it. Fixed for the component's life.
    virtual bool GetsFrames() const { return true; }
    // True only for the interface's RectTransform: the node keeps the first such part at
    // hand (Node::LayoutPart), as the layout reads it for every node every pass.
    virtual bool IsLayoutPart() const { return false; }

protected:
    Component() = default;

    // Lifecycle, called by the scene only (in tree order, see Scene.h):
    // - Awake: once, the first time the component is live-capable (node active in a scene),
    //   before its first OnEnable; template references are already resolved by then.
    // - OnEnable / OnDisable: each time it becomes live / stops being live.
    // - Start: once, on the first frame it is live, before its first Update.
    // - Update: every frame while live.
    // - OnApplicationFocus / OnApplicationQuit: broadcast to live components by the app.
    // - OnAnimationEvent: a clip event reached while an Animation/Animator on this node plays.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnAnimationEvent(std::string_view /*name*/) {}

private:
    friend class Node;
    friend class Scene;
    friend struct LivenessSync;

    Node* mNode = nullptr;
    bool mEnabled = true;
    bool mAwoken = false;
    bool mLive = false;      // OnEnable delivered, OnDisable not yet
    bool mStarted = false;
    int mOrderSlot = -1;     // index in the scene's update order, -1 when not listed
    mutable std::shared_ptr<const bool> mLife;
};

}  // namespace platform

#include "platform/scene/Node.h"

namespace platform {

template <class T> T* Component::GetComponent() const { return mNode->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return mNode->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return mNode->GetComponentInParent<T>(); }
template <class T, class... Args> T* Component::AddComponent(Args&&... args) {
    return mNode->AddComponent<T>(std::forward<Args>(args)...);
}

}  // namespace platform
