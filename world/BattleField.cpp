/*
 * Runs the fight of one bound factory: sends out heroes, drives the boss's attack and healing, and
 * turns a kill into coins and the next boss. Strikes enter through BossAttacked; at zero health
 * the boss plays its death and reports back to BossDeath, which raises the level and brings up the
 * chest, and GetReward then starts the delayed spawn. mCurBoss is set only while the boss can
 * fight, whereas mBossModel stays set until the instance is recycled, so a model without mCurBoss
 * is a dying boss. Health changes go through SetBossHealth so that the host hears of them.
 */
#include "world/BattleField.h"

#include <algorithm>

#include <fmt/format.h>

#include "economy/FactoryInfo.h"
#include "economy/FloorInfo.h"
#include "framework/EventManager.h"
#include "framework/GameSounds.h"
#include "framework/ObjectPool.h"
#include "framework/ProjectRes.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/scene/Node.h"
#include "world/BattleHost.h"
#include "world/Boss.h"
#include "world/Hero.h"
#include "world/Treasure.h"
#include "world/WorldEvents.h"

namespace {
constexpr int kBossTemplateCount = 5;
constexpr float kDispatchInterval = 1.0f;
constexpr float kDebugClearZ = -25.0f;
}  // namespace

std::string BattleResPath(const std::string& path) {
    return ProjectRes::Path(path);
}

BattleField::~BattleField() {
    // The waiting spawn routine uses this object, so it must be stopped before the object goes.
    CancelPendingBoss();
    if (sCurrent == this) sCurrent = nullptr;
}

// ---- binding ----

void BattleField::Bind(BattleHost* host, FactoryInfo* info, const BattleNodes& nodes) {
    mHost = host;
    mFacInfo = info;
    mNodes = nodes;
    sCurrent = this;
    CancelPendingBoss();
    if (mNodes.mTreasure) {
        mNodes.mTreasure->ClearData();
        mNodes.mTreasure->SetData(this);
    }
}

void BattleField::RestartBoss() {
    CancelPendingBoss();
    // A second bind of the same view must not leave the earlier boss standing.
    RecycleBoss();
    InitBoss();
    CreateBoss();
}

void BattleField::SetData(BattleHost* host, FactoryInfo* info, const BattleNodes& nodes) {
    Bind(host, info, nodes);
    RestartBoss();
    mDispatchCountDown = CountDown(kDispatchInterval, [this] { DispatchHero(); }, "DispatchHero");
}

void BattleField::ClearData() {
    CancelPendingBoss();
    RecycleBoss();
    if (mNodes.mTreasure) mNodes.mTreasure->ClearData();
    // The host is told of the zero health while mHost is still set; once the pointer is cleared,
    // SetBossHealth reaches nobody.
    SetBossHealth(0.0);
    mDispatchCountDown.Stop();
    mFacInfo = nullptr;
    mHost = nullptr;
    // Another field may have been bound since; its place as Current() is left alone.
    if (sCurrent == this) sCurrent = nullptr;
}

void BattleField::TickDispatch() {
    if (mFacInfo) mDispatchCountDown.Tick();
}

void BattleField::UpdateBattle() {
    if (mFacInfo && mCurBossHealth > 0.0 && mCurBoss) UpdateBoss();
}

float BattleField::BaseSpeed() const { return mFacInfo ? mFacInfo->mBaseSpeedMulti() : 1.0f; }

// ---- heroes ----

HeroFloor* BattleField::PickFloorWithProduct() {
    if (!mHost) return nullptr;
    std::vector<HeroFloor*>& candidates = mScratchFloors;
    candidates.clear();
    const int count = mHost->HeroFloorCount();
    for (int i = 0; i < count; ++i) {
        HeroFloor* floor = mHost->HeroFloorAt(i);
        if (floor && floor->mFreeProductNum() > 0) candidates.push_back(floor);
    }
    if (candidates.empty()) return nullptr;
    return candidates[platform::Random::Range(0, static_cast<int>(candidates.size()))];
}

void BattleField::DispatchHero() {
    if (!mHost || mHost->HeroFloorCount() == 0) return;
    // Checked before a floor is picked, because GenHeroView books a product and the new hero needs
    // a place to stand.
    if (!HasFreeBattlePos()) return;
    if (HeroFloor* floor = PickFloorWithProduct()) floor->GenHeroView(*this);
}

platform::Node* BattleField::GetBattlePos() { return mHost ? mHost->GetBattlePos() : nullptr; }

void BattleField::SetBattlePosUsage(platform::Node* pos, bool isUsed) {
    if (mHost) mHost->SetBattlePosUsage(pos, isUsed);
}

bool BattleField::HasFreeBattlePos() const { return mHost && mHost->HasFreeBattlePos(); }

void BattleField::SetBossHealth(double health) {
    mCurBossHealth = health;
    if (mHost) mHost->OnBossHealthChanged(health);
}

void BattleField::DebugClearHeroes() {
    if (!mHost) return;
    for (int i = 0; i < mHost->HeroFloorCount(); ++i) {
        if (HeroFloor* floor = mHost->HeroFloorAt(i)) floor->AtkHeroes(kDebugClearZ);
    }
}

std::string BattleField::HeroTemplatePath(const HeroFloor& floor) const {
    const FloorInfo* info = floor.HeroFloorInfo();
    return BattleResPath("Hero/" + (info ? info->mHeroPrefab() : std::string()));
}

// ---- boss ----

void BattleField::InitBoss() {
    mBossAtkTimer = 0.0f;
    mBossHealTimer = 0.0f;
    // Starting full makes the first heal fall due the moment the wait is over instead of
    // kBossHealEvery later.
    mBossHealOnceTimer = kBossHealEvery;
    mBossNumList.clear();
    for (int n = 1; n <= kBossTemplateCount; ++n) mBossNumList.push_back(n);
}

void BattleField::CreateBoss() {
    mPendingBoss = 0;
    if (!mFacInfo) return;
    RecycleBoss();
    // The heal timers are left as they are: the boss starts at full health, where UpdateBoss
    // returns before using them, and the first hit resets both.
    mBossAtkTimer = 0.0f;
    if (mBossNumList.empty()) InitBoss();
    // The front number is used and moved to the back: 1 2 3 4 5 gives boss 1 and leaves 2 3 4 5 1.
    const int n = mBossNumList.front();
    const std::string path = BattleResPath(fmt::format("Boss/Boss_{0}", n));
    // The rotation moves on even when the template is missing, so one bad file is skipped.
    mBossNumList.erase(mBossNumList.begin());
    mBossNumList.push_back(n);

    platform::Node* model = ObjectPool::Instance().GetGO(path, mNodes.mBossBorn, true);
    if (!model) return;
    Boss* boss = model->GetComponentInChildren<Boss>(true);
    if (!boss) {
        platform::Log::Error(fmt::format("CreateBoss: {0} has no Boss component", path));
        ObjectPool::Instance().Recycle(model);
        return;
    }
    mBossModel = model;
    mCurBoss = boss;
    boss->Init(this);
    boss->ShowLookOf(mFacInfo->mRefFactoryID());
    SetBossHealth(mFacInfo->mBossHealth());
    boss->SetStateBar(1.0, 1.0);
}

void BattleField::UpdateBoss() {
    if (!mCurBoss || !mFacInfo) return;
    // The speed factor shortens the attack interval and the heal waits alike: at factor 2, an
    // interval of 10 seconds passes in 5.
    const float dt = platform::Time::DeltaTime() * BaseSpeed();

    mBossAtkTimer += dt;
    if (mBossAtkTimer >= mFacInfo->mBossAtkInterval) {
        // Attack only starts the animation; the floors are told to kill their heroes in this same
        // frame, without waiting for a clip event.
        mCurBoss->Attack();
        mBossAtkTimer = 0.0f;
        const float line = mNodes.mBossUltLine ? mNodes.mBossUltLine->Position().z : 0.0f;
        if (mHost) {
            for (int i = 0; i < mHost->HeroFloorCount(); ++i) {
                if (HeroFloor* floor = mHost->HeroFloorAt(i)) floor->AtkHeroes(line);
            }
        }
    }
    if (!mCurBoss) return;

    const double max = mFacInfo->mBossHealth();
    if (mCurBossHealth >= max) return;
    mBossHealTimer += dt;
    // Healing has two stages: mBossHealTimer must first reach the wait and then stays past it,
    // while mBossHealOnceTimer paces the single heals. A hit restarts both.
    if (mBossHealTimer < mFacInfo->BossHealWait()) return;
    mBossHealOnceTimer += dt;
    if (mBossHealOnceTimer < kBossHealEvery) return;
    mBossHealOnceTimer = 0.0f;
    mCurBoss->PlayHealVfx();
    const double heal = max / kBossHealParts;
    // With a maximum of 500 each heal is 50, and the clamp makes a boss at 470 end at 500, not
    // 520.
    SetBossHealth(std::clamp(mCurBossHealth + heal, 0.0, max));
    mCurBoss->SetStateBar(mCurBossHealth, max);
    if (mHost) {
        glm::vec3 at = mBossBornPos();
        at.x += platform::Random::Range(-2.0f, 2.0f);
        at.z += platform::Random::Range(-2.0f, 2.0f);
        mHost->ShowHeal(at, heal);
    }
}

void BattleField::BossAttacked(double damage) {
    // Hits that land during the death animation stop here, so one boss cannot die twice.
    if (mCurBossHealth <= 0.0 || !mFacInfo) return;
    SetBossHealth(mCurBossHealth - damage);
    GameSounds::Play(mCurBossHealth > 0.0 ? GameSounds::kHit : GameSounds::kBossDie);
    mBossHealTimer = 0.0f;
    mBossHealOnceTimer = kBossHealEvery;
    if (mCurBoss) mCurBoss->SetStateBar(mCurBossHealth, mFacInfo->mBossHealth());
    if (mCurBossHealth > 0.0) return;
    Boss* boss = mCurBoss;
    // Cleared before Death because BossDeath refuses to run while mCurBoss is set. mBossModel
    // stays, so the death animation can still play.
    mCurBoss = nullptr;
    if (boss) {
        boss->SetStateBar(0.0, 1.0);
        boss->Death();
    }
}

void BattleField::BossDeath() {
    // Only a dying boss passes: model present, mCurBoss already cleared. RecycleBoss clears the
    // model, so a repeated call ends here.
    if (!mFacInfo || !mBossModel || mCurBoss) return;
    RecycleBoss();
    mFacInfo->UpgradeBoss();
    if (mNodes.mTreasure) {
        mNodes.mTreasure->ResetState();
        return;
    }
    // Without a chest the reward is paid at once, so the fight goes on.
    platform::Log::Warning("BossDeath: the factory has no Treasure; the reward is paid at once");
    GetReward();
}

void BattleField::GetReward() {
    if (!mFacInfo) return;
    if (mNodes.mTreasure) mNodes.mTreasure->node()->SetActive(false);
    const double gain = mFacInfo->mBossHealth();
    GameSounds::Play(GameSounds::kChest);
    mFacInfo->AddCoin(gain);
    // A kill counts once its chest pays, so what counts kills finishes with the reward in view.
    EventManager::Broadcast(LGEventKillBoss());
    if (mHost) {
        const glm::vec3 at = mNodes.mTreasure ? mNodes.mTreasure->node()->Position() : mBossBornPos();
        mHost->ShowEarn(at, gain);
    }
    // A second reward within the delay replaces the waiting spawn rather than adding another.
    CancelPendingBoss();
    mPendingBoss = platform::Routines().Start(CreateBossLater(mRewardBossDelay), "CreateBoss");
}

glm::vec3 BattleField::mBossBornPos() const {
    return mNodes.mBossBorn ? mNodes.mBossBorn->Position() : glm::vec3(0.0f);
}

bool BattleField::IsBossSpawnPending() const { return mPendingBoss != 0 && platform::Routines().IsRunning(mPendingBoss); }

platform::Routine BattleField::CreateBossLater(float seconds) {
    co_await platform::Seconds(seconds);
    mPendingBoss = 0;
    CreateBoss();
}

void BattleField::CancelPendingBoss() {
    if (mPendingBoss) platform::Routines().Stop(mPendingBoss);
    mPendingBoss = 0;
}

void BattleField::RecycleBoss() {
    // Searched from the model because mCurBoss is already null after a kill. Boss::ClearData
    // recycles the node itself, so the pool is called directly only for a model without a Boss.
    Boss* boss = mBossModel ? mBossModel->GetComponentInChildren<Boss>(true) : nullptr;
    platform::Node* model = mBossModel;
    mBossModel = nullptr;
    mCurBoss = nullptr;
    if (boss) boss->ClearData();
    else if (model) ObjectPool::Instance().Recycle(model);
}
