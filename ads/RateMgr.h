#pragma once
// The rating prompt: the game asks once (or when forced) whether the player likes it; a yes
// opens the platform's rating dialog. A player who answered (yes or no) is never asked again,
// forced or not: the floor model forces the prompt each time the first floor climbs to
// level 5, which a factory level-up makes happen again.
//
// Created by the start-up (LogicSingleton); outside callers test IsEnabled first.

#include <memory>

#include "framework/EnabledFlag.h"
#include "framework/KxSingleton.h"

class BoolCfgKey;

class RateMgr : public LogicSingleton<RateMgr> {
public:
    static constexpr const char* kTypeName = "RateMgr";
    static inline EnabledFlag<RateMgr> IsEnabled;

    RateMgr();
    ~RateMgr() override;

    void Init() override;
    void Clear() {}
    void InitMsg() {}
    void ClearMsg() {}

    // Opens RateWindow (logging "RateMgr open RateWindow") when forced or when it was never
    // shown, and remembers it; never once the player answered. Returns whether it opened.
    [[nodiscard]] bool TryShowRateWindow(bool force);
    // Asks the platform rating helper for its dialog (no result), then thanks the player.
    void ShowRate();
    // The player's answer in the window ("RateMgr answer Yes" / "No"), kept for good.
    void OnAnswer(bool yes);
    bool IsAnswered() const;

    std::unique_ptr<BoolCfgKey> mKeyIsShowRateWindow;  // "RateMgr_IsShowRateWindow"
    std::unique_ptr<BoolCfgKey> mKeyAnswered;          // "RateMgr_Answered"
};
