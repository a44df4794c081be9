#pragma once
// A list of callbacks without arguments (a button's click). Listeners may add or remove
// listeners, themselves included, while being invoked: an invocation calls the listeners
// present when it began, skipping any removed meanwhile.

#include <functional>
#include <memory>
#include <vector>

#include "platform/Subscription.h"

namespace platform {

class UiEvent {
public:
    using Listener = std::function<void()>;

    UiEvent() = default;
    UiEvent(const UiEvent&) = delete;
    UiEvent& operator=(const UiEvent&) = delete;

    // Returns an id for RemoveListener (never 0).
    int AddListener(Listener listener);
    // The same, ended by the handle (safe after the event is gone).
    [[nodiscard]] Subscription Subscribe(Listener listener);
    void RemoveListener(int id);
    void RemoveAllListeners();
    size_t ListenerCount() const { return mListeners.size(); }
    void Invoke();

private:
    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<Entry> mListeners;
    int mNextId = 1;
    std::shared_ptr<UiEvent*> mSelf = std::make_shared<UiEvent*>(this);
};

}  // namespace platform
