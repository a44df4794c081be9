#pragma once
// Singleton bases of the game's managers.
//
// KxSingleton<T>      plain object, created on first Instance() (WindowMgr, ObjectPool, ...).
// LogicSingleton<T>   logic manager that exists only after an explicit Create() (CoinMgr, ...).
// KxSingletonComponent<T> (framework/KxSingletonComponent.h) is the scene-component kind.
//
// T names itself for log lines with `static constexpr const char* kTypeName = "CoinMgr";`.
// Without it the compiler's type name is used (readable on GCC/Clang, but declare it).
// A T with a private constructor befriends its base: `friend class LogicSingleton<CoinMgr>;`.

#include <memory>
#include <string>
#include <typeinfo>

#include "fmt/format.h"
#include "framework/ManagerSession.h"
#include "platform/GlobalReset.h"
#include "platform/Log.h"

namespace kx_detail {
std::string DemangledName(const std::type_info& info);
// Drops every subscription the object holds on the event buses (EventManager, Send), so a
// destroyed manager is never called again.
void ForgetListenersOf(const void* object);
}

// The name a singleton type is known by in log lines and scene-object names.
template <class T>
std::string SingletonTypeName() {
    if constexpr (requires { T::kTypeName; }) {
        return std::string(T::kTypeName);
    } else {
        return kx_detail::DemangledName(typeid(T));
    }
}

class IKxSingleton {
public:
    virtual ~IKxSingleton() = default;
};

// Instance() creates T with its parameterless constructor on first access.
// DestroyInstance() removes its bus subscriptions and deletes it; a later Instance() makes a
// fresh one. References taken earlier dangle, so only tests and shutdown should call it.
template <class T>
class KxSingleton : public IKxSingleton {
public:
    static T& Instance() {
        if (!_instance) {
            _instance.reset(new T());
            platform::GlobalReset::Register(platform::ResetPhase::Managers, &_instance, [] { DestroyInstance(); });
        }
        return *_instance;
    }
    static bool HasInstance() { return _instance != nullptr; }
    static void DestroyInstance() {
        if (!_instance) return;
        kx_detail::ForgetListenersOf(_instance.get());
        _instance.reset();
    }

protected:
    KxSingleton() = default;
    static inline std::unique_ptr<T> _instance;
};

class ILogicSingleton {
public:
    virtual ~ILogicSingleton() = default;
    virtual void Init() {}
};

// Create() constructs T, stores it, then calls Init() (so Init may already use Instance()).
// The open ManagerSession owns the new manager (framework/ManagerSession.h); without one the
// class keeps it until DestroyInstance() or a global reset. Instance() is a forward to that
// manager: before Create() it logs "<Name> has not InitInstance!" and returns nullptr;
// callers test the manager's IsEnabled flag first. Create() on an existing manager replaces
// it. DestroyInstance() deletes it (tests, shutdown). Both drop the old manager's
// subscriptions on the event buses first; other references to it (subjects, config-key
// listeners) dangle.
template <class T>
class LogicSingleton : public ILogicSingleton {
public:
    static T* Create() {
        DestroyInstance();
        T* made = new T();
        _instance = made;
        if (ManagerSession* session = ManagerSession::Current()) {
            _owner = session;
            session->Adopt(made, &Forget);
        } else {
            _owned.reset(made);
            platform::GlobalReset::Register(platform::ResetPhase::Managers, &_instance, [] {
                DestroyInstance();
                ClearEnabled();
            });
        }
        made->Init();
        return made;
    }
    static T* Instance() {
        if (!_instance) {
            platform::Log::Error(fmt::format("{0} has not InitInstance!", SingletonTypeName<T>()));
            return nullptr;
        }
        return _instance;
    }
    // True once Create() ran; never logs, never creates.
    static bool HasInstance() { return _instance != nullptr; }
    static void DestroyInstance() {
        if (!_instance) return;
        if (_owner && _owner->Destroy(_instance)) return;
        Forget(false);
        _owned.reset();
    }

protected:
    LogicSingleton() = default;
    static inline T* _instance = nullptr;

private:
    // The manager is about to be deleted: nothing reaches it any more.
    static void Forget(bool closing) {
        kx_detail::ForgetListenersOf(_instance);
        _instance = nullptr;
        _owner = nullptr;
        if (closing) ClearEnabled();
    }
    static void ClearEnabled() {
        if constexpr (requires { T::IsEnabled = false; }) T::IsEnabled = false;
    }
    static inline std::unique_ptr<T> _owned;
    static inline ManagerSession* _owner = nullptr;
};
