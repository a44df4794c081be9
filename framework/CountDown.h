#pragma once
// A repeating interval timer. The owner calls Tick() once per frame; every time the interval
// has elapsed the action fires once and the timer starts again from 0. Time beyond the
// interval is dropped, not carried over, and the action fires at most once per Tick.

#include <functional>
#include <string>

class CountDown {
public:
    bool mEnable = true;            // whether Tick advances the timer
    float _mCurTime = 0.0f;         // seconds since the last firing or reset
    float mTargetTime = 0.0f;       // the interval, seconds
    std::function<void()> mAction;  // may be empty
    std::string mName;              // label for diagnostics

    CountDown() = default;
    CountDown(float targetTime, std::function<void()> action, std::string name = {})
        : mTargetTime(targetTime), mAction(std::move(action)), mName(std::move(name)) {}

    // Tick() advances by the scaled frame delta (platform::Time::DeltaTime()); Tick(delta)
    // by an explicit one. The action may control this timer (Stop, change mTargetTime).
    void Tick();
    void Tick(float delta);

    void Reset() { _mCurTime = 0.0f; }
    void Pause() { mEnable = false; }
    void Resume() { mEnable = true; }
    void Stop() {
        _mCurTime = 0.0f;
        mEnable = false;
    }
    void Start() {
        _mCurTime = 0.0f;
        mEnable = true;
    }
    // Start() only when paused or stopped: a running timer keeps its progress.
    void TryStart() {
        if (!mEnable) Start();
    }
};
