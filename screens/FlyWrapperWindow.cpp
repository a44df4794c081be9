#include "screens/FlyWrapperWindow.h"

#include <algorithm>

#include "economy/BufferMgr.h"
#include "framework/EventManager.h"
#include "framework/GameTuning.h"
#include "framework/Util.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/TweenManager.h"
#include "screens/FlyRewardWindow.h"
#include "ui/KxButton.h"
#include "ui/UIRootTwoD.h"
#include "world/FlyMgr.h"

void FlyWrapperArtWin::Bind(ArtBinder& b) {
    b.Get("mFlyObj", mFlyObj);
    b.Get("mBtnReward", mBtnReward);
    b.Get("mRewardModels", mRewardModels);
}

namespace {
float Now() { return static_cast<float>(platform::Time::TimeSinceStart()); }
}  // namespace

void FlyWrapperWindow::InitCtrl() {
    mFlyWrapperArtWin = ArtWin<FlyWrapperArtWin>();
    if (!mFlyWrapperArtWin) return;
    if (mFlyWrapperArtWin->mBtnReward) mFlyWrapperArtWin->mBtnReward->onClick().AddListener([this] { OnRewardClick(); });
    if (platform::Node* models = mFlyWrapperArtWin->mRewardModels)
        for (const auto& child : models->Children()) rewardModelList.push_back(child.get());
}

void FlyWrapperWindow::OnPreOpen() {
    StopMoves();
    isRecycle = true;
    Place(hidenPos);
    if (mFlyWrapperArtWin && mFlyWrapperArtWin->mFlyObj) mFlyWrapperArtWin->mFlyObj->SetActive(false);
}

void FlyWrapperWindow::InitMsg() { Seam<FlyRewardView>::Install(this); }

void FlyWrapperWindow::ClearMsg() {
    if (Seam<FlyRewardView>::Installed() == this) Seam<FlyRewardView>::Install(nullptr);
}

glm::vec3 FlyWrapperWindow::WorldOf(const glm::vec3& offset) const {
    const float u = UIRootTwoD::kUnitsToCanvas;
    const glm::vec3 local(offset.x * u, -offset.y * u, 0.0f);
    platform::Node* obj = mFlyWrapperArtWin ? mFlyWrapperArtWin->mFlyObj : nullptr;
    platform::Node* parent = obj ? obj->Parent() : nullptr;
    return parent ? parent->TransformPoint(local) : local;
}

void FlyWrapperWindow::Place(const glm::vec3& offset) {
    if (!mFlyWrapperArtWin || !mFlyWrapperArtWin->mFlyObj) return;
    const float u = UIRootTwoD::kUnitsToCanvas;
    mFlyWrapperArtWin->mFlyObj->SetLocalPosition({offset.x * u, -offset.y * u, 0.0f});
}

glm::vec3 FlyWrapperWindow::CurrentOffset() const {
    if (!mFlyWrapperArtWin || !mFlyWrapperArtWin->mFlyObj) return hidenPos;
    const glm::vec3 p = mFlyWrapperArtWin->mFlyObj->LocalPosition();
    const float u = UIRootTwoD::kUnitsToCanvas;
    return {p.x / u, -p.y / u, 0.0f};
}

void FlyWrapperWindow::StopMoves() {
    for (platform::TweenPtr* t : {&moveTW, &repeTW, &coDelay}) {
        if (*t) (*t)->Kill(false);
        t->reset();
    }
}

glm::vec3 FlyWrapperWindow::RandomPos() {
    std::vector<glm::vec3> others;
    for (const glm::vec3& p : posList)
        if (p != repePos) others.push_back(p);
    if (others.empty()) return repePos;
    repePos = others[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(others.size())))];
    return repePos;
}

void FlyWrapperWindow::ShowFlyReward() {
    platform::Log::Info("OnShowFlyReward");
    isRecycle = false;
    StopMoves();
    ResetFly();
    ChooseReward();
}

void FlyWrapperWindow::ResetFly() {
    if (!mFlyWrapperArtWin || !mFlyWrapperArtWin->mFlyObj) return;
    platform::Node& obj = *mFlyWrapperArtWin->mFlyObj;
    obj.SetActive(true);
    const glm::vec3 anchor = RandomPos();
    Place(spawnPos);
    startTime = Now();
    const float u = UIRootTwoD::kUnitsToCanvas;
    moveTW = platform::tween::LocalMove(obj, {anchor.x * u, -anchor.y * u, 0.0f}, kArriveSecs);
    moveTW->SetEase(platform::Ease::InOutQuad).OnComplete([this] { StartLeg(); });
}

std::vector<FlyRewardType> FlyWrapperWindow::OfferableTypes() {
    std::vector<FlyRewardType> out;
    for (FlyRewardType t : GameTuning::Current().FlyRewardTypes) {
        if (FlyMgr::IsEnabled && !FlyMgr::Instance()->IsFlyTypeEnable(t)) continue;
        if (BufferMgr::IsEnabled) {
            BufferMgr* buffs = BufferMgr::Instance();
            if (t == FlyRewardType::Boost && buffs->BoostOpen()) continue;
            if (t == FlyRewardType::Profit && buffs->ProfitOpen()) continue;
            if (t == FlyRewardType::AutoCollect && buffs->AutoCollectOpen()) continue;
        }
        if (std::find(out.begin(), out.end(), t) == out.end()) out.push_back(t);
    }
    return out;
}

void FlyWrapperWindow::ChooseReward() {
    const std::vector<FlyRewardType> types = OfferableTypes();
    // Coins are always worth offering when every other kind is running or switched off.
    curRewardType = types.empty() ? FlyRewardType::Coin : *Util::RandomPick(types);
    const std::string name = FlyMgr::TypeName(curRewardType);
    for (platform::Node* model : rewardModelList) model->SetActive(model->Name() == name);
}

void FlyWrapperWindow::StartLeg() {
    if (isRecycle || !mFlyWrapperArtWin || !mFlyWrapperArtWin->mFlyObj) return;
    const float legStart = Now();
    dir = -dir;
    const glm::vec3 start = CurrentOffset();
    const glm::vec3 end = RandomPos();
    std::vector<glm::vec3> points;
    points.push_back(WorldOf({start.x, start.y * 1.2f, 0.0f}));
    for (int i = 1; i <= 3; ++i) {
        const float x = start.x + (end.x - start.x) * static_cast<float>(i) / 4.0f;
        const float off = (i % 2 == 1) ? platform::Random::Range(0.05f, 0.15f) : platform::Random::Range(-0.15f, -0.05f);
        points.push_back(WorldOf({x, start.y * 1.2f + off, 0.0f}));
    }
    points.push_back(WorldOf(end));
    moveTW = platform::tween::PathMove(*mFlyWrapperArtWin->mFlyObj, std::move(points), kLegSecs,
                                       platform::PathType::CatmullRom);
    moveTW->SetEase(platform::Ease::InOutQuad);
    const float wait = std::max(0.0f, kLegEvery - (Now() - legStart));
    repeTW = platform::Tweens().DelayedCall(wait, [this] { StartLeg(); });
}

void FlyWrapperWindow::LogicUpdate() {
    if (!isRecycle && Now() - startTime >= kStayFor) Leave();
}

void FlyWrapperWindow::Leave() {
    isRecycle = true;
    StopMoves();
    if (!mFlyWrapperArtWin || !mFlyWrapperArtWin->mFlyObj) {
        Hide();
        return;
    }
    const glm::vec3 start = CurrentOffset();
    const glm::vec3 exit(-spawnPos.x, start.y, 0.0f);
    std::vector<glm::vec3> points{WorldOf({start.x * 0.5f + exit.x * 0.5f, start.y + 0.4f, 0.0f}), WorldOf(exit)};
    moveTW = platform::tween::PathMove(*mFlyWrapperArtWin->mFlyObj, std::move(points), kLeaveSecs,
                                       platform::PathType::CatmullRom);
    moveTW->OnComplete([this] { Hide(); });
}

void FlyWrapperWindow::Hide() {
    StopMoves();
    isRecycle = true;
    if (FlyMgr::IsEnabled) FlyMgr::Instance()->IsShowFly = false;
    Place(hidenPos);
    if (mFlyWrapperArtWin && mFlyWrapperArtWin->mFlyObj) mFlyWrapperArtWin->mFlyObj->SetActive(false);
}

void FlyWrapperWindow::OnRewardClick() {
    if (isRecycle && !(moveTW && moveTW->IsActive())) return;
    const FlyRewardType kind = curRewardType;
    Hide();
    FlyRewardWindow::OpenWindow(kind);
}
