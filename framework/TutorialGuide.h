#pragma once
// The first-play tutorial as the rest of the game sees it: its current step (the views
// show their fingers at a step) and the player actions that move it on. The tutorial
// feature installs itself at start-up; the neutral form is step 0 and ignores actions.

#include "framework/GuideType.h"
#include "framework/Seam.h"

class TutorialGuide {
public:
    virtual ~TutorialGuide() = default;
    virtual int mGuideLevel() const { return 0; }
    // The action of guide step `conditionLevel` was done (force: even out of order).
    virtual void TriggerGuide(int /*conditionLevel*/, bool /*force*/) {}

    static int Level() { return Seam<TutorialGuide>::Get().mGuideLevel(); }
    static bool IsAt(GuideType step) { return Level() == static_cast<int>(step); }
    static void Trigger(GuideType step) { Seam<TutorialGuide>::Get().TriggerGuide(static_cast<int>(step), false); }
};
inline const bool kTutorialGuideSeam = SeamRegistry::Declare<TutorialGuide>("TutorialGuide");
