#pragma once
// The touch speed: tapping the play area speeds production up. A tap sets the acceleration
// to Touch_MaxAcc; it falls at three times that per second, drops to Touch_MinAcc once it
// turns negative, and the speed follows it between 1 and Touch_MaxSpeed. The factory's
// speed factor uses the larger of this and the boost factor.
//
// DataMgr is a TouchSpeed (the game's names stay its members), installs itself while it
// exists and ticks it every frame; without it (tests, the simulator) Defaults() answers.

struct TouchSpeed {
    bool mEnableScaleScene = true;
    float mTouchSpeed = 1.0f;
    float Touch_MaxSpeed = 2.0f;
    float Touch_MinAcc = -5.0f;
    float mTouchAcc = -5.0f;
    float Touch_MaxAcc = 5.0f;

    void AddTouchAcc() { mTouchAcc = Touch_MaxAcc; }
    // One frame of dt seconds; returns the scene zoom the speed asks for (1 = none).
    float UpdateTouchSpeed(float dt);

    static TouchSpeed& Current();
    static TouchSpeed& Defaults();
    static void Install(TouchSpeed* owner);
};
