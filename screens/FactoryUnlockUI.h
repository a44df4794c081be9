#pragma once
// The factory's panel on its next locked floor: unlock that floor, or skip its unlock wait
// (ad or diamonds), or, once all ten floors are open, level the factory up. A plain object
// made by Factory.SetData; it displays the model and calls its operations.
//
// Call order: SetData(factory), then RefreshUI on bind, every 0.5 s while the factory is
// unlocked and on floor-state events. Hide() when the factory view is cleared.

#include <string>

namespace platform {
class Node;
}
class Factory;
class FactoryInfo;
class FloorInfo;

class FactoryUnlockUI {
public:
    enum class Group { None, UnlockFloor, Skip, UpgradeFactory };

    explicit FactoryUnlockUI(platform::Node* artView);
    ~FactoryUnlockUI();
    FactoryUnlockUI(const FactoryUnlockUI&) = delete;
    FactoryUnlockUI& operator=(const FactoryUnlockUI&) = delete;

    platform::Node* mFactoryUnlockArtView = nullptr;
    Factory* mFactory = nullptr;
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
    // Diamond price of skipping a wait with this many seconds left.
    static int SkipDiamondCost(long long secsLeft);

    // What the panel shows.
    bool mShown = false;
    Group mGroup = Group::None;
    std::string mTxtUnlockFloorCost, mTxtTimeLeft, mTxtDiamonCost, mTxtUpgradeFactoryCost;
    bool mUnlockInteractable = false, mUpgradeInteractable = false;
    int mAtFloorNum = 0;  // slot the panel moved to; 0 = the factory's upgrade position
};
