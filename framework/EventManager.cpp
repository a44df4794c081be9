/*
 * Keeps one subscriber list per record class in a map held by a function-local static. Adding or
 * removing builds a new list and swaps the pointer, so a broadcast already walking the old list is
 * undisturbed. A class whose last subscriber goes loses its map entry, so a stored list is not
 * left empty.
 */
#include "framework/EventManager.h"

#include "platform/GlobalReset.h"

#include <algorithm>

std::unordered_map<std::type_index, std::shared_ptr<const EventManager::List>>& EventManager::Events() {
    static std::unordered_map<std::type_index, std::shared_ptr<const List>> events;
    return events;
}

void EventManager::Add(std::type_index type, CallbackKey key, std::function<void(const GameEvent&)> call) {
    platform::GlobalReset::Register(platform::ResetPhase::Services, &Events(), [] { Clear(); });
    auto& slot = Events()[type];
    // The slot is null when the class had no entry yet. Testing for a duplicate before copying
    // leaves the current list, and the subscriber's place in it, as they were.
    if (slot && std::any_of(slot->begin(), slot->end(), [&](const Entry& e) { return e.key == key; })) return;
    auto next = slot ? std::make_shared<List>(*slot) : std::make_shared<List>();
    next->push_back(Entry{key, std::move(call)});
    slot = std::move(next);
}

void EventManager::Remove(std::type_index type, CallbackKey key) {
    auto& events = Events();
    auto it = events.find(type);
    if (it == events.end()) return;
    const List& current = *it->second;
    auto pos = std::find_if(current.begin(), current.end(), [&](const Entry& e) { return e.key == key; });
    if (pos == current.end()) return;
    if (current.size() == 1) {
        events.erase(it);
        return;
    }
    auto next = std::make_shared<List>();
    next->reserve(current.size() - 1);
    for (auto e = current.begin(); e != current.end(); ++e) {
        if (e != pos) next->push_back(*e);
    }
    it->second = std::move(next);
}

void EventManager::RemoveAllListeners(const void* target) {
    auto& events = Events();
    for (auto it = events.begin(); it != events.end();) {
        const List& current = *it->second;
        if (std::none_of(current.begin(), current.end(), [&](const Entry& e) { return e.key.Target() == target; })) {
            ++it;
            continue;
        }
        auto next = std::make_shared<List>();
        for (const Entry& e : current) {
            if (e.key.Target() != target) next->push_back(e);
        }
        if (next->empty()) {
            // erase returns the next entry, so this branch must not advance the iterator again.
            it = events.erase(it);
        } else {
            it->second = std::move(next);
            ++it;
        }
    }
}

void EventManager::Broadcast(const GameEvent& evt) {
    auto& events = Events();
    // typeid on a polymorphic reference gives the run-time class: an LGCoinChange passed as
    // GameEvent& finds the LGCoinChange list.
    auto it = events.find(typeid(evt));
    if (it == events.end()) return;
    // Hold the list as it is now; subscribers may change the bus while we walk it.
    const std::shared_ptr<const List> list = it->second;
    // A subscriber may erase this map entry during its call, so the loop relies on the held list
    // and not on the iterator.
    for (const Entry& entry : *list) entry.call(evt);
}

int EventManager::Count(std::type_index type) {
    auto& events = Events();
    auto it = events.find(type);
    return it == events.end() ? 0 : static_cast<int>(it->second->size());
}

void EventManager::Clear() { Events().clear(); }
