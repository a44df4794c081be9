#pragma once
// A subscription that ends when its handle goes away: the bus's subscribe call returns one
// and the subscriber keeps it as a member, so a subscriber destroyed before the bus can never
// be called again, and one destroyed after it cancels nothing harmful (every bus makes its
// cancel safe once the bus itself is gone).
//
//   mSubs += EventManager::Subscribe(this, &MainWindow::OnShowTip);
//   mSubs.Clear();  // a window's ClearMsg; the destructor does it too
//
// Move-only. Cancel() ends it early; a default-made handle holds nothing.

#include <functional>
#include <utility>
#include <vector>

namespace platform {

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : mCancel(std::move(cancel)) {}
    Subscription(Subscription&& other) noexcept : mCancel(std::exchange(other.mCancel, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Cancel();
            mCancel = std::exchange(other.mCancel, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Cancel(); }

    void Cancel() {
        if (auto cancel = std::exchange(mCancel, nullptr)) cancel();
    }
    bool IsActive() const { return static_cast<bool>(mCancel); }

private:
    std::function<void()> mCancel;
};

// The subscriptions of one owner, ended together (newest first).
class Subscriptions {
public:
    Subscriptions() = default;
    Subscriptions(const Subscriptions&) = delete;
    Subscriptions& operator=(const Subscriptions&) = delete;
    ~Subscriptions() { Clear(); }

    Subscriptions& operator+=(Subscription s) {
        if (s.IsActive()) mList.push_back(std::move(s));
        return *this;
    }
    void Clear() {
        while (!mList.empty()) {
            Subscription last = std::move(mList.back());
            mList.pop_back();
        }
    }
    size_t Count() const { return mList.size(); }
    bool Empty() const { return mList.empty(); }

private:
    std::vector<Subscription> mList;
};

}  // namespace platform
