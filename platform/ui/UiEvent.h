#pragma once
// A list of callbacks without arguments (a button's click). Listeners may add or remove
// listeners, themselves included, while being invoked: an invocation calls the listeners
// present when it began, skipping any removed meanwhile.

#include <functional>
#include <vector>

namespace platform {

class UiEvent {
public:
    using Listener = std::function<void()>;

    // Returns an id for RemoveListener (never 0).
    int AddListener(Listener listener);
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
};

}  // namespace platform
