#pragma once
// Where a flying reward appears once FlyMgr opens one; the flying-reward window installs
// itself while it is open (see framework/Seam.h). Neutral: nothing flies, and FlyMgr's
// IsShowFly stays up until someone lowers it.

#include "framework/Seam.h"

class FlyRewardView {
public:
    virtual ~FlyRewardView() = default;
    virtual void ShowFlyReward() {}
};
inline const bool kFlyRewardViewSeam = SeamRegistry::Declare<FlyRewardView>("FlyRewardView");
