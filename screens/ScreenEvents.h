/*
 * Carries a flash-text request over the bus to FlashTxtWindow; built without arguments, it has
 * empty text and mIsShow false.
 */
#pragma once
// The screens' records on the main bus.

#include <string>
#include <utility>

#include "framework/EventManager.h"

class LGFlashTxt : public GameEvent {
public:
    std::string mFlashTxt;
    bool mIsShow;
    float mSecs;
    explicit LGFlashTxt(std::string flashTxt = {}, bool isShow = false, float secs = 0.0f)
        : mFlashTxt(std::move(flashTxt)), mIsShow(isShow), mSecs(secs) {}
};
