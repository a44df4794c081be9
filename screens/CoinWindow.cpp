#include "screens/CoinWindow.h"

#include "economy/CoinMgr.h"
#include "economy/CurrencyType.h"
#include "framework/EventManager.h"
#include "framework/GameEvents.h"
#include "framework/ObjectPool.h"
#include "framework/Util.h"
#include "launch/DataMgr.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "ui/UIRootTwoD.h"
#include "ui/UiStyle.h"
#include "world/FxCoinProxy.h"

void CoinArtWin::Bind(ArtBinder& b) {
    b.Get("mImgCoin", mImgCoin);
    b.Get("mTxtCoin", mTxtCoin);
    b.Get("mGoDiamond", mGoDiamond);
    b.Get("mImgDiamond", mImgDiamond);
    b.Get("mTxtDiamond", mTxtDiamond);
}

void CoinWindow::InitCtrl() {
    mCoinArtWin = ArtWin<CoinArtWin>();
}

void CoinWindow::OnPreOpen() {
    if (mCoinArtWin && mCoinArtWin->mGoDiamond)
        mCoinArtWin->mGoDiamond->SetActive(DataMgr::IsEnabled() && DataMgr::Instance()->mEnableDiamond);
    Refresh();
}

void CoinWindow::InitMsg() {
    EventManager::AddListener(this, &CoinWindow::OnCoinFly);
    EventManager::AddListener(this, &CoinWindow::OnCoinOpt);
    EventManager::AddListener(this, &CoinWindow::OnDiamondOpt);
}

void CoinWindow::ClearMsg() {
    EventManager::RemoveListener(this, &CoinWindow::OnCoinFly);
    EventManager::RemoveListener(this, &CoinWindow::OnCoinOpt);
    EventManager::RemoveListener(this, &CoinWindow::OnDiamondOpt);
}

void CoinWindow::Refresh() {
    if (!mCoinArtWin || !CoinMgr::IsEnabled) return;
    const bool decimals = DataMgr::IsEnabled() && DataMgr::Instance()->mShowDecimal;
    if (mCoinArtWin->mTxtCoin) mCoinArtWin->mTxtCoin->SetText(Util::ShortStr(CoinMgr::Instance()->mCoin(), decimals));
    if (mCoinArtWin->mTxtDiamond)
        mCoinArtWin->mTxtDiamond->SetText(Util::ShortStr(CoinMgr::Instance()->mDiamond(), false));
}

void CoinWindow::OnCoinFly(const LGCoinFly& e) {
    mLastBurst = 0;
    if (!mCoinArtWin) return;
    platform::Image* target = nullptr;
    std::string sprite;
    glm::vec4 color = UiStyle::kCoin;
    DataMgr* data = DataMgr::IsEnabled() ? DataMgr::Instance() : nullptr;
    switch (static_cast<CurrencyType>(e.mCurrencyType)) {
        case CurrencyType::Coin:
            target = mCoinArtWin->mImgCoin;
            if (data) sprite = data->Sprite_Coin();
            break;
        case CurrencyType::Diamond:
            target = mCoinArtWin->mImgDiamond;
            if (data) sprite = data->Sprite_Diamond();
            color = UiStyle::kDiamond;
            break;
        case CurrencyType::Biz:
            target = mCoinArtWin->mImgDiamond;
            if (data) sprite = data->Sprite_Biz();
            color = UiStyle::kBiz;
            break;
        default:
            return;
    }
    UIRootTwoD* root = UIRootTwoD::Instance();
    if (!target || !root || !root->flyLayer) return;
    const glm::vec3 to = root->WidgetPoint(target->node());
    const std::string group = data ? data->ProjectResPath(kFxGroup) : std::string("Stackworks/") + kFxGroup;
    for (int i = 0; i < e.mCount; ++i) {
        platform::Node* icon = ObjectPool::Instance().Get(group, kFxName, root->flyLayer, true);
        if (!icon) return;
        FxCoinProxy* proxy = FxCoinProxy::GetOrAdd(*icon);
        proxy->SetData(sprite);
        if (proxy->imgCoin) proxy->imgCoin->SetColor(color);
        proxy->Spawn(e.mStart, to, e.mRadius, 1.0f);
        ++mLastBurst;
    }
}
