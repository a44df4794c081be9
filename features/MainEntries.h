#pragma once
// The main window's feature entries (screens/MainFeatures.h), one per feature: each feature
// gives its entry here when it is installed at start-up; an entry never given stays hidden.

#include "screens/MainFeatures.h"

class FeatureEntry {
public:
    virtual ~FeatureEntry() = default;
    virtual bool IsOn() const = 0;  // the feature's manager runs
    virtual bool HasHint() const { return false; }
    virtual void Open() = 0;
};

class MainEntries {
public:
    using TipViewMaker = std::unique_ptr<MainTipView> (*)(platform::Node& parent, const platform::Node& placeholder,
                                                           int index);
    // Installs the main window's seam over the entries given so far and later.
    static void Install();
    static void Set(MainEntry entry, FeatureEntry* feature);
    // The tips feature makes the main window's tip buttons.
    static void SetTipViews(TipViewMaker maker);
};
