#include "framework/CountDown.h"

#include "platform/Time.h"

void CountDown::Tick() { Tick(platform::Time::DeltaTime()); }

void CountDown::Tick(float delta) {
    if (!mEnable) return;
    _mCurTime += delta;
    if (_mCurTime >= mTargetTime) {
        _mCurTime = 0.0f;
        if (mAction) {
            // A copy: the action may replace mAction while it runs.
            auto action = mAction;
            action();
        }
    }
}
