#pragma once
// The small message bus keyed by an enumeration; callbacks take an array of untyped
// arguments. Synchronous, main thread only.
//
//   Send::RegisterMsg(SendType::FactoryChange, this, &MainWindow::OnFactoryChange);
//   Send::SendMsg(SendType::FactoryChange);                 // empty argument array
//   void MainWindow::OnFactoryChange(const SendArgs& _objs) {...}

#include <algorithm>
#include <any>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "framework/CallbackKey.h"
#include "framework/KxSingleton.h"
#include "platform/Subscription.h"

enum class SendType : int {
    FactoryChange = 3,  // the current factory changed; no arguments
};

using SendArgs = std::vector<std::any>;
using BroadcastCallBack = std::function<void(const SendArgs&)>;

// Callbacks are identified by object and method (or free function): registering the same
// one twice for a key is a no-op and unregistering names it the same way. A send works on a
// copy of the key's list, so changes made by callbacks take effect from the next send.
// Trap: raw pointers are kept; unregister (or UnregisterAll(this)) before destroying.
template <class Key, class Derived>
class BaseSend : public KxSingleton<Derived> {
public:
    template <class Obj>
    void BaseRegisterMsg(Key type, Obj* target, void (Obj::*method)(const SendArgs&)) {
        AddEntry(type, CallbackKey::Of(target, method),
                 [target, method](const SendArgs& objs) { (target->*method)(objs); });
    }
    void BaseRegisterMsg(Key type, void (*fn)(const SendArgs&)) {
        AddEntry(type, CallbackKey::OfFunction(fn), fn);
    }
    template <class Obj>
    void BaseUnregisterMsg(Key type, Obj* target, void (Obj::*method)(const SendArgs&)) {
        RemoveEntry(type, CallbackKey::Of(target, method));
    }
    void BaseUnregisterMsg(Key type, void (*fn)(const SendArgs&)) { RemoveEntry(type, CallbackKey::OfFunction(fn)); }

    void BaseSendMsg(Key type, const SendArgs& objs) {
        auto it = broadcastTable.find(type);
        if (it == broadcastTable.end()) return;
        const std::vector<Entry> copy = it->second;
        for (const Entry& entry : copy) entry.callback(objs);
    }

    // Every callback of `target`, under every key.
    void BaseUnregisterAll(const void* target) {
        for (auto& [key, list] : broadcastTable) {
            std::erase_if(list, [&](const Entry& e) { return e.key.Target() == target; });
        }
    }
    int BaseCount(Key type) const {
        auto it = broadcastTable.find(type);
        return it == broadcastTable.end() ? 0 : static_cast<int>(it->second.size());
    }

protected:
    struct Entry {
        CallbackKey key;
        BroadcastCallBack callback;
    };
    std::map<Key, std::vector<Entry>> broadcastTable;

private:
    void AddEntry(Key type, CallbackKey key, BroadcastCallBack callback) {
        auto& list = broadcastTable[type];
        if (std::any_of(list.begin(), list.end(), [&](const Entry& e) { return e.key == key; })) return;
        list.push_back(Entry{key, std::move(callback)});
    }
    void RemoveEntry(Key type, CallbackKey key) {
        auto it = broadcastTable.find(type);
        if (it == broadcastTable.end()) return;
        auto& list = it->second;
        auto pos = std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.key == key; });
        if (pos != list.end()) list.erase(pos);
    }
};

// The game's bus; all operations act on the singleton.
class Send : public BaseSend<SendType, Send> {
public:
    static constexpr const char* kTypeName = "Send";

    template <class Obj>
    static void RegisterMsg(SendType type, Obj* target, void (Obj::*method)(const SendArgs&)) {
        Instance().BaseRegisterMsg(type, target, method);
    }
    static void RegisterMsg(SendType type, void (*fn)(const SendArgs&)) { Instance().BaseRegisterMsg(type, fn); }
    template <class Obj>
    static void UnregisterMsg(SendType type, Obj* target, void (Obj::*method)(const SendArgs&)) {
        Instance().BaseUnregisterMsg(type, target, method);
    }
    static void UnregisterMsg(SendType type, void (*fn)(const SendArgs&)) { Instance().BaseUnregisterMsg(type, fn); }
    static void UnregisterAll(const void* target) { Instance().BaseUnregisterAll(target); }
    // The handle form: ends when the handle goes away (safe after the bus is reset).
    template <class Obj>
    [[nodiscard]] static platform::Subscription Subscribe(SendType type, Obj* target,
                                                          void (Obj::*method)(const SendArgs&)) {
        RegisterMsg(type, target, method);
        return platform::Subscription([type, target, method] {
            if (HasInstance()) UnregisterMsg(type, target, method);
        });
    }

    // SendMsg(type, a, b, ...) calls each callback with {a, b, ...} as std::any values.
    template <class... Args>
    static void SendMsg(SendType type, Args&&... args) {
        Instance().BaseSendMsg(type, SendArgs{std::any(std::forward<Args>(args))...});
    }
    static int Count(SendType type) { return Instance().BaseCount(type); }

private:
    friend class KxSingleton<Send>;
    Send() = default;
};
