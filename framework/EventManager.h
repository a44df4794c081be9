#pragma once
// The main event bus: typed records derived from GameEvent, one subscriber list per record
// class. Everything runs synchronously on the main thread.
//
//   EventManager::AddListener(this, &MainWindow::OnCoinChange);     // void OnCoinChange(const LGCoinChange&)
//   EventManager::RemoveListener(this, &MainWindow::OnCoinChange);
//   EventManager::Broadcast(LGCoinChange(newVal, oldVal, newVal - oldVal));

#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "framework/CallbackKey.h"
#include "platform/Subscription.h"

// Base of every event record. Records are plain objects with public fields.
class GameEvent {
public:
    virtual ~GameEvent() = default;
};

class EventManager {
public:
    // Subscribing. A subscriber is identified by its object and method (or by the free
    // function, or by the owner tag of a lambda). Subscribing the same one again is a no-op;
    // one RemoveListener removes it completely; removing one never added does nothing.
    // Subscribers are called in subscription order.
    // Trap: the bus keeps raw pointers. An object must remove its subscriptions (or call
    // RemoveAllListeners(this)) before it is destroyed.
    template <class T, class Obj>
    static void AddListener(Obj* target, void (Obj::*method)(const T&)) {
        static_assert(std::is_base_of_v<GameEvent, T>, "event records derive from GameEvent");
        Add(typeid(T), CallbackKey::Of(target, method),
            [target, method](const GameEvent& evt) { (target->*method)(static_cast<const T&>(evt)); });
    }
    template <class T, class Obj>
    static void RemoveListener(Obj* target, void (Obj::*method)(const T&)) {
        Remove(typeid(T), CallbackKey::Of(target, method));
    }

    template <class T>
    static void AddListener(void (*fn)(const T&)) {
        static_assert(std::is_base_of_v<GameEvent, T>, "event records derive from GameEvent");
        Add(typeid(T), CallbackKey::OfFunction(fn),
            [fn](const GameEvent& evt) { fn(static_cast<const T&>(evt)); });
    }
    template <class T>
    static void RemoveListener(void (*fn)(const T&)) {
        Remove(typeid(T), CallbackKey::OfFunction(fn));
    }

    // A lambda tagged with its owner: at most one per owner and record class.
    // Call as AddListener<LGCoinChange>(this, [..](const LGCoinChange& e) {...}).
    template <class T>
    static void AddListener(const void* owner, std::function<void(const T&)> fn) {
        static_assert(std::is_base_of_v<GameEvent, T>, "event records derive from GameEvent");
        Add(typeid(T), CallbackKey::OfOwner(owner),
            [fn = std::move(fn)](const GameEvent& evt) { fn(static_cast<const T&>(evt)); });
    }
    template <class T>
    static void RemoveListener(const void* owner) {
        Remove(typeid(T), CallbackKey::OfOwner(owner));
    }

    // The handle forms: the subscription ends when the returned handle goes away (keep it in
    // a platform::Subscriptions member). Prefer these wherever the subscriber can die
    // before the bus. A lambda subscribed this way has its own identity.
    template <class T, class Obj>
    [[nodiscard]] static platform::Subscription Subscribe(Obj* target, void (Obj::*method)(const T&)) {
        AddListener(target, method);
        return platform::Subscription([target, method] { RemoveListener(target, method); });
    }
    template <class T>
    [[nodiscard]] static platform::Subscription Subscribe(std::function<void(const T&)> fn) {
        static_assert(std::is_base_of_v<GameEvent, T>, "event records derive from GameEvent");
        auto tag = std::make_shared<char>();
        Add(typeid(T), CallbackKey::OfOwner(tag.get()),
            [fn = std::move(fn)](const GameEvent& evt) { fn(static_cast<const T&>(evt)); });
        return platform::Subscription([tag] { Remove(typeid(T), CallbackKey::OfOwner(tag.get())); });
    }

    // Every subscription whose target (or owner tag) is `target`, of any record class.
    static void RemoveAllListeners(const void* target);

    // Delivers `evt` to the subscribers of its exact class (a subscription to a base class
    // does not receive derived records). The list is fixed when the broadcast starts: a
    // subscriber removed during it is still called this time, one added is called next time.
    // An exception from a subscriber ends the broadcast and reaches the caller.
    // Publishers may reuse one record object; subscribers copy what they need.
    static void Broadcast(const GameEvent& evt);

    template <class T>
    static int ListenerCount() { return Count(typeid(T)); }
    static void Clear();  // drops every subscription (tests)

private:
    struct Entry {
        CallbackKey key;
        std::function<void(const GameEvent&)> call;
    };
    // Copy-on-write: a broadcast holds the list it started with while changes build a new one.
    using List = std::vector<Entry>;

    static void Add(std::type_index type, CallbackKey key, std::function<void(const GameEvent&)> call);
    static void Remove(std::type_index type, CallbackKey key);
    static int Count(std::type_index type);

    static std::unordered_map<std::type_index, std::shared_ptr<const List>>& Events();
};
