#pragma once
// The registry through which other code reaches the factory model without depending on it:
// one slot for the income source, one for the factory source, one for heroes (never filled
// in this game). Start-up registers FactoryDataMgr in the first two. An empty slot answers
// with neutral values (0, false, "").

#include <cstdint>
#include <string>

#include "framework/KxSingleton.h"

class IModeIncome {
public:
    virtual ~IModeIncome() = default;
    // One second of base income: the yardstick for sizing coin rewards.
    virtual double IncomeBasePerSec() = 0;
};

class IModeFacory {
public:
    virtual ~IModeFacory() = default;
    virtual int32_t mCurFacID() const = 0;
    virtual bool mCanUnlock() = 0;
    virtual bool UnlockCurWorld() = 0;
};

class IModeHero {
public:
    virtual ~IModeHero() = default;
    virtual int32_t CurMaxHeroLevel() = 0;
    virtual std::string CurMaxHeroShowPrefab() = 0;
};

class FactoryMgr : public KxSingleton<FactoryMgr> {
public:
    // Slots are not owned; a registered source must outlive its registration (pass null to clear).
    void RegIncome(IModeIncome* mgr) { mIModeIncome = mgr; }
    void RegFactory(IModeFacory* mgr) { mIModeFacory = mgr; }
    void RegHero(IModeHero* mgr) { mIModeHero = mgr; }

    double IncomeBasePerSec() { return mIModeIncome ? mIModeIncome->IncomeBasePerSec() : 0.0; }
    int32_t CurFacID() const { return mIModeFacory ? mIModeFacory->mCurFacID() : 0; }
    bool mCanUnlock() { return mIModeFacory && mIModeFacory->mCanUnlock(); }
    bool UnlockCurWorld() { return mIModeFacory && mIModeFacory->UnlockCurWorld(); }
    // No source in this game: callers must not rely on these.
    int32_t CurMaxHeroLevel() { return mIModeHero ? mIModeHero->CurMaxHeroLevel() : 0; }
    std::string CurMaxHeroShowPrefab() { return mIModeHero ? mIModeHero->CurMaxHeroShowPrefab() : std::string(); }

    IModeIncome* mIModeIncomeSlot() const { return mIModeIncome; }
    IModeFacory* mIModeFacorySlot() const { return mIModeFacory; }

private:
    friend class KxSingleton<FactoryMgr>;
    FactoryMgr() = default;

    IModeIncome* mIModeIncome = nullptr;
    IModeFacory* mIModeFacory = nullptr;
    IModeHero* mIModeHero = nullptr;
};
