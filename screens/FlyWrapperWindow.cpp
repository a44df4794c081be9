/*
 * Moves one object through a flight: swell in, glide from stop to stop, shrink, park.
 * ShowFlyReward starts it through the FlyRewardView seam, then tween completions and a delayed
 * call chain the steps, while LogicUpdate ends the stay on a clock. isRecycle is the shared flag:
 * false during a flight, true from the start of Leave until the next reward, and StartLeg,
 * LogicUpdate and OnRewardClick consult it. ShowFlyReward, Leave and Hide call StopMoves before
 * going on, so a stale callback can't act on the next stage.
 */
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
#include "platform/ui/Canvas.h"
#include "screens/FlyRewardWindow.h"
#include "ui/KxButton.h"
#include "ui/UIRootTwoD.h"
#include "ui/UiStyle.h"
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
    // The seam is cleared only while it still points here, so a view installed later is not
    // dropped.
    if (Seam<FlyRewardView>::Installed() == this) Seam<FlyRewardView>::Install(nullptr);
}

// Same flip and scale as Place, then through the parent's transform, because PathMove is given
// world points while Place sets a local position.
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

platform::UiRect FlyWrapperWindow::LaneOf(glm::vec2 canvas) {
    using namespace UiStyle;
    return {{kSideColumn, kFlyLaneTop}, {canvas.x - kSideColumn, kFlyLaneTop + kFlyLaneHeight}};
}

// Starts at the nearest canvas and climbs on, the last one found being the outermost; the lane has
// to be measured on the whole screen, not on a nested canvas. A size of zero falls back to 750 by
// 1334.
glm::vec2 FlyWrapperWindow::CanvasSize() const {
    platform::Node* obj = mFlyWrapperArtWin ? mFlyWrapperArtWin->mFlyObj : nullptr;
    platform::Canvas* root = obj ? obj->GetComponentInParent<platform::Canvas>() : nullptr;
    for (platform::Node* n = root ? root->node()->Parent() : nullptr; n; n = n->Parent())
        if (auto* c = n->GetComponent<platform::Canvas>()) root = c;
    if (root && root->Size().x > 0.0f && root->Size().y > 0.0f) return root->Size();
    return {750.0f, 1334.0f};
}

glm::vec3 FlyWrapperWindow::StopOf(int stop) const {
    const glm::vec2 canvas = CanvasSize();
    const platform::UiRect lane = LaneOf(canvas);
    const float u = UIRootTwoD::kUnitsToCanvas;
    // The object's centre so its whole box stays inside the lane.
    const float half = std::max(0.0f, lane.Width() * 0.5f - UiStyle::kFlyBubbleSize * 0.5f);
    // Stops 0, 1 and 2 become -1, 0 and +1 times half. The lane is centred, so stop 1 gives x = 0;
    // in a lane narrower than the bubble, half is 0 and the three stops coincide.
    const float x = (lane.Center().x - canvas.x * 0.5f + half * static_cast<float>(stop - 1)) / u;
    const float y = (canvas.y * 0.5f - lane.Center().y) / u;
    return {x, y, 0.0f};
}

glm::vec3 FlyWrapperWindow::RandomPos() {
    // Another stop than the last one.
    int next = platform::Random::Range(0, repeStop < 0 ? 3 : 2);
    // Two stops are left to draw from, and the shift skips the last: after stop 1, a draw of 0
    // stays 0 and a draw of 1 becomes 2.
    if (repeStop >= 0 && next >= repeStop) ++next;
    repeStop = next;
    return StopOf(next);
}

void FlyWrapperWindow::ShowFlyReward() {
    platform::Log::Info("OnShowFlyReward");
    isRecycle = false;
    // Drops a shrink still under way, whose completion would otherwise hide the new reward.
    StopMoves();
    ResetFly();
    ChooseReward();
}

void FlyWrapperWindow::ResetFly() {
    if (!mFlyWrapperArtWin || !mFlyWrapperArtWin->mFlyObj) return;
    platform::Node& obj = *mFlyWrapperArtWin->mFlyObj;
    obj.SetActive(true);
    // It swells in its lane rather than flying in across the world buttons.
    Place(RandomPos());
    obj.SetLocalScale(glm::vec3(kSmallest));
    // The stay counts from here, swelling included: with 2 s to arrive and 7 s between starts,
    // legs begin at about 2, 9, 16 and 23 s, and LogicUpdate ends the flight at 30 s.
    startTime = Now();
    moveTW = platform::tween::Scale(obj, 1.0f, kArriveSecs);
    moveTW->SetEase(platform::Ease::OutBack).OnComplete([this] { StartLeg(); });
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
        // A kind listed twice in the tuning is added once, so a repeat does not raise its chance
        // in RandomPick.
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
    // A gentle sway along the lane, never out of it.
    const float sway = (UiStyle::kFlyLaneHeight - UiStyle::kFlyObjectHeight) * 0.5f / UIRootTwoD::kUnitsToCanvas;
    std::vector<glm::vec3> points;
    points.push_back(WorldOf(start));
    // Points at a quarter, half and three quarters of the way, pushed up, down, up by 0.3 to 0.9
    // of the sway. For x from 0 to 8 they stand at 2, 4 and 6.
    for (int i = 1; i <= 3; ++i) {
        const float x = start.x + (end.x - start.x) * static_cast<float>(i) / 4.0f;
        const float y = start.y + (end.y - start.y) * static_cast<float>(i) / 4.0f;
        const float off = platform::Random::Range(0.3f, 0.9f) * sway * ((i % 2 == 1) ? 1.0f : -1.0f);
        points.push_back(WorldOf({x, y + off, 0.0f}));
    }
    points.push_back(WorldOf(end));
    moveTW = platform::tween::PathMove(*mFlyWrapperArtWin->mFlyObj, std::move(points), kLegSecs,
                                       platform::PathType::Linear);
    moveTW->SetEase(platform::Ease::InOutQuad);
    const float wait = std::max(0.0f, kLegEvery - (Now() - legStart));
    repeTW = platform::Tweens().DelayedCall(wait, [this] { StartLeg(); });
}

void FlyWrapperWindow::LogicUpdate() {
    if (!isRecycle && Now() - startTime >= kStayFor) Leave();
}

void FlyWrapperWindow::Leave() {
    // Set first: LogicUpdate then can't call Leave again on the next update, and StartLeg returns
    // at once.
    isRecycle = true;
    StopMoves();
    if (!mFlyWrapperArtWin || !mFlyWrapperArtWin->mFlyObj) {
        Hide();
        return;
    }
    // It shrinks away where it is, in its lane.
    moveTW = platform::tween::Scale(*mFlyWrapperArtWin->mFlyObj, kSmallest, kLeaveSecs);
    moveTW->SetEase(platform::Ease::InBack).OnComplete([this] { Hide(); });
}

void FlyWrapperWindow::Hide() {
    StopMoves();
    isRecycle = true;
    // Reached even when there is no object, so FlyMgr's flag is cleared in either case.
    if (FlyMgr::IsEnabled) FlyMgr::Instance()->IsShowFly = false;
    Place(hidenPos);
    if (mFlyWrapperArtWin && mFlyWrapperArtWin->mFlyObj) {
        mFlyWrapperArtWin->mFlyObj->SetLocalScale(glm::vec3(1.0f));
        mFlyWrapperArtWin->mFlyObj->SetActive(false);
    }
}

void FlyWrapperWindow::OnRewardClick() {
    // A tap still counts during the shrink, when isRecycle is already true but moveTW is active.
    // After Hide, moveTW is empty and a tap does nothing.
    if (isRecycle && !(moveTW && moveTW->IsActive())) return;
    const FlyRewardType kind = curRewardType;
    Hide();
    FlyRewardWindow::OpenWindow(kind);
}
