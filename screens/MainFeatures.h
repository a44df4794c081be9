#pragma once
// The main window's entries into the progression features (built above it): whether each
// feature runs, its red-dot hint and opening its window. The features install one object at
// start-up (features/); the neutral form hides every entry, so the main window works alone.

#include "framework/Seam.h"

enum class MainEntry { Spin, Shop, Labs, Achievement, Mission };

class MainFeatures {
public:
    virtual ~MainFeatures() = default;
    // The feature's manager runs: its button is shown (the spin button also needs an ad
    // ready or a free spin, see HasHint).
    virtual bool IsEntryOn(MainEntry /*entry*/) const { return false; }
    // The red dot (achievements and missions: something to claim); for the spin wheel, free
    // spins are left.
    virtual bool HasHint(MainEntry /*entry*/) const { return false; }
    virtual void OpenEntry(MainEntry /*entry*/) {}
};
inline const bool kMainFeaturesSeam = SeamRegistry::Declare<MainFeatures>("MainFeatures");
