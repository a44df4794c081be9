#include "platform/GlobalReset.h"

#include <unordered_set>
#include <vector>

namespace platform {
namespace {
struct Entry {
    ResetPhase phase;
    const void* key;
    std::function<void()> reset;
};

std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

// Registration is asked for on hot paths (a singleton's first use after each reset), so the
// lookup is a hash set.
std::unordered_set<const void*>& Keys() {
    static std::unordered_set<const void*> keys;
    return keys;
}
}  // namespace

void GlobalReset::Register(ResetPhase phase, const void* key, std::function<void()> reset) {
    if (!Keys().insert(key).second) return;
    Entries().push_back({phase, key, std::move(reset)});
}

bool GlobalReset::IsRegistered(const void* key) {
    return Keys().count(key) != 0;
}

void GlobalReset::RunAll() {
    // A reset may bring another global to life (and register it): take the list first and
    // keep running until nothing new was registered.
    for (int round = 0; round < 4 && !Entries().empty(); ++round) {
        std::vector<Entry> entries = std::move(Entries());
        Entries().clear();
        Keys().clear();
        for (int phase = static_cast<int>(ResetPhase::Scene); phase <= static_cast<int>(ResetPhase::Engine); ++phase) {
            for (auto it = entries.rbegin(); it != entries.rend(); ++it)
                if (static_cast<int>(it->phase) == phase) it->reset();
        }
    }
    Entries().clear();
    Keys().clear();
}

}  // namespace platform
