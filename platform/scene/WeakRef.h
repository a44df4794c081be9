#pragma once
// A handle to a component that reads null once the component is destroyed, for objects that
// outlive the scene objects they point at (a button wrapper and its view, a selection).
// A pooled object that is recycled stays alive: compare ids (a floor's id, say) where a
// recycled object must not count as the same one.

#include <memory>

#include "platform/scene/Component.h"

namespace platform {

template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* component) { Reset(component); }  // NOLINT: implicit on purpose, like a pointer

    void Reset(T* component = nullptr) {
        mPtr = component;
        mToken = component ? static_cast<const Component*>(component)->LifeToken() : std::weak_ptr<const bool>();
    }
    T* Get() const { return mToken.expired() ? nullptr : mPtr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* mPtr = nullptr;
    std::weak_ptr<const bool> mToken;
};

}  // namespace platform
