#include "screens/WorldPanelWindow.h"

#include <algorithm>

#include "ads/AdEvents.h"
#include "economy/EconomyEvents.h"
#include "economy/FactoryInfo.h"
#include "economy/RefFactory.h"
#include "framework/EventManager.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "ui/UiStyle.h"
#include "world/CameraMgr.h"
#include "world/Factory.h"
#include "world/FlyMgr.h"
#include "world/Floor.h"
#include "world/GameViewMgr.h"

namespace {
void Show(platform::Node* n, bool on) {
    if (n && n->ActiveSelf() != on) n->SetActive(on);
}
}  // namespace

WorldPanelWindow::WorldPanelWindow() = default;
WorldPanelWindow::~WorldPanelWindow() = default;

void WorldPanelWindow::InitCtrl() {
    mFloorPanel = node()->FindInDescendants("FloorPanel");
    mUnlockPanel = node()->FindInDescendants("UnlockPanel");
    mFloorArtView = mFloorPanel ? mFloorPanel->GetComponent<FloorArtView>() : nullptr;
    mUnlockArtView = mUnlockPanel ? mUnlockPanel->GetComponent<FactoryUnlockArtView>() : nullptr;
    // The presenters are built even when a panel or its view was not found, so the handlers below
    // use both without a null check.
    mFloorUI = std::make_unique<FloorUI>(mFloorArtView);
    mFactoryUnlockUI = std::make_unique<FactoryUnlockUI>(mUnlockArtView);
    // The unlock card is refreshed only for a factory whose mIsUnlock() holds; the upgrade button
    // is refreshed on each run regardless.
    mUnlockRefresh = CountDown(0.5f, [this] {
        if (mFactoryUnlockUI->mFactoryInfo && mFactoryUnlockUI->mFactoryInfo->mIsUnlock()) mFactoryUnlockUI->RefreshUI();
        // The ad offer follows its conditions (the first play's grace ends, an ad is used up).
        mFloorUI->RefreshUpgradeBtn();
    }, "FactoryUnlockUI");
    Show(mFloorPanel, false);
    Show(mUnlockPanel, false);
}

void WorldPanelWindow::InitMsg() {
    if (GameViewMgr::IsEnabled()) {
        GameViewMgr* views = GameViewMgr::Instance();
        mSubs += views->ActFloorSelected.Subscribe([this](int id) { OnFloorSelected(id); });
        mSubs += views->ActFactoryViewChange.Subscribe([this](Factory* view) { OnFactoryView(view); });
    }
    mSubs += EventManager::Subscribe(this, &WorldPanelWindow::OnFloorUpgrade);
    mSubs += EventManager::Subscribe(this, &WorldPanelWindow::OnCoinOptChange);
    mSubs += EventManager::Subscribe(this, &WorldPanelWindow::OnFloorStateChange);
    mSubs += EventManager::Subscribe(this, &WorldPanelWindow::OnFloorUnlock);
    mSubs += EventManager::Subscribe<LGRVLoadSucceed>([this](const LGRVLoadSucceed&) { mFloorUI->RefreshUpgradeBtn(); });
    // A bonus bought or claimed changes the shown price at once.
    mSubs += EventManager::Subscribe<LGEventResearchRefresh>(
        [this](const LGEventResearchRefresh&) { mFloorUI->RefreshUI(); });
    mSubs += EventManager::Subscribe<LGAchievementCompleted>(
        [this](const LGAchievementCompleted&) { mFloorUI->RefreshUI(); });
    // Selections and view changes announced before the subscriptions above were missed, so the
    // present state is read once here.
    BindCurrent();
}

void WorldPanelWindow::ClearMsg() { mSubs.Clear(); }

void WorldPanelWindow::BindCurrent() {
    GameViewMgr* views = GameViewMgr::IsEnabled() ? GameViewMgr::Instance() : nullptr;
    // The factory comes first because OnFloorSelected ends in PlacePanels, which then works with
    // both presenters up to date.
    OnFactoryView(views ? views->mCurFacView : nullptr);
    OnFloorSelected(views ? views->mSelectedFloorID() : 0);
}

void WorldPanelWindow::OnFactoryView(Factory* view) {
    mFactoryUnlockUI->SetData(view);
    if (!view) mFactoryUnlockUI->Hide();
}

void WorldPanelWindow::OnFloorSelected(int) {
    // The announced id is ignored and the manager is asked for its selected floor, so a call from
    // BindCurrent and one from an announcement take the same path.
    Floor* floor = GameViewMgr::IsEnabled() ? GameViewMgr::Instance()->SelectedFloor() : nullptr;
    if (floor) {
        mFloorUI->SetData(floor);
        mFloorUI->SetShow(true);
    } else {
        mFloorUI->SetShow(false);
        mFloorUI->SetData(nullptr);
    }
    PlacePanels();
}

bool WorldPanelWindow::IsCurrentFactory(int factoryID) const {
    const FactoryInfo* info = mFactoryUnlockUI->mFactoryInfo;
    return info && info->mRefFactoryID() == factoryID;
}

void WorldPanelWindow::OnFloorUpgrade(const LGEventFloorUpgrade& evt) {
    Floor* floor = mFloorUI->mFloor.Get();
    // Both ids have to match: an upgrade of floor 2 in another factory leaves the card of this
    // factory's floor 2 alone.
    if (floor && floor->FloorID() == evt.mFloorID && IsCurrentFactory(evt.mFactoryID)) mFloorUI->RefreshUI();
}

void WorldPanelWindow::OnCoinOptChange(const LGCoinOptChange&) { mFloorUI->RefreshUpgradeBtn(); }

void WorldPanelWindow::OnFloorStateChange(const LGEventFloorStateChange& evt) {
    if (IsCurrentFactory(evt.mFactoryID)) mFactoryUnlockUI->RefreshUI();
}

void WorldPanelWindow::OnFloorUnlock(const LGEventFloorUnlock& evt) {
    if (IsCurrentFactory(evt.mFactoryID)) mFactoryUnlockUI->RefreshUI();
}

void WorldPanelWindow::LogicUpdate() {
    mUnlockRefresh.Tick();
    PlacePanels();
}

void WorldPanelWindow::PlacePanels() {
    mFloorPanelRect = {};
    if (mFloorUI->mIsShow) mFloorPanelRect = Place(mFloorPanel, mFloorUI->Anchor());
    if (mFactoryUnlockUI->mShown) {
        const platform::UiRect unlock = Place(mUnlockPanel, mFactoryUnlockUI->Anchor());
        // One card at a time where they would overlap: the selected floor's panel wins.
        const bool covered = !mFloorPanelRect.Empty() && !unlock.Empty() && !mFloorPanelRect.Intersect(unlock).Empty();
        if (auto* group = mUnlockPanel ? mUnlockPanel->GetComponent<platform::CanvasGroup>() : nullptr) {
            // Waiting above the picture (Place gave no rect) or under the floor panel.
            const bool hidden = covered || unlock.Empty();
            group->SetAlpha(hidden ? 0.0f : 1.0f);
            group->SetBlocksRaycasts(!hidden);
        }
    }
}

platform::UiRect WorldPanelWindow::SafeArea(glm::vec2 canvas) {
    using namespace UiStyle;
    return {{kSafeMargin, kTopBarHeight + kSafeMargin}, {canvas.x - kSafeMargin, canvas.y - kDockHeight - kSafeMargin}};
}

platform::UiRect WorldPanelWindow::Place(platform::Node* panel, platform::Node* anchor) {
    if (!panel || !anchor || !CameraMgr::IsEnabled()) return {};
    platform::Camera* cam = CameraMgr::Instance()->MainCamera();
    auto* rect = panel->GetComponent<platform::RectTransform>();
    if (!cam || !rect) return {};
    const glm::vec3 screen = cam->WorldToScreenPoint(anchor->Position());
    // Screen pixels to canvas units of the layer canvas this window sits on.
    float scale = 1.0f;
    glm::vec2 canvasSize{750.0f, 1334.0f};
    if (auto* canvas = panel->GetComponentInParent<platform::Canvas>(); canvas && canvas->ScaleFactor() > 0.0f) {
        platform::Canvas* root = canvas;
        for (platform::Node* n = canvas->node()->Parent(); n; n = n->Parent())
            if (auto* c = n->GetComponent<platform::Canvas>()) root = c;
        if (root->ScaleFactor() > 0.0f) scale = root->ScaleFactor();
        if (root->Size().x > 0.0f && root->Size().y > 0.0f) canvasSize = root->Size();
    }
    // The card stays whole inside the safe area between the currency bar and the dock.
    const glm::vec2 size = rect->SizeDelta();
    const glm::vec2 pivot = rect->Pivot();
    platform::UiRect safe = SafeArea(canvasSize);
    // The world buttons stand under the bar at both edges: a card too wide to pass between
    // them stays below them. A narrow one may rise between them, but not while a flying
    // reward keeps to that lane (a tap aimed at the card must not land on the reward).
    const bool laneTaken = FlyMgr::IsEnabled && FlyMgr::Instance()->IsShowFly;
    if (laneTaken || size.x > canvasSize.x - 2.0f * UiStyle::kSideColumn) safe.min.y = std::max(safe.min.y, UiStyle::kCardsTop);
    if (size.x <= canvasSize.x - 2.0f * UiStyle::kSideColumn) {
        safe.min.x = std::max(safe.min.x, UiStyle::kSideColumn);
        safe.max.x = std::min(safe.max.x, canvasSize.x - UiStyle::kSideColumn);
    }
    glm::vec2 at{screen.x / scale, screen.y / scale};
    // A floor panel whose floor is far outside the picture (the player dragged away) hides
    // until the floor is back; a nearer card is pulled inside. The unlock card stands above
    // the top floor: when that is above the picture (a tall tower at rest) it waits up there
    // rather than covering the fronts of the floors in view.
    const bool far = panel == mFloorPanel ? (at.y < safe.min.y - size.y * 1.5f || at.y > safe.max.y + size.y * 1.5f)
                                          : at.y < safe.min.y - size.y * 0.25f;
    if (auto* group = panel->GetComponent<platform::CanvasGroup>()) {
        group->SetAlpha(far ? 0.0f : 1.0f);
        group->SetBlocksRaycasts(!far);
    }
    if (far) return {};
    const float minX = safe.min.x + size.x * pivot.x, maxX = safe.max.x - size.x * (1.0f - pivot.x);
    const float minY = safe.min.y + size.y * pivot.y, maxY = safe.max.y - size.y * (1.0f - pivot.y);
    at.x = minX <= maxX ? std::clamp(at.x, minX, maxX) : canvasSize.x * 0.5f;
    at.y = minY <= maxY ? std::clamp(at.y, minY, maxY) : safe.min.y + size.y * pivot.y;
    rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect->SetAnchoredPosition(at);
    const glm::vec2 lo = at - size * pivot;
    return {lo, lo + size};
}
