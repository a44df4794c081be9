/*
 * Shows the wheel and runs one turn of it at a time, from the button press to the prize. On
 * opening, the entries of SpinMgr's infoList are handed to the views found under spinParent. A
 * press has SpinMgr draw first; the view holding the drawn Index then gives the angle to stop at,
 * and the end of the turn asks SpinMgr to pay. The running tweener is the state the handlers
 * share: while it is active, presses, closing clicks and ad-loaded refreshes are ignored.
 */
#include "features/spin/SpinWindow.h"

#include <cmath>

#include "ads/AdButtonViews.h"
#include "ads/AdEvents.h"
#include "ads/AdFacade.h"
#include "ads/AdTicketBtn.h"
#include "features/spin/SpinMgr.h"
#include "framework/EventManager.h"
#include "framework/RefIcon.h"
#include "framework/Util.h"
#include "platform/Log.h"
#include "platform/assets/Resources.h"
#include "platform/scene/Node.h"
#include "platform/tween/NodeTweens.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/KxButton.h"
#include "ui/UIRootTwoD.h"
#include "ui/UiStyle.h"

void SpinItemArtView::Bind(ArtBinder& b) {
    b.Get("imgIcon", imgIcon);
    b.Get("txtCount", txtCount);
}

void SpinArtWin::Bind(ArtBinder& b) {
    b.Get("btnSpin", btnSpin);
    b.Get("btnClose", btnClose);
    b.Get("spinParent", spinParent);
}

// ---- SpinView -----------------------------------------------------------------------------------

void SpinView::SetData(SpinInfo* info, float segAngle) {
    // Kept even when there is no art to fill, because StartSpin() finds the stopping angle through
    // spinInfo and angle.
    spinInfo = info;
    angle = segAngle;
    SpinItemArtView* a = mSpinItemArtView;
    if (!a || !info) return;
    a->node()->SetLocalEulerAngles({0.0f, 0.0f, segAngle});
    a->node()->SetActive(true);
    const RewardType t = info->refSpin.RewardType;
    RefIconType icon = RefIconType::Icon_Coin;
    glm::vec4 color = UiStyle::kCoin;
    std::string count;
    if (t == RewardType::BizPoint) {
        icon = RefIconType::Icon_BizCoin;
        color = UiStyle::kBiz;
        count = Util::NumberText(info->GetRewardValue());
    } else if (t == RewardType::Diamond) {
        icon = RefIconType::Icon_Diamond;
        color = UiStyle::kDiamond;
        count = Util::NumberText(info->GetRewardValue());
    } else {
        // TimeWarp lands here and keeps the coin icon and colour, since it is paid in coins; the
        // amount follows the income at this moment.
        count = Util::ShortStr(info->GetRewardValue());
    }
    if (platform::Image* img = a->imgIcon) {
        // Without a picture the icon is drawn: a coin disc, a turned diamond, a rounded chip.
        const std::string sprite = RefIcon::SpriteOf(icon);
        if (!sprite.empty() && platform::Resources::FindFile(sprite, ".png")) img->SetSprite(sprite);
        // The colour is set with or without a picture, so it tints a found sprite as well as the
        // drawn shape.
        img->SetColor(color);
        float side = 0.0f;
        if (auto* rect = img->node()->GetComponent<platform::RectTransform>()) side = rect->SizeDelta().x;
        const bool diamond = t == RewardType::Diamond;
        // Half the side rounds a square into a disc: a side of 60 gives a coin a radius of 30 and
        // a BizPoint 15. Without a RectTransform the side stays 0 and so do both radii.
        const float radius = diamond ? UiStyle::kRadiusSmall * 0.5f : t == RewardType::BizPoint ? side * 0.25f : side * 0.5f;
        img->SetCornerRadius(radius);
        // Upright on the standing wheel: the segment's own turn taken back.
        img->node()->SetLocalEulerAngles({0.0f, 0.0f, (diamond ? 45.0f : 0.0f) - segAngle});
        // A square turned by 45 degrees is about 1.41 times as wide; at 0.75 it spans about 1.06
        // sides, close to the other icons.
        img->node()->SetLocalScale(glm::vec3(diamond ? 0.75f : 1.0f));
    }
    if (a->txtCount) a->txtCount->SetText(count);
}

void SpinView::Clear() {
    // With no spinInfo the search in StartSpin() passes over this view.
    spinInfo = nullptr;
    if (mSpinItemArtView) mSpinItemArtView->node()->SetActive(false);
}

// ---- SpinWindow ---------------------------------------------------------------------------------

SpinWindow::~SpinWindow() {
    // The turn calls back into this window; it must not outlive it.
    if (tweener) tweener->Kill(false);
}

void SpinWindow::InitCtrl() {
    mSpinArtWin = ArtWin<SpinArtWin>();
    if (!mSpinArtWin) return;
    mBtnSpin = std::make_unique<AdTicketBtn>(mSpinArtWin->btnSpin);
    mBtnSpin->mCommonEvent.Add([this](bool isAD) { OnSpin(isAD); });
    if (platform::Node* wheel = mSpinArtWin->spinParent) {
        for (const auto& child : wheel->Children())
            if (auto* art = child->GetComponent<SpinItemArtView>()) {
                // Bound before the view is made, since SetData() reads imgIcon and txtCount. The
                // order of the children decides which entry each view shows in RefreshList().
                art->EnsureBound();
                viewList.push_back(std::make_unique<SpinView>(art));
            }
    }
    if (mSpinArtWin->btnClose) mSpinArtWin->btnClose->onClick().AddListener([this] { OnCloseClick(); });
}

void SpinWindow::OnPreOpen() {
    RefreshButton();
    RefreshList();
}

void SpinWindow::InitMsg() { mSubs += EventManager::Subscribe(this, &SpinWindow::OnRVLoad); }

void SpinWindow::ClearMsg() { mSubs.Clear(); }

void SpinWindow::OnPreClose() {
    // Closed while turning (not by its button, which waits): the prize is paid now.
    if (IsTurning()) tweener->Complete();
}

void SpinWindow::OnRVLoad(const LGRVLoadSucceed&) {
    // A refresh skipped here is not lost: OnTurnEnd() refreshes the button when the wheel stops.
    if (!IsTurning()) RefreshButton();
}

void SpinWindow::RefreshButton() {
    if (!mBtnSpin || !SpinMgr::IsEnabled) return;
    SpinMgr* spin = SpinMgr::Instance();
    const int left = spin->mKeySpinADFreeNum->Val();
    // The count goes below zero as spins are paid for with ads, hence the test for zero or less
    // further down.
    mBtnSpin->RefreshAD(left, CommonAdType::CommonAD_Spin);
    // Without free spins a spin is an ad's (granted without one in the no-ads state, within
    // the spin's daily limit).
    const bool paid = left <= 0;
    // With one free spin left neither the daily limit nor the ad matters; from zero down both must
    // allow the spin.
    const bool can = spin->mCanSpin() && (!paid || (!mBtnSpin->AtDailyLimit() &&
                                                    AdFacade::Instance().IsRewardADReady(CommonAdType::CommonAD_Spin)));
    if (mSpinArtWin && mSpinArtWin->btnSpin && mSpinArtWin->btnSpin->mBtnMain)
        mSpinArtWin->btnSpin->mBtnMain->SetInteractable(can && !IsTurning());
}

void SpinWindow::RefreshList() {
    if (!SpinMgr::IsEnabled) return;
    const auto& infos = SpinMgr::Instance()->infoList;
    const size_t n = infos.size();
    for (size_t i = 0; i < viewList.size(); ++i) {
        // With 8 entries the third one (i = 2) sits at -90 degrees. The division is reached only
        // for i < n, so n is not zero here.
        if (i < n) viewList[i]->SetData(infos[i].get(), -360.0f / static_cast<float>(n) * static_cast<float>(i));
        else viewList[i]->Clear();
    }
}

void SpinWindow::OnSpin(bool) {
    // A second draw during a turn would overwrite the pending index before FinishSpin() has paid
    // it.
    if (IsTurning()) return;
    StartSpin();
}

float SpinWindow::TurnDegrees(float current, float target) {
    // fmod keeps the sign of its first argument, so a negative rest is lifted by 360 to keep the
    // wheel turning one way. From 30 to 0 the rest is -30, which becomes 330; with three rounds
    // the turn is 1410 and ends at 1440, a whole number of rounds. Equal angles give exactly 1080.
    float offset = std::fmod(target - current, 360.0f);
    if (offset < 0.0f) offset += 360.0f;
    return kFullRounds * 360.0f + offset;
}

void SpinWindow::StartSpin() {
    if (!SpinMgr::IsEnabled || !mSpinArtWin || !mSpinArtWin->spinParent) return;
    // The result is fixed and saved before anything moves; the turn below merely shows it.
    const int index = SpinMgr::Instance()->BeginSpin();
    float target = 0.0f;
    for (const auto& v : viewList)
        if (v->spinInfo && v->spinInfo->refSpin.Index == index) {
            // The wheel turns against the segment's own angle: one placed at -90 comes to the top
            // when the wheel stands at 90.
            target = -v->angle;
            break;
        }
    platform::Node& wheel = *mSpinArtWin->spinParent;
    const glm::vec3 from = wheel.LocalEulerAngles();
    // The end angle is a running total, not reduced to 0..360, as otherwise the full rounds would
    // be lost.
    const glm::vec3 to(from.x, from.y, from.z + TurnDegrees(from.z, target));
    // Quick at first, then a long slowing down: a wheel that was pushed once.
    tweener = platform::tween::LocalRotate(wheel, to, kTurnSeconds, platform::RotateMode::FastBeyond360);
    tweener->SetEase(platform::Ease::OutQuart).OnComplete([this] { OnTurnEnd(); });
    if (mSpinArtWin->btnSpin && mSpinArtWin->btnSpin->mBtnMain) mSpinArtWin->btnSpin->mBtnMain->SetInteractable(false);
    if (mSpinArtWin->btnClose) mSpinArtWin->btnClose->SetInteractable(false);
}

void SpinWindow::OnTurnEnd() {
    // Reset first, so that IsTurning() is false when RefreshButton() runs below; otherwise the
    // spin button would stay disabled.
    tweener.reset();
    if (SpinMgr::IsEnabled)
        if (const SpinInfo* info = SpinMgr::Instance()->FinishSpin()) {
            // The middle of the screen serves as the start when the wheel's own place cannot be
            // asked for.
            glm::vec3 from(375.0f, 667.0f, 0.0f);
            if (UIRootTwoD* root = UIRootTwoD::Instance(); root && mSpinArtWin && mSpinArtWin->spinParent)
                from = root->WidgetPoint(mSpinArtWin->spinParent);
            BroadcastSpinFly(*info, from);
        }
    // Done whether or not something was paid, because StartSpin() disabled the button and nothing
    // else here enables it again.
    if (mSpinArtWin && mSpinArtWin->btnClose) mSpinArtWin->btnClose->SetInteractable(true);
    RefreshButton();
}

void SpinWindow::OnCloseClick() {
    if (IsTurning()) return;
    CloseWindow();
}
