#pragma once
// Singleton base of the scene-component managers (launcher, game state, camera, ...).
//
// Instance(): the stored component; when there is none, the first active T in the current
// scene, else a new top-level node named after T (SingletonTypeName<T>()) with a T added.
// InitSingleton() runs once for the stored instance. No current scene: an error and nullptr.
// IsEnabled(): an instance is stored (never creates one).
// A T placed in a scene (e.g. by a template) becomes the instance when it wakes first.
// A second T that wakes while another is stored logs three errors, disables itself and
// deactivates its node (nodes are never destroyed during play). Destroying the stored
// component forgets it.
// T's Awake override must call KxSingletonComponent<T>::Awake() first.

#include <string>

#include "fmt/format.h"
#include "framework/KxSingleton.h"
#include "platform/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"

template <class T>
class KxSingletonComponent : public platform::Component {
public:
    static T* Instance() {
        if (_Instance) return _Instance;
        platform::Scene* scene = platform::Scene::Current();
        if (!scene) {
            platform::Log::Error(fmt::format("{0}.Instance: no scene is loaded", SingletonTypeName<T>()));
            return nullptr;
        }
        T* found = scene->FindComponent<T>();
        if (!found) {
            platform::Node* node = scene->CreateNode(SingletonTypeName<T>());
            found = node->AddComponent<T>();  // may already adopt itself in Awake
        }
        if (!_Instance) Store(found);
        _Instance->EnsureInit();
        return _Instance;
    }
    static bool IsEnabled() { return _Instance != nullptr; }

    ~KxSingletonComponent() override {
        // Compared as the base: the T part is already gone here.
        if (_StoredBase == this) Store(nullptr);
    }

protected:
    KxSingletonComponent() = default;

    void Awake() override {
        T* self = static_cast<T*>(this);
        if (!_Instance) {
            Store(self);
            EnsureInit();
            return;
        }
        if (_Instance == self) return;
        const std::string name = SingletonTypeName<T>();
        platform::Log::Error(fmt::format("{0} is a singleton, but a second one woke up.", name));
        platform::Log::Error(fmt::format("{0} instance kept: {1}", name, _Instance->node()->Path()));
        platform::Log::Error(fmt::format("{0} duplicate removed: {1}", name, node()->Path()));
        SetEnabled(false);
        node()->SetActive(false);
    }

    // Once, when this component becomes the stored instance.
    virtual void InitSingleton() {}

private:
    static void Store(T* instance) {
        _Instance = instance;
        _StoredBase = instance;
    }
    void EnsureInit() {
        if (mSingletonInited) return;
        mSingletonInited = true;
        InitSingleton();
    }

    bool mSingletonInited = false;
    static inline T* _Instance = nullptr;
    static inline KxSingletonComponent* _StoredBase = nullptr;
};
