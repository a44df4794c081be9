#pragma once
// A periodic runner of registered (condition, action) pairs: once a second of game time,
// while running, every action whose condition holds runs, in insertion order. Nothing in
// this game registers actions or starts it, so it stays idle.

#include <functional>
#include <memory>
#include <vector>

#include "framework/EnabledFlag.h"
#include "framework/CountDown.h"
#include "framework/KxSingleton.h"

using DelegateCanRun = std::function<bool()>;
using DelegateRun = std::function<void()>;

struct AutoActionItem {
    DelegateCanRun mCanRun;
    DelegateRun mRun;
};

class AutoMgr : public LogicSingleton<AutoMgr> {
public:
    static constexpr const char* kTypeName = "AutoMgr";
    static inline EnabledFlag<AutoMgr> IsEnabled;

    ~AutoMgr() override;
    void Init() override;
    void LogicUpdate();
    void FixedLogicUpdate();

    // Items with an empty condition or action are ignored.
    void AddAction(DelegateCanRun canRun, DelegateRun run);
    bool mIsRunning() const { return mRunning; }
    void SetmIsRunning(bool running) { mRunning = running; }
    void ToggleRunning() { mRunning = !mRunning; }
    void Clear() { mAutoActionItems.clear(); }
    size_t ActionCount() const { return mAutoActionItems.size(); }

private:
    friend class LogicSingleton<AutoMgr>;
    AutoMgr() = default;

    bool mRunning = false;
    std::vector<AutoActionItem> mAutoActionItems;
    std::unique_ptr<CountDown> mRunProcess;
};
