/*
 * Binds a FactoryInfo to a pooled view and keeps its floors, floating numbers and battle positions
 * in step with it. SetData builds the floor views and starts the dispatch countdown, LogicUpdate
 * drives both, and ClearData hands the parts back to the pool. Floors live as children of numbered
 * slots, so a view left in its slot can be used again. Numbers are listed in mEarnProxyList until
 * HideEarn or ClearData takes them out. Heroes, boss and chest are reached only through the
 * FactoryBattle seam.
 */
#include "world/Factory.h"
#include "framework/GameTuning.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "economy/FactoryDataMgr.h"
#include "economy/FactoryInfo.h"
#include "economy/FloorInfo.h"
#include "economy/RefFactory.h"
#include "economy/RefFloor.h"
#include "framework/ObjectPool.h"
#include "framework/ProjectRes.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/assets/FieldReader.h"
#include "world/CameraMgr.h"
#include "world/FactoryBattle.h"
#include "world/Floor.h"
#include "world/FxEarnProxy.h"
#include "world/WorldDialogs.h"

using platform::Node;

namespace {
glm::vec3 RandomOnUnitSphere() {
    // Uniform on the sphere: z uniform in [-1, 1], angle uniform.
    const float z = platform::Random::Range(-1.0f, 1.0f);
    const float a = platform::Random::Range(0.0f, 6.2831853f);
    // The square root keeps the point at length 1: z = 0.6 gives r = 0.8, and 0.36 + 0.64 = 1. The
    // max keeps a rounding error from putting a negative number under the root.
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}
}  // namespace

Factory::Factory() = default;
Factory::~Factory() = default;

int Factory::FactoryIndex() const { return mFacInfo ? mFacInfo->mRefFactoryID() : 0; }

// The battle's hooks rely on this order: the chest is bound before the floors exist, the boss is
// made after them. A null info builds no floors and touches neither dialog.
void Factory::SetData(FactoryInfo* info) {
    mFacInfo = info;
    FactoryBattle& battle = Seam<FactoryBattle>::Get();
    battle.BindTreasure(*this);
    CreateFloorViews();
    battle.CreateBoss(*this);
    // Rebuilt from the children on each binding, so every position starts out free and earlier
    // reservations are dropped.
    mHeroBattlePosDic.clear();
    if (mHeroBattlePoints) {
        for (const auto& child : mHeroBattlePoints->Children()) mHeroBattlePosDic.emplace_back(child.get(), false);
    }
    node()->SetActive(true);
    if (info && info->mIsUnlock()) {
        Seam<WorldDialogs>::Get().CloseNewWorld();
    } else if (info) {
        Seam<WorldDialogs>::Get().OpenNewWorld(FactoryDataMgr::Instance()->UnlockCost(info->mRefFactoryID()));
    }
    if (CameraMgr::IsEnabled()) {
        CameraMgr::Instance()->SetBackGroundColor(mBackGroundColor);
        CameraMgr::Instance()->SetBackGround(mBackGroundTex);
    }
    mDispatchCountDown = CountDown(1.0f, [this] {
        Seam<FactoryBattle>::Get().DispatchHero(*this);
    }, "FactoryDispatch");
}

// The id is logged first because FactoryIndex() gives 0 once mFacInfo is null. The factory's own
// node is recycled last, after its floors, battle parts and numbers have been dealt with.
void Factory::ClearData() {
    platform::Log::Info(fmt::format("BaseFactory ClearData FactoryID {0} ", FactoryIndex()));
    mFacInfo = nullptr;
    ClearFloors();
    Seam<FactoryBattle>::Get().ClearBattle(*this);
    // Loops over a copy: a number that calls HideEarn while it is being cleared erases itself from
    // mEarnProxyList, which would break a loop over the member itself.
    const std::vector<IFlyTxtChild*> numbers = mEarnProxyList;
    for (IFlyTxtChild* n : numbers) n->ClearData();
    mEarnProxyList.clear();
    ObjectPool::Instance().Recycle(node());
}

void Factory::LogicUpdate() {
    ++mTickCount;
    mDispatchCountDown.Tick();
    // Counts down without going below zero on the unsigned index: three views run as 2, 1, 0, and
    // an empty list never enters the loop.
    for (size_t i = mFloorViews.size(); i-- > 0;) mFloorViews[i]->LogicUpdate();
    Seam<FactoryBattle>::Get().UpdateBoss(*this);
}

// ---- floors ----

void Factory::CreateFloorViews() {
    // Existing views are left alone, so a rebuild has to call ClearFloors() first.
    if (!mFloorViews.empty() || !mFacInfo) return;
    for (const auto& [id, info] : mFacInfo->mFloorDic()) {
        // Stops at the first floor that is not unlocked, even if a later one is: unlocked,
        // unlocked, locked, unlocked gives two views.
        if (info->mState() != FloorState::Unlock) break;
        platform::Log::Info(fmt::format("CreateLayoutView FloorID {0}", id));
        Floor* floor = GetOrCreateFloor(info.get());
        // A floor whose slot or template fails is skipped and the rest still get views, so an
        // index in mFloorViews need not match a floor number. Look floors up with FloorOfID.
        if (!floor) continue;
        floor->SetData(this, info.get());
        mFloorViews.push_back(floor);
    }
}

void Factory::ClearFloors() {
    for (size_t i = mFloorViews.size(); i-- > 0;) mFloorViews[i]->ClearData();
    mFloorViews.clear();
}

Node* Factory::floorParent(int floorNum) const {
    const std::string name = fmt::format("Floor ({0})", floorNum);
    Node* slot = mFloors ? mFloors->FindChild(name) : nullptr;
    if (!slot) platform::Log::Error(fmt::format("Factory {0}: no floor slot '{1}'", node()->Name(), name));
    return slot;
}

// Returns the view without binding it; the caller must call SetData and add it to mFloorViews.
// Null means that the slot, the pooled object or its Floor component was not there.
Floor* Factory::GetOrCreateFloor(FloorInfo* info) {
    platform::Log::Info(fmt::format("CreateLayoutView level {0}", info->mRefFloorID()));
    Node* slot = floorParent(info->mFloorNum());
    if (!slot) return nullptr;
    Node* go = nullptr;
    if (slot->ChildCount() == 0) {
        go = ObjectPool::Instance().GetGO(ProjectRes::Path("Floor/" + info->mPrefab()), slot, true);
    } else {
        // An occupied slot gives back its first child, switched on again, instead of taking a
        // second view into the same place.
        go = slot->Child(0);
        go->SetActive(true);
    }
    if (!go) return nullptr;
    Floor* floor = go->GetComponent<Floor>();
    if (!floor) platform::Log::Error(fmt::format("Floor template {0} has no Floor component", info->mPrefab()));
    return floor;
}

Floor* Factory::FloorOfID(int floorID) const {
    for (Floor* f : mFloorViews)
        if (f->FloorID() == floorID) return f;
    return nullptr;
}

// Replaces one view, or adds one for a floor that had none. The new view goes to the end of
// mFloorViews, so the list's order can change. With an id the factory does not know, nothing is
// created.
void Factory::OnReloadFloor(int floorID) {
    if (!mFacInfo) return;
    if (Floor* old = FloorOfID(floorID)) {
        // Taken off the list before ClearData recycles it, so mFloorViews never holds a view that
        // is back in the pool.
        mFloorViews.erase(std::find(mFloorViews.begin(), mFloorViews.end(), old));
        old->ClearData();
    }
    FloorInfo* info = mFacInfo->FloorInfoOfID(floorID);
    if (!info) return;
    Floor* floor = GetOrCreateFloor(info);
    if (!floor) return;
    floor->SetData(this, info);
    mFloorViews.push_back(floor);
    floor->OnCancelSelected();
}

void Factory::OnReloadFloors() {
    ClearFloors();
    CreateFloorViews();
}

void Factory::OnCollect() {
    for (Floor* f : mFloorViews) f->OnCollect();
}

// ---- floating numbers ----

void Factory::ShowFlyTxt(const std::string& path, const std::string& name, const glm::vec3& position,
                         double amount, int earnType) {
    // Tuning is read on each call, so changed settings apply to the next number.
    const GameTuning* data = &GameTuning::Current();
    if (!data->mIsShowFlyTxt) return;
    Node* go = ObjectPool::Instance().Get(ProjectRes::Path(path), name, nullptr, false);
    if (!go) return;
    // The random part spreads numbers shown at the same spot so that they do not cover each other.
    go->SetPosition(position + data->FlyEarnTxtOffset + RandomOnUnitSphere() * data->FlyEarnTxtRandom);
    const int floors = mFacInfo ? mFacInfo->mUnlockedFloorNum() : 1;
    // Grows with each unlocked floor after the first: base 1.0 and step 0.1 with three floors give
    // 1.2. An unbound factory counts as one floor.
    go->SetLocalScale(glm::vec3(data->FlyTxtBaseScale + data->FlyTxtMultiByLevel * static_cast<float>(floors - 1)));
    if (CameraMgr::IsEnabled()) CameraMgr::Instance()->LookCamera(*go);
    FxEarnProxy* proxy = FxEarnProxy::GetOrAdd(*go);
    proxy->SetData(amount, this, static_cast<FxEarnType>(earnType), data->mShowDecimal);
    // A pooled object can bring back a proxy that is still listed. Keeping entries unique lets
    // HideEarn erase just one.
    if (std::find(mEarnProxyList.begin(), mEarnProxyList.end(), proxy) == mEarnProxyList.end())
        mEarnProxyList.push_back(proxy);
}

void Factory::ShowEarn(const glm::vec3& position, double gain) {
    ShowFlyTxt("Particle", "CoinFlyTxt", position, gain, static_cast<int>(FxEarnType::Default));
}

void Factory::ShowEarn(int floorID, double gain) {
    if (Floor* f = FloorOfID(floorID)) ShowEarn(f->node()->Position(), gain);
}

void Factory::ShowHeal(const glm::vec3& position, double amount) {
    ShowFlyTxt("Other", "HealFlyTxt", position, amount, static_cast<int>(FxEarnType::HP));
}

void Factory::ShowDamage(const glm::vec3& position, double amount) {
    ShowFlyTxt("Other", "DamageFlyTxt", position, amount, static_cast<int>(FxEarnType::Damage));
}

// A proxy that is not listed is ignored, so hiding twice does no harm.
void Factory::HideEarn(IFlyTxtChild* proxy) {
    auto it = std::find(mEarnProxyList.begin(), mEarnProxyList.end(), proxy);
    if (it != mEarnProxyList.end()) mEarnProxyList.erase(it);
}

// ---- battle positions ----

Node* Factory::GetBattlePos() {
    // Searches in child order. The position stays reserved until SetBattlePosUsage frees it or
    // SetData rebuilds the list.
    for (auto& [pos, used] : mHeroBattlePosDic) {
        if (!used) {
            used = true;
            return pos;
        }
    }
    return nullptr;
}

void Factory::SetBattlePosUsage(Node* pos, bool isUsed) {
    for (auto& [p, used] : mHeroBattlePosDic)
        if (p == pos) used = isUsed;
}

// Falls back to the factory's own position when the template binds no boss point.
glm::vec3 Factory::mBossBornPos() const { return mBossBorn ? mBossBorn->Position() : node()->Position(); }

void Factory::Read(platform::FieldReader& r) {
    r.ReadNodeRef("mFloors", mFloors);
    r.ReadNodeRef("mAllHeroes", mAllHeroes);
    r.ReadNodeRef("mFactoryUnlockArtView", mFactoryUnlockArtView);
    r.ReadNodeRef("mUpgradeFacPos", mUpgradeFacPos);
    r.ReadNodeRef("mHeroBattlePoints", mHeroBattlePoints);
    r.ReadNodeRef("mBossBorn", mBossBorn);
    r.ReadNodeRef("mBossUltLine", mBossUltLine);
    r.ReadNodeRef("mTreasure", mTreasure);
    mBackGroundTex = r.ReadString("mBackGroundTex", mBackGroundTex);
    mBackGroundColor = r.ReadColor("mBackGroundColor", mBackGroundColor);
}
