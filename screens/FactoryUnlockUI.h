#pragma once
// The factory's panel on its next locked floor: unlock that floor, or skip its unlock wait
// (ad or diamonds), or, once all ten floors are open, level the factory up. A plain object
// the world-panel window makes once over its unlock panel and points at the current factory
// view; it displays the model and calls its operations.
//
// Call order: SetData(factory) when the view changes (null hides it), then RefreshUI every
// 0.5 s while the factory is unlocked and on floor-state events.

#include <string>

#include "platform/Subscription.h"
#include "platform/scene/WeakRef.h"
#include "world/Factory.h"

namespace platform {
class Node;
}
class FactoryInfo;
class FactoryUnlockArtView;
class FloorInfo;

class FactoryUnlockUI {
public:
    enum class Group { None, UnlockFloor, Skip, UpgradeFactory };

    explicit FactoryUnlockUI(FactoryUnlockArtView* artView);
    ~FactoryUnlockUI();
    FactoryUnlockUI(const FactoryUnlockUI&) = delete;
    FactoryUnlockUI& operator=(const FactoryUnlockUI&) = delete;

    FactoryUnlockArtView* mFactoryUnlockArtView = nullptr;  // the window's panel (null: texts only)
    platform::WeakRef<Factory> mFactory;
    FactoryInfo* mFactoryInfo = nullptr;

    void SetData(Factory* factory);
    void RefreshUI();
    void Hide();

    void OnUnlockFloor();
    void OnSkipByAD();
    void OnSkipByDiamond();
    void OnUpgradeFactory();

    // The floor the panel sits on (null at ten open floors or when hidden).
    FloorInfo* TargetFloor() const;
    // Where the panel stands in the world: the factory's panel anchor, moved to the target.
    platform::Node* Anchor() const;
    // Diamond price of skipping a wait with this many seconds left.
    static int SkipDiamondCost(long long secsLeft);

    // What the panel shows.
    bool mShown = false;
    Group mGroup = Group::None;
    std::string mTxtUnlockFloorCost, mTxtTimeLeft, mTxtDiamonCost, mTxtUpgradeFactoryCost;
    bool mUnlockInteractable = false, mUpgradeInteractable = false;
    bool mFingerShown = false;
    int mAtFloorNum = 0;  // slot the panel moved to; 0 = the factory's upgrade position

private:
    void Draw();
    platform::Subscriptions mClicks;
};
