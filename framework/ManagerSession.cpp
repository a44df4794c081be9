#include "framework/ManagerSession.h"

#include <algorithm>

#include "framework/KxSingleton.h"
#include "platform/GlobalReset.h"

namespace {
std::vector<ManagerSession*>& Open() {
    static std::vector<ManagerSession*> open;
    return open;
}
int gResetKey = 0;
}  // namespace

ManagerSession::ManagerSession() { Open().push_back(this); }

ManagerSession::~ManagerSession() {
    DestroyAll();
    std::erase(Open(), this);
}

ManagerSession* ManagerSession::Current() { return Open().empty() ? nullptr : Open().back(); }

void ManagerSession::DestroyAll() {
    // A destructor may create or destroy managers of its own: take them one at a time.
    while (!mHeld.empty()) {
        Held last = std::move(mHeld.back());
        mHeld.pop_back();
        last.forget(true);
        last.manager.reset();
    }
}

int ManagerSession::Count() const { return static_cast<int>(mHeld.size()); }

bool ManagerSession::Holds(const ILogicSingleton* manager) const {
    return std::any_of(mHeld.begin(), mHeld.end(), [&](const Held& h) { return h.manager.get() == manager; });
}

void ManagerSession::Adopt(ILogicSingleton* manager, void (*forget)(bool)) {
    mHeld.push_back({std::unique_ptr<ILogicSingleton>(manager), forget});
    // A reset between games empties every open session (newest first), as it forgets the
    // managers that belong to no session.
    platform::GlobalReset::Register(platform::ResetPhase::Managers, &gResetKey, [] {
        std::vector<ManagerSession*> open = Open();
        for (auto it = open.rbegin(); it != open.rend(); ++it) (*it)->DestroyAll();
    });
}

bool ManagerSession::Destroy(const ILogicSingleton* manager) {
    auto it = std::find_if(mHeld.begin(), mHeld.end(), [&](const Held& h) { return h.manager.get() == manager; });
    if (it == mHeld.end()) return false;
    Held held = std::move(*it);
    mHeld.erase(it);
    held.forget(false);
    held.manager.reset();
    return true;
}
