#pragma once
// The view of one floor: the component on the root of a floor template. Each frame its work
// animation is posed by time (never played freely, so it follows the speed factor exactly);
// after the floor level's number of work cycles a product is finished: it flies to the
// floor's stack, its unit price goes to the factory's pot and a coin number rises.
//
// Life: Factory.GetOrCreateFloor takes the template from the pool, SetData(fac, info) binds
// it, the factory calls LogicUpdate() every frame, ClearData() gives heroes, products and
// the floor back to the pool. The production progress (mAnimTime, mCurHitNum) is not saved.
// Template fields: the node references below and "mHitTime", "mAnimEndTime".

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "economy/ProductionClock.h"
#include "platform/scene/Component.h"

namespace platform {
class Animation;
class FieldReader;
class MeshRenderer;
}
class Factory;
class FloorInfo;
class Product;

class Floor : public platform::Component {
public:
    static constexpr const char* kDisappearOffset = "_DisappearOffset";

    Floor();
    ~Floor() override;

    // ---- scene bindings ----
    platform::MeshRenderer* mProductMat = nullptr;  // the item being worked on
    platform::Node* mFloorArtView = nullptr;  // where the floor's panel stands in the world
    platform::Node* mHintUpgrade = nullptr;  // optional
    platform::Node* mHeroEquip = nullptr;
    platform::Node* mProductBorn = nullptr;
    platform::Node* mProductStack = nullptr;
    platform::Node* mProductMid = nullptr;
    platform::Node* mGOFinger = nullptr;     // optional

    // ---- state ----
    Factory* mFactory = nullptr;
    FloorInfo* mFloorInfo = nullptr;
    platform::Component* mBattleLink = nullptr;  // the installed battle's part of this view, once made
    platform::Animation* mAnimation = nullptr;
    float mAnimTime = 0.0f;
    float mHitTime = ProductionClock::kHitSecs;
    float mAnimEndTime = ProductionClock::kWorkCycleSecs;
    int mCurHitNum = 0;
    int mTargetHitNum = 6;
    float mProductMatOffsetOnceVal = 4.0f / 6.0f;
    int mProductNum = 0;
    int mBookNum = 0;
    std::vector<platform::Component*> mHeroes;  // the battle code's hero components
    std::vector<Product*> mProducts;

    // ---- binding and per-frame work ----
    void SetData(Factory* fac, FloorInfo* floorInfo);
    void ClearData();
    void LogicUpdate();

    // ---- production ----
    // SetHitTarget: cycles per product from the level, dissolve back to "not formed".
    void SetHitTarget();
    void GenProduct();
    // A hero took a product: both counters drop; the stack view keeps at most
    // min(mProductNum, 3) products.
    void RemoveProduct();
    void ClearProductView(Product* product);
    static int HitTargetOfLevel(int level);

    // ---- selection (GameViewMgr.SelectFloor calls these; the panel follows the selection) ----
    void OnSelected();
    void OnCancelSelected();
    void OnCollect() {}
    bool IsSelected() const;

    // ---- heroes (used by the battle code) ----
    glm::vec3 mHeroEquipPos() const;
    bool mIsEnough() const { return mProductNum - mBookNum > 0; }
    int FloorNum() const;
    int FloorID() const;
    float ProductOffset() const;  // the current dissolve value of mProductMat

    void Read(platform::FieldReader& r);

private:
    void PoseAnimation(float time);
    void SetDissolve(float value);
    void UpdateHints();

    std::vector<platform::MeshRenderer*> mProductParts;  // every mesh of the item, mProductMat first
};
