/*
 * Keeps callbacks under increasing ids, so a listener can be found again after the list has
 * changed around it.
 */
#include "platform/ui/UiEvent.h"

#include <algorithm>

namespace platform {

int UiEvent::AddListener(Listener listener) {
    const int id = mNextId++;
    mListeners.push_back({id, std::move(listener)});
    return id;
}

Subscription UiEvent::Subscribe(Listener listener) {
    const int id = AddListener(std::move(listener));
    // The handle holds only a weak reference to mSelf, which expires with the event, so ending it
    // later does nothing.
    return Subscription([self = std::weak_ptr<UiEvent*>(mSelf), id] {
        if (auto alive = self.lock()) (*alive)->RemoveListener(id);
    });
}

void UiEvent::RemoveListener(int id) {
    std::erase_if(mListeners, [id](const Entry& e) { return e.id == id; });
}

void UiEvent::RemoveAllListeners() { mListeners.clear(); }

void UiEvent::Invoke() {
    std::vector<int> ids;
    ids.reserve(mListeners.size());
    for (const auto& e : mListeners) ids.push_back(e.id);
    for (int id : ids) {
        // Looked up afresh by id for each call, because a listener that adds or removes others can
        // move the entries.
        auto it = std::find_if(mListeners.begin(), mListeners.end(), [id](const Entry& e) { return e.id == id; });
        if (it == mListeners.end() || !it->fn) continue;
        Listener fn = it->fn;  // the listener may remove itself while running
        fn();
    }
}

}  // namespace platform
