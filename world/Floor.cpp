/*
 * Turns frame time into finished products for one floor and keeps the small stack that shows them.
 * LogicUpdate advances the work clock, moves the dissolve one step per cycle and, once the cycle
 * count reaches the level's target, spawns a product, pays the factory and broadcasts the event.
 * mProductNum is the stock count and can exceed mProducts, which holds just the views. LogicUpdate
 * does nothing until SetData has bound a factory and a floor; ClearData hands the views back to
 * the pool.
 */
#include "world/Floor.h"

#include <algorithm>

#include <fmt/format.h>

#include "economy/FactoryInfo.h"
#include "economy/FloorInfo.h"
#include "economy/ProductionClock.h"
#include "economy/RefFactory.h"
#include "economy/RefFloor.h"
#include "framework/EventManager.h"
#include "framework/ObjectPool.h"
#include "framework/ProjectRes.h"
#include "framework/TutorialGuide.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/anim/Animation.h"
#include "platform/assets/FieldReader.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "world/CameraMgr.h"
#include "world/Factory.h"
#include "world/FactoryBattle.h"
#include "world/GameViewMgr.h"
#include "world/Product.h"
#include "world/WorldEvents.h"

using platform::Node;

namespace {
// The dissolve value runs downwards, from 2 (not formed) to -2 (complete), which is the distance
// of 4 that SetHitTarget divides.
constexpr float kFormed = -2.0f;
constexpr float kNotFormed = 2.0f;
constexpr int kShownStack = 3;
constexpr float kStackStep = 0.6f;
}  // namespace

Floor::Floor() = default;
Floor::~Floor() = default;

int Floor::HitTargetOfLevel(int level) { return ProductionClock::CyclesPerProduct(level); }

int Floor::FloorNum() const { return mFloorInfo ? mFloorInfo->mFloorNum() : 0; }
int Floor::FloorID() const { return mFloorInfo ? mFloorInfo->mRefFloorID() : 0; }

glm::vec3 Floor::mHeroEquipPos() const { return mHeroEquip ? mHeroEquip->Position() : node()->Position(); }

// Reading mProductMat alone is enough, because SetDissolve writes one value to the parts together.
float Floor::ProductOffset() const { return mProductMat ? mProductMat->GetFloat(kDisappearOffset, kNotFormed) : kNotFormed; }

void Floor::SetDissolve(float value) {
    if (!mProductMat) return;
    // A product is several parts; they all form together. The item's parts never change,
    // so they are gathered once.
    if (mProductParts.empty()) mProductMat->node()->GetComponentsInChildren<platform::MeshRenderer>(mProductParts, true);
    for (platform::MeshRenderer* m : mProductParts) m->SetFloat(kDisappearOffset, value);
}

void Floor::SetData(Factory* fac, FloorInfo* floorInfo) {
    mFactory = fac;
    mFloorInfo = floorInfo;
    // The lists are just emptied here and nothing is recycled; giving products back is ClearData's
    // work.
    mHeroes.clear();
    mProducts.clear();
    mProductNum = 0;
    mBookNum = 0;
    SetHitTarget();
    mAnimation = node()->GetComponentInChildren<platform::Animation>(true);
}

void Floor::ClearData() {
    platform::Log::Info(fmt::format("ClearData Floor {0}", FloorNum()));
    // Heroes go first, while mHeroes and the floor binding are still intact for the battle code.
    Seam<FactoryBattle>::Get().ClearHeroes(*this);
    mHeroes.clear();
    for (Product* p : mProducts) {
        p->Stop();
        ObjectPool::Instance().Recycle(p->node());
    }
    mProducts.clear();
    // The pooled view comes back for the same slot: a selection must not survive it.
    if (GameViewMgr::IsEnabled()) GameViewMgr::Instance()->ForgetSelection(*this);
    ObjectPool::Instance().Recycle(node());
}

void Floor::SetHitTarget() {
    mTargetHitNum = HitTargetOfLevel(mFloorInfo ? mFloorInfo->mLevel() : 1);
    SetDissolve(kNotFormed);
    // The share of the way covered per cycle: a target of 6 gives about 0.667, so the item stands
    // at 1.333 after the first hit and at -2 after the sixth.
    mProductMatOffsetOnceVal = 4.0f / static_cast<float>(mTargetHitNum);
}

void Floor::PoseAnimation(float time) {
    // The work clip only shows the cycle; production counts on mAnimTime alone.
    if (!mAnimation || !platform::FramePosesShown() || !mAnimation->GetClip()) return;
    // Play and Stop enclose the sample within one call, so the clip is not left running between
    // frames.
    mAnimation->Play();
    mAnimation->SetTime(time);
    mAnimation->Sample();
    mAnimation->Stop();
}

void Floor::LogicUpdate() {
    if (!mFactory || !mFloorInfo || !mFactory->mFacInfo) return;
    if (mGOFinger) {
        const bool finger = FloorNum() == 1 && TutorialGuide::IsAt(GuideType::TouchFloor);
        if (finger && CameraMgr::IsEnabled()) CameraMgr::Instance()->LookCamera(*mGOFinger);
        if (mGOFinger->ActiveSelf() != finger) mGOFinger->SetActive(finger);
    }

    PoseAnimation(mAnimTime);
    mAnimTime += ProductionClock::AnimStep(platform::Time::DeltaTime(), mFactory->mFacInfo->mBaseSpeedMulti());
    // mCurHitNum still holds the finished cycles, hence the + 1 for the hit now landing; the
    // frames from here to the cycle's end write the same value. mHitTime must not lie above
    // mAnimEndTime, or a cycle could end without its step.
    if (mAnimTime >= mHitTime) {
        SetDissolve(std::clamp(kNotFormed - mProductMatOffsetOnceVal * static_cast<float>(mCurHitNum + 1), kFormed,
                               kNotFormed));
    }
    if (mAnimTime >= mAnimEndTime) {
        mAnimTime = 0.0f;
        PoseAnimation(0.0f);
        ++mCurHitNum;
        if (mCurHitNum >= mTargetHitNum) {
            mCurHitNum = 0;
            // LogicUpdate reads the level again at this point and not during an item, so a level
            // gained halfway through does not by itself change the running target.
            SetHitTarget();
            GenProduct();
            const double gain = mFloorInfo->mUnitPrice();
            mFactory->mFacInfo->AddCoin(gain);
            mFactory->ShowEarn(node()->Position(), gain);
            // The achievements count it; the product is the floor's own kind.
            EventManager::Broadcast(LGEventAddProduct(mFactory->mFacInfo->mRefFactoryID(), mFloorInfo->mRefFloorID(),
                                                      mFloorInfo->mRefFloorID()));
        }
    }
    // Heroes update after production, so a product finished in this frame already counts in
    // mIsEnough.
    Seam<FactoryBattle>::Get().UpdateHeroes(*this);
    UpdateHints();
}

void Floor::UpdateHints() {
    if (!mHintUpgrade) return;
    const bool show = mFloorInfo->mCanUpgrade().mSuccess && !IsSelected();
    if (mHintUpgrade->ActiveSelf() != show) mHintUpgrade->SetActive(show);
}

void Floor::GenProduct() {
    const std::string path = ProjectRes::Path("Floor/" + mFloorInfo->mUIPrefab());
    Node* parent = mProductBorn ? mProductBorn : node();
    Node* go = ObjectPool::Instance().GetGO(path, parent, true);
    if (!go) return;
    go->SetLocalScale(glm::vec3(1.0f));
    Product* product = go->GetComponent<Product>();
    if (!product) product = go->AddComponent<Product>();
    const glm::vec3 base = mProductStack ? mProductStack->Position() : node()->Position();
    // The slot comes from the count before it is raised: with 0, 1 or 2 products in stock the new
    // one lands 0, 0.6 or 1.2 above the base. From 3 on it is sent to the base itself with the
    // clear flag set.
    const bool clear = mProductNum >= kShownStack;
    glm::vec3 target = base;
    if (!clear) target.y += kStackStep * static_cast<float>(mProductNum);
    const glm::vec3 mid = mProductMid ? mProductMid->Position() : target;
    product->SetData(this, target, mid, clear);
    mProducts.push_back(product);
    // Products beyond the shown stack are counted too, but not one for which the pool gave no
    // node.
    ++mProductNum;
}

void Floor::RemoveProduct() {
    --mProductNum;
    --mBookNum;
    // With 5 in stock, taking one leaves 4 and up to 3 views stay; with 2 in stock, one stays. The
    // lower bound of 0 keeps a negative count from becoming a huge size_t.
    const size_t keep = static_cast<size_t>(std::clamp(mProductNum, 0, kShownStack));
    while (mProducts.size() > keep) ClearProductView(mProducts.back());
}

void Floor::ClearProductView(Product* product) {
    auto it = std::find(mProducts.begin(), mProducts.end(), product);
    // A product that is no longer listed is ignored, so a repeated call does not recycle its node
    // twice.
    if (it == mProducts.end()) return;
    mProducts.erase(it);
    product->Stop();
    ObjectPool::Instance().Recycle(product->node());
}

void Floor::OnSelected() {
    platform::Log::Info(fmt::format("OnFloorSelected {0}", FloorNum()));
    TutorialGuide::Trigger(GuideType::TouchFloor);
}

void Floor::OnCancelSelected() { platform::Log::Info(fmt::format("OnFloorSelected {0}", FloorNum())); }

bool Floor::IsSelected() const {
    return GameViewMgr::IsEnabled() && GameViewMgr::Instance()->SelectedFloor() == this;
}

void Floor::Read(platform::FieldReader& r) {
    r.ReadComponentRef("mProductMat", mProductMat);
    r.ReadNodeRef("mFloorArtView", mFloorArtView);
    r.ReadNodeRef("mHintUpgrade", mHintUpgrade);
    r.ReadNodeRef("mHeroEquip", mHeroEquip);
    r.ReadNodeRef("mProductBorn", mProductBorn);
    r.ReadNodeRef("mProductStack", mProductStack);
    r.ReadNodeRef("mProductMid", mProductMid);
    r.ReadNodeRef("mGOFinger", mGOFinger);
    mHitTime = r.ReadFloat("mHitTime", mHitTime);
    mAnimEndTime = r.ReadFloat("mAnimEndTime", mAnimEndTime);
}
