#pragma once
// The view of one factory (world): the component on the root of a factory template. It
// builds the floor views of the unbroken run of open floors from the bottom, ticks them
// (production), shows floating numbers, owns the hero battle positions and hands the
// battle moments to the installed FactoryBattle (world/FactoryBattle.h).
//
// Life: GameViewMgr takes the template from the pool and calls SetData(info); from then on
// the launcher calls LogicUpdate() every frame; ClearData() gives floors, numbers and the
// factory itself back to the pool. SetData again on a live view rebinds it in place.
// Scene bindings come from the template (fields below, node paths from its root).

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "framework/CountDown.h"
#include "platform/scene/Component.h"
#include "world/FlyTxt.h"

namespace platform {
class FieldReader;
}
class FactoryInfo;
class FloorInfo;
class Floor;

class Factory : public platform::Component, public IFlyTxtParent {
public:
    Factory();
    ~Factory() override;

    // ---- scene bindings ----
    platform::Node* mFloors = nullptr;            // slots "Floor (1)" .. "Floor (10)"
    platform::Node* mAllHeroes = nullptr;
    platform::Node* mFactoryUnlockArtView = nullptr;  // where the unlock panel stands in the world
    platform::Node* mUpgradeFacPos = nullptr;
    platform::Node* mHeroBattlePoints = nullptr;
    std::vector<std::pair<platform::Node*, bool>> mHeroBattlePosDic;  // child order; true = in use
    platform::Node* mBossBorn = nullptr;
    platform::Node* mBossUltLine = nullptr;
    platform::Node* mTreasure = nullptr;          // the chest node (layer 8)
    std::string mBackGroundTex;                   // picture path; empty for none
    glm::vec4 mBackGroundColor{0.55f, 0.75f, 0.95f, 1.0f};

    // ---- state ----
    FactoryInfo* mFacInfo = nullptr;
    std::vector<IFlyTxtChild*> mEarnProxyList;
    CountDown mDispatchCountDown;  // 1 s: DispatchHero
    std::vector<Floor*> mFloorViews;
    platform::Component* mBattleLink = nullptr;  // the installed battle's part of this view, once made
    uint64_t mTickCount = 0;       // LogicUpdate calls: one a frame (benchmarks tick the same)

    // ---- binding and per-frame work ----
    void SetData(FactoryInfo* info);
    void ClearData();
    void LogicUpdate();

    // ---- floors ----
    void CreateFloorViews();
    void ClearFloors();
    Floor* GetOrCreateFloor(FloorInfo* info);
    platform::Node* floorParent(int floorNum) const;  // null (logged) when the slot is missing
    Floor* FloorOfID(int floorID) const;
    void OnReloadFloor(int floorID);
    void OnReloadFloors();
    void OnCollect();

    // ---- floating numbers ----
    // Nothing is shown while DataMgr's mIsShowFlyTxt is off. The by-id form shows nothing
    // for a floor without a view.
    void ShowEarn(const glm::vec3& position, double gain);
    void ShowEarn(int floorID, double gain);
    void ShowHeal(const glm::vec3& position, double amount);
    void ShowDamage(const glm::vec3& position, double amount);
    void HideEarn(IFlyTxtChild* proxy) override;

    // ---- battle positions and boss queries (used by the battle code) ----
    platform::Node* GetBattlePos();  // reserves and returns the first free position, or null
    void SetBattlePosUsage(platform::Node* pos, bool isUsed);
    glm::vec3 mBossBornPos() const;
    // Current boss health, kept by the battle code; the view only asks whether it is down.
    double mCurBossHealth = 0.0;
    bool mIsBossDeath() const { return mCurBossHealth <= 0.0; }

    int FactoryIndex() const;  // RefFactory.Index of mFacInfo, 0 when unbound

    void Read(platform::FieldReader& r);

private:
    void ShowFlyTxt(const std::string& path, const std::string& name, const glm::vec3& position, double amount,
                    int earnType);
};
