/*
 * Implements the ad notification signal and holds the one ad service in use. A signal identifies
 * listeners by token, and Subscribe wraps that token in a handle that removes the listener. Ads()
 * reads a shared slot that SetAds refills, so the slot is never left empty.
 */
#include "platform/services/AdService.h"

#include <algorithm>

#include "platform/services/ScriptedAdService.h"

namespace platform {

int AdSignal::Add(std::function<void()> listener) {
    // Tokens count up from 1, even across Clear, so an old token cannot remove a newer listener.
    const int token = mNextToken++;
    mListeners.emplace_back(token, std::move(listener));
    return token;
}

Subscription AdSignal::Subscribe(std::function<void()> listener) {
    const int token = Add(std::move(listener));
    // mSelf dies with the signal, so lock() then gives null and a late handle does nothing.
    return Subscription([self = std::weak_ptr<AdSignal*>(mSelf), token] {
        if (auto alive = self.lock()) (*alive)->Remove(token);
    });
}

void AdSignal::Remove(int token) {
    mListeners.erase(std::remove_if(mListeners.begin(), mListeners.end(),
                                    [token](const auto& entry) { return entry.first == token; }),
                     mListeners.end());
}

void AdSignal::Invoke() const {
    const auto listeners = mListeners;  // listeners may change the list while we call them
    for (const auto& [token, listener] : listeners) {
        // With listeners 1, 2 and 3, if 1 removes 2 the copy still holds 2, but this test skips
        // it. One added meanwhile waits for the next raise.
        const bool stillThere = std::any_of(mListeners.begin(), mListeners.end(),
                                            [token = token](const auto& entry) { return entry.first == token; });
        if (stillThere && listener) listener();
    }
}

std::string_view AdKindName(AdKind kind) {
    switch (kind) {
        case AdKind::Rewarded: return "Rewarded";
        case AdKind::Interstitial: return "Interstitial";
        case AdKind::Banner: return "Banner";
    }
    return "Unknown";
}

namespace {
std::shared_ptr<AdService>& Current() {
    static std::shared_ptr<AdService> service = std::make_shared<ScriptedAdService>();
    return service;
}
}  // namespace

AdService& Ads() { return *Current(); }

// Null installs a fresh ScriptedAdService. A reference from an earlier Ads() call stays valid only
// while something else owns the old service.
void SetAds(std::shared_ptr<AdService> service) {
    Current() = service ? std::move(service) : std::make_shared<ScriptedAdService>();
}

}  // namespace platform
