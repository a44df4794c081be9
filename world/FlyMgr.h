#pragma once
// When a flying reward may cross the screen, and the fly buttons that keep a declined offer
// available for a while. A flying reward is sent every MaxShowFlyTime (60) seconds of game
// time counted only while a rewarded advertisement is ready and no flying reward is up;
// the flying-reward window clears IsShowFly when it hides the object.
//
// Lifecycle: FlyMgr::Create() at start-up (after the currency managers), LogicUpdate() every
// frame while IsEnabled. Hero summoning does not exist yet, so Init gates the AddHero kind
// off (mFuncCheckAddHero answers false): it is never offered and its button never opens.

#include <any>
#include <cstdint>
#include <functional>
#include <vector>
#include <map>

#include "framework/EnabledFlag.h"
#include "framework/FlyRewardType.h"
#include "framework/KxSingleton.h"
#include "platform/Subscription.h"
#include "world/FlyBtnLogic.h"

class FlyMgr : public LogicSingleton<FlyMgr> {
public:
    static constexpr const char* kTypeName = "FlyMgr";
    static inline EnabledFlag<FlyMgr> IsEnabled;

    std::function<bool()> mFuncCheckAddHero;
    std::map<FlyRewardType, FlyBtnLogic> mFlyBtnLogics;
    bool IsShowFly = false;
    float curShowFlyTime = 0.0f;

    ~FlyMgr() override;
    void Init() override;
    void Clear() {}
    void LogicUpdate();
    int64_t LastTickFrame() const { return mLastTickFrame; }
    void UpdateFlyTime();
    // Sends a flying reward now.
    void OpenFly();
    bool IsFlyTypeEnable(FlyRewardType type) const;
    void OpenFlyBtn(FlyRewardType type);
    void CloseFlyBtn(FlyRewardType type);
    // The logic of a kind (every kind has one after Init).
    FlyBtnLogic& LogicOf(FlyRewardType type);

    static constexpr FlyRewardType kAllTypes[] = {FlyRewardType::AddHero, FlyRewardType::AutoCollect,
                                                  FlyRewardType::Boost, FlyRewardType::Coin, FlyRewardType::Profit};
    static const char* TypeName(FlyRewardType type);

private:
    friend class LogicSingleton<FlyMgr>;
    FlyMgr() = default;
    void OnFactoryChange(const std::vector<std::any>&);
    int64_t mLastTickFrame = -1;
    platform::Subscriptions mSubs;
};
