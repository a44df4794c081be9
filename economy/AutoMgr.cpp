/*
 * Ticks a one-second CountDown from LogicUpdate, and its callback, FixedLogicUpdate, walks the
 * registered pairs; Init must come before running is switched on, because it creates that
 * countdown.
 */
#include "economy/AutoMgr.h"

#include "platform/Log.h"

AutoMgr::~AutoMgr() { IsEnabled = false; }

void AutoMgr::Init() {
    mRunning = false;
    mRunProcess = std::make_unique<CountDown>(1.0f, [this] { FixedLogicUpdate(); }, "AutoMgr");
    IsEnabled = true;
}

void AutoMgr::LogicUpdate() {
    if (mRunning) mRunProcess->Tick();
}

void AutoMgr::AddAction(DelegateCanRun canRun, DelegateRun run) {
    // Calling an empty std::function throws, so such a pair is refused here, before the walk could
    // reach it.
    if (!canRun || !run) {
        platform::Log::Warning("AutoMgr AddAction ignored an item without a condition or an action");
        return;
    }
    mAutoActionItems.push_back(AutoActionItem{std::move(canRun), std::move(run)});
}

void AutoMgr::FixedLogicUpdate() {
    // Index walk: an action may add further items; those run from the next second on.
    const size_t count = mAutoActionItems.size();
    for (size_t i = 0; i < count && i < mAutoActionItems.size(); ++i) {
        if (mAutoActionItems[i].mCanRun()) mAutoActionItems[i].mRun();
    }
}
