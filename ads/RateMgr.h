#pragma once
// The rating prompt: the game asks once (or when forced) whether the player likes it; a yes
// opens the platform's rating dialog.
//
// Created by the start-up (LogicSingleton); outside callers test IsEnabled first.

#include <functional>
#include <memory>

#include "framework/KxSingleton.h"

class BoolCfgKey;

class RateMgr : public LogicSingleton<RateMgr> {
public:
    static constexpr const char* kTypeName = "RateMgr";
    static inline bool IsEnabled = false;

    RateMgr();
    ~RateMgr() override;

    void Init() override;
    void Clear() {}
    void InitMsg() {}
    void ClearMsg() {}

    // Opens the rating window when forced or when it was never shown, and remembers it.
    // Returns whether it opened.
    [[nodiscard]] bool TryShowRateWindow(bool force);
    // Asks the platform rating helper for its dialog (no result), then thanks the player.
    void ShowRate();

    // The rating window comes with the window manager; until then this hook opens it.
    // The default logs "RateMgr open RateWindow".
    std::function<void()> mOpenRateWindow;

    std::unique_ptr<BoolCfgKey> mKeyIsShowRateWindow;  // "RateMgr_IsShowRateWindow"
};
