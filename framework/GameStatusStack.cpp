/*
 * Tracks the game's status as a stack of sub statuses plus one main status derived from the sub
 * status being entered. ChangeStatus stores the new state before raising the event, so listeners
 * can query the stack for it.
 */
#include "framework/GameStatusStack.h"

#include <memory>
#include <string>

#include <fmt/format.h>

#include "platform/GlobalReset.h"
#include "platform/Log.h"

namespace {
constexpr size_t kMaxStatusDepth = 20;

std::unique_ptr<GameStatusStack>& Slot() {
    static std::unique_ptr<GameStatusStack> slot;
    return slot;
}
}  // namespace

GameStatusStack& GameStatusStack::Instance() {
    if (!Slot()) {
        Slot() = std::make_unique<GameStatusStack>();
        platform::GlobalReset::Register(platform::ResetPhase::Managers, &Slot(), [] { Slot().reset(); });
    }
    return *Slot();
}

GameSubStatus GameStatusStack::mSubStatus() const {
    return _mSubGameStatuses.empty() ? GameSubStatus::Idle : _mSubGameStatuses.back();
}

void GameStatusStack::ChangeStatus(GameSubStatus subStatus) {
    const GameSubStatus oldSub = mSubStatus();
    // An empty stack reads as Idle, so entering Idle at the start pushes nothing and raises no
    // event.
    if (subStatus == oldSub) return;
    const GameMainStatus main = GameStatusExtension::ToGameStatus(subStatus);
    // The main status and the sub status share names; a change that reads the same for both
    // is said once.
    const std::string mainChange = fmt::format("{0}=>{1}", ToString(_mGameStatus), ToString(main));
    const std::string subChange = fmt::format("{0}=>{1}", ToString(oldSub), ToString(subStatus));
    platform::Log::Info("DataMgr ChangeStatus " + (mainChange == subChange ? mainChange : mainChange + ' ' + subChange));
    const GameMainStatus old = _mGameStatus;
    _mGameStatus = main;
    _mSubGameStatuses.push_back(subStatus);
    // The 21st entry drops the 20 before it and leaves a depth of 1, so those earlier statuses can
    // no longer be popped back to.
    if (_mSubGameStatuses.size() > kMaxStatusDepth) {
        _mSubGameStatuses.clear();
        _mSubGameStatuses.push_back(subStatus);
    }
    ActGameStatusChange.Invoke(GameStatusData{old, main, subStatus});
}

void GameStatusStack::PopStatus() {
    if (!_mSubGameStatuses.empty()) _mSubGameStatuses.pop_back();
    if (_mSubGameStatuses.empty()) {
        // The emptied stack reads as Idle, so Ready passes the equality check, is pushed and
        // raises the event.
        ChangeStatus(GameSubStatus::Ready);
    } else {
        ChangeStatus(_mSubGameStatuses.back());
    }
}
