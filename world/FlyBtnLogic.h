#pragma once
// One fly button: a short-lived ad-reward button of one kind, shown by the main window while
// open. It closes itself MaxAdBtnSecs (DataMgr, 15) after opening; opening an open one keeps
// its countdown. Each open and close is broadcast as LGEventShowFlyBtn.

#include "framework/FlyRewardType.h"

class FlyMgr;

class FlyBtnLogic {
public:
    FlyBtnLogic(FlyMgr* owner, FlyRewardType type) : mFlyRewardType(type), mOwner(owner) {}

    bool IsShowFlyBtn = false;
    FlyRewardType mFlyRewardType;
    float mFlyBtnPassTime = 0.0f;

    // Seconds left while shown, 0 while closed.
    float mFlyBtnLeftTime() const;
    void UpdateFlyBtn();
    void OpenFlyBtn();
    void CloseFlyBtn();

private:
    static float MaxSecs();
    FlyMgr* mOwner;
};
