#pragma once
// The first-play tutorial's steps; the guide level is the value of the step in progress and
// 6 means the tutorial is finished.

enum class GuideType : int {
    UnlockFirstFloor = 1,
    Collect = 2,
    TouchFloor = 3,
    UpgradeFloor = 4,
    ClickTreasure = 5,
};

constexpr int kGuideFinished = 6;
