#pragma once
// The main window's entries into the progression features (built above it): whether each
// feature runs, its red-dot hint and opening its window. The features install one object at
// start-up (features/); the neutral form hides every entry, so the main window works alone.

#include <memory>

#include "framework/Seam.h"

namespace platform {
class Node;
}

enum class MainEntry { Spin, Shop, Labs, Achievement, Mission };

// One of the main window's tip buttons, showing one tip of the tips feature at a time.
class MainTipView {
public:
    virtual ~MainTipView() = default;
    // Shows the tip of that id on the button (and the button).
    virtual void Show(int tipID) = 0;
    // The button's node: hidden while it shows no tip.
    virtual platform::Node* Button() const = 0;
    // How many tips wait on the button, the shown one included (a badge from two).
    virtual void SetCount(int /*count*/) {}
};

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
    // A new tip button under `parent`, standing where `placeholder` (the window's hidden tip
    // button) stands, moved along by `index` buttons; null without the tips feature.
    virtual std::unique_ptr<MainTipView> MakeTipView(platform::Node& /*parent*/, const platform::Node& /*placeholder*/,
                                                     int /*index*/) {
        return nullptr;
    }
};
inline const bool kMainFeaturesSeam = SeamRegistry::Declare<MainFeatures>("MainFeatures");
