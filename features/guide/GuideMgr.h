#pragma once
// The first-play tutorial: a stored step (the guide level, "Global_GuideLevel", from 1) that
// moves on when the player does the expected action; level 6 means finished. The views read
// the level to show their fingers; the actions report through TriggerGuide, which counts only
// the step in progress, so the steps happen in order and never go back.
//
// Steps: 1 unlock the first floor, 2 collect, 3 touch a floor, 4 upgrade a floor, 5 open a
// chest (framework/GuideType.h). Created first among the logic managers at start-up; the
// rest of the game reaches it through the TutorialGuide seam (framework/TutorialGuide.h).

#include <array>
#include <memory>
#include <string>

#include "framework/EnabledFlag.h"
#include "framework/GuideType.h"
#include "framework/KxSingleton.h"
#include "framework/RefBase.h"
#include "platform/Subscription.h"

class IntCfgKey;

inline constexpr std::array<RefEnumMember, 5> kGuideTypeNames{{{"UnlockFirstFloor", 1},
                                                               {"Collect", 2},
                                                               {"TouchFloor", 3},
                                                               {"UpgradeFloor", 4},
                                                               {"ClickTreasure", 5}}};

// A row of the guide table: the step (Index = guide level), its action and its text (a term).
class RefGuide : public RefBase {
public:
    static inline RefTable<int, RefGuide> cacheMap{"RefGuide"};
    static const RefGuide* GetRef(int index) { return cacheMap.GetRef(index); }
    static const RefGuide* GetByActType(const std::string& actType);
    std::string GetFirstKeyName() const override { return "Index"; }
    void LoadByLine(const RefCellMap& _value, int _line) override;

    int Index = 0;
    std::string ActType;
    std::string Desc;
};

class GuideMgr : public LogicSingleton<GuideMgr> {
public:
    static constexpr const char* kTypeName = "GuideMgr";
    static inline EnabledFlag<GuideMgr> IsEnabled;

    std::unique_ptr<IntCfgKey> mKeyGuideLevel;
    const RefGuide* mCurGuide = nullptr;

    ~GuideMgr() override;
    void Init() override;
    void Clear() {}

    int mGuideLevel() const;
    // Unless forced, only the step in progress counts: its action moves the level on by one.
    void TriggerGuide(int conditionLevel, bool force);
    void StepGuide();
    void ForceSetGuideLevel(int level);
    bool IsGuideByType(GuideType actType) const;
    // The step of that action is done (false when the table has no such step).
    bool IsGuideGreaterThan(GuideType actType) const;

private:
    friend class LogicSingleton<GuideMgr>;
    GuideMgr();
    void SetLevel(int level);
    void LoadCurGuide();
    platform::Subscriptions mSubs;
};
