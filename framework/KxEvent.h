#pragma once
// An ordered list of listeners: Invoke calls them in the order they were added.
//
// Listeners may Add or Remove (themselves or others) while Invoke runs: a listener removed
// during a call is not called afterwards, one added during a call is first called by the
// next Invoke. Nested Invoke is allowed. Main thread only, nothing is locked.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>

#include "platform/Subscription.h"

// Identifies one added listener; 0 never names a listener.
using KxEventToken = uint64_t;

template <typename... Args>
class KxEvent {
public:
    using Handler = std::function<void(Args...)>;

    KxEvent() = default;
    // Listeners belong to one event; copying would call them twice for one change.
    KxEvent(const KxEvent&) = delete;
    KxEvent& operator=(const KxEvent&) = delete;

    // Add returns the token that Remove takes. An empty handler is ignored (token 0).
    // Remove returns false when the token is unknown or already removed.
    KxEventToken Add(Handler handler) {
        if (!handler) return 0;
        const KxEventToken token = ++mNextToken;
        mListeners.push_back(Listener{token, std::move(handler), false});
        ++mLive;
        return token;
    }

    // The same, ended by the handle (safe after the event is gone).
    [[nodiscard]] platform::Subscription Subscribe(Handler handler) {
        const KxEventToken token = Add(std::move(handler));
        if (token == 0) return {};
        return platform::Subscription([self = std::weak_ptr<KxEvent*>(mSelf), token] {
            if (auto alive = self.lock()) (*alive)->Remove(token);
        });
    }

    bool Remove(KxEventToken token) {
        if (token == 0) return false;
        for (auto& l : mListeners) {
            if (l.token == token && !l.removed) {
                // Only marked: the handler may be the one running right now, so it is
                // destroyed once no Invoke is on the stack.
                l.removed = true;
                --mLive;
                Compact();
                return true;
            }
        }
        return false;
    }

    void Clear() {
        for (auto& l : mListeners) l.removed = true;
        mLive = 0;
        Compact();
    }

    // Calls every listener present when the call starts and still present when its turn comes.
    // A listener must not destroy the event itself while it is being invoked.
    void Invoke(Args... args) {
        const size_t count = mListeners.size();
        ++mDepth;
        for (size_t i = 0; i < count; ++i) {
            // deque keeps element addresses stable on push_back, so the handler stays put
            // even when a listener adds more listeners.
            Listener& l = mListeners[i];
            if (!l.removed) l.handler(args...);
        }
        --mDepth;
        Compact();
    }

    size_t Count() const { return mLive; }
    bool Empty() const { return mLive == 0; }

private:
    struct Listener {
        KxEventToken token;
        Handler handler;
        bool removed = false;
    };

    void Compact() {
        if (mDepth != 0 || mLive == mListeners.size()) return;
        std::erase_if(mListeners, [](const Listener& l) { return l.removed; });
    }

    std::deque<Listener> mListeners;
    KxEventToken mNextToken = 0;
    size_t mLive = 0;
    int mDepth = 0;
    std::shared_ptr<KxEvent*> mSelf = std::make_shared<KxEvent*>(this);
};
