#pragma once
// The real launcher without the battle: the factory is built when the status becomes Ready,
// after the logic initialisation, so taking the battle out here leaves a view that only
// produces (tests of production, selection and the main screen).

#include "framework/Seam.h"
#include "launch/GameLaunch.h"
#include "world/FactoryBattle.h"

class NoBattleLaunch : public GameLaunch {
protected:
    void OnInitLogic() override {
        GameLaunch::OnInitLogic();
        Seam<FactoryBattle>::Install(nullptr);
    }
};
