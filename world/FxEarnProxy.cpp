/*
 * Shows a formatted amount on a pooled node and removes it after a delay. SetData builds the text,
 * remembers the parent and starts the timer; the timer calls ClearData, which recycles the node
 * and reports to the parent. ClearData may also be called early, as it kills the pending timer
 * itself.
 */
#include "world/FxEarnProxy.h"
#include "framework/RefIcon.h"

#include "framework/GameTuning.h"
#include "framework/ObjectPool.h"
#include "framework/Util.h"
#include "platform/assets/FieldReader.h"
#include "platform/scene/Node.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

FxEarnProxy* FxEarnProxy::GetOrAdd(platform::Node& node) {
    if (auto* p = node.GetComponent<FxEarnProxy>()) return p;
    auto* p = node.AddComponent<FxEarnProxy>();
    p->FindText();
    return p;
}

void FxEarnProxy::FindText() {
    // Once found, the text is kept, so the calls from Awake, GetOrAdd and SetData search again
    // only while it is missing.
    if (txtEarn) return;
    if (platform::Node* n = node()->FindInDescendants("Text (TMP)")) txtEarn = n->GetComponent<platform::Text>();
    if (!txtEarn) txtEarn = node()->GetComponent<platform::Text>();
}

void FxEarnProxy::SetData(double gain, IFlyTxtParent* clearAction) {
    const bool decimals = GameTuning::Current().mShowDecimal;
    SetData(gain, clearAction, FxEarnType::Default, decimals);
}

void FxEarnProxy::SetData(double gain, IFlyTxtParent* clearAction, FxEarnType fxEarnType, bool showDecimal) {
    FindText();
    std::string text;
    // Damage and HP put their own sign in front instead of mPreStr, so a template with the prefix
    // "+" still shows a minus for damage. HP ignores showDecimal, and Default leaves the icon as
    // it is.
    switch (fxEarnType) {
        case FxEarnType::Default:
            text = mPreStr + Util::ShortStr(gain, showDecimal);
            break;
        case FxEarnType::Gold:
        case FxEarnType::Silver:
            if (mImg) {
                mImg->node()->SetActive(true);
                mImg->SetSprite(RefIcon::SpriteOf(fxEarnType == FxEarnType::Gold ? RefIconType::Icon_Coin : RefIconType::Icon_Silver));
            }
            text = mPreStr + Util::ShortStr(gain, showDecimal);
            break;
        case FxEarnType::Damage:
            if (mImg) mImg->node()->SetActive(false);
            text = '-' + Util::ShortStr(gain, showDecimal);
            break;
        case FxEarnType::HP:
            if (mImg) mImg->node()->SetActive(false);
            text = '+' + Util::ShortStr(gain, false);
            break;
    }
    if (txtEarn) txtEarn->SetText(text);
    OnClear = clearAction;
    node()->SetActive(true);
    // A number shown again before its time is up gets the full two seconds, because the old timer
    // would otherwise end it early.
    if (mDelay) mDelay->Kill(false);
    mDelay = platform::Tweens().DelayedCall(kShowSeconds, [this] { ClearData(); });
    mDelay->SetTarget(node());
}

void FxEarnProxy::ClearData() {
    if (mDelay) mDelay->Kill(false);
    mDelay.reset();
    // The parent is copied and the field cleared before recycling, so HideEarn runs last and a
    // repeated ClearData does not report to the same parent twice.
    IFlyTxtParent* parent = OnClear;
    OnClear = nullptr;
    if (ObjectPool::HasInstance()) ObjectPool::Instance().Recycle(node());
    else node()->SetActive(false);
    if (parent) parent->HideEarn(this);
}

void FxEarnProxy::Read(FxEarnProxy& p, platform::FieldReader& r) {
    p.mPreStr = r.ReadString("mPreStr", p.mPreStr);
    r.ReadComponentRef("mImg", p.mImg);
}
