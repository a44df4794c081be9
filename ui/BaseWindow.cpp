/*
 * Runs a window's opening and closing as a fixed order of hook calls that ends in a tween on the
 * window node. DoOpen and DoClose are gated by mHasOpen, which flips before the hooks run, so a
 * repeated request, even from inside a hook, does nothing. PlayOpen and PlayClose share mTweener
 * and mAlphaTweener and begin by stopping whatever still runs; the tween's completion callback
 * then drops the handles and calls OnOpen or OnClose. The settings and the canvas group are looked
 * up on first need and cached.
 */
#include "ui/BaseWindow.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/assets/FieldReader.h"
#include "platform/scene/Node.h"
#include "platform/tween/NodeTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/WindowMgr.h"

// The completion callbacks capture this, so no tween may outlive the window.
BaseWindow::~BaseWindow() {
    StopAnimation();
}

WindowInfo& BaseWindow::m_windowInfo() {
    if (!mInfo) {
        // The lookup goes by the base type and the cast picks out a WindowInfo, so a plain
        // WindowSettings and no settings at all both give null here.
        mInfo = dynamic_cast<WindowInfo*>(node()->GetComponent<platform::WindowSettings>());
        if (!mInfo) {
            // A template written with the engine's type name: copy its settings once.
            platform::WindowSettings* plain = node()->GetComponent<platform::WindowSettings>();
            // plain was fetched before this call, so it cannot be the component added here; when
            // it is null the new WindowInfo keeps its own defaults.
            mInfo = node()->AddComponent<WindowInfo>();
            if (plain) {
                mInfo->mBlockCtrl = plain->mBlockCtrl;
                mInfo->windowType = plain->windowType;
                mInfo->openAnimType = plain->openAnimType;
                mInfo->closeAnimType = plain->closeAnimType;
                mInfo->animTime = plain->animTime;
                mInfo->defaultPos = plain->defaultPos;
                mInfo->openPos = plain->openPos;
                mInfo->group = plain->group;
            }
        }
    }
    return *mInfo;
}

platform::CanvasGroup* BaseWindow::canvasGroup() {
    if (!mCanvasGroup) {
        mCanvasGroup = node()->GetComponent<platform::CanvasGroup>();
        if (!mCanvasGroup) mCanvasGroup = node()->AddComponent<platform::CanvasGroup>();
    }
    return mCanvasGroup;
}

// A view registered twice would get each hook twice, so duplicates and null are ignored.
void BaseWindow::RegLifecyle(IUILifecyle* view) {
    if (view && std::find(mSubViews.begin(), mSubViews.end(), view) == mSubViews.end()) mSubViews.push_back(view);
}

void BaseWindow::UnRegLifecyle(IUILifecyle* view) {
    std::erase(mSubViews, view);
}

void BaseWindow::Awake() {
    CallInit();
}

void BaseWindow::CallInit() {
    if (mInited) return;
    // Set before InitCtrl, so a CallInit made from within it returns at once.
    mInited = true;
    InitCtrl();
}

void BaseWindow::DoOpen() {
    if (mHasOpen) return;
    mHasOpen = true;
    CallInit();
    OnPreOpen();
    // The loops run over copies, so a hook may register or unregister views without breaking the
    // iteration. A view removed meanwhile is still called in the running loop and has to stay
    // alive until it ends.
    for (IUILifecyle* v : std::vector<IUILifecyle*>(mSubViews)) v->OnPreOpen();
    InitMsg();
    for (IUILifecyle* v : std::vector<IUILifecyle*>(mSubViews)) v->InitMsg();
    node()->SetActive(true);
    PlayOpen();
}

void BaseWindow::DoClose(bool needPlay) {
    if (!mHasOpen) return;
    mHasOpen = false;
    ClearMsg();
    for (IUILifecyle* v : std::vector<IUILifecyle*>(mSubViews)) v->ClearMsg();
    OnPreClose();
    for (IUILifecyle* v : std::vector<IUILifecyle*>(mSubViews)) v->OnPreClose();
    // Without an animation OnClose has run by the time DoClose returns; otherwise it may come many
    // frames later.
    if (!needPlay) {
        StopAnimation();
        OnClose();
        return;
    }
    PlayClose();
}

void BaseWindow::OnClose() {
    node()->SetActive(false);
}

void BaseWindow::CloseWindow() {
    WindowMgr::Instance().CloseWindow(mWindowName);
}

void BaseWindow::StopAnimation() {
    if (mTweener) mTweener->Kill(false);
    if (mAlphaTweener) mAlphaTweener->Kill(false);
    mTweener.reset();
    mAlphaTweener.reset();
}

namespace {
platform::TweenPtr FadeGroup(platform::CanvasGroup* group, float to, float duration) {
    return platform::Tweens().Fade([group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); }, to,
                                   duration, group);
}
}  // namespace

void BaseWindow::PlayOpen() {
    StopAnimation();
    WindowInfo& info = m_windowInfo();
    platform::Node& n = *node();
    const float time = info.animTime;
    // None and Custom create no tween, so they call OnOpen themselves and return: past the switch
    // mTweener would still be null after StopAnimation.
    switch (info.OpenAnim()) {
        case OpenAnimType::None:
            OnOpen();
            return;
        case OpenAnimType::Custom:
            platform::Log::Error("未实现");
            OnOpen();
            return;
        case OpenAnimType::Position:
            n.SetLocalPosition(info.defaultPos);
            mTweener = platform::tween::LocalMove(n, info.openPos, time);
            break;
        case OpenAnimType::Scale:
            n.SetLocalScale(glm::vec3(0.0f));
            mTweener = platform::tween::Scale(n, 1.0f, time);
            break;
        case OpenAnimType::Alpha:
            canvasGroup()->SetAlpha(0.0f);
            mTweener = FadeGroup(canvasGroup(), 1.0f, time);
            break;
        case OpenAnimType::ScaleAndAlpha:
            canvasGroup()->SetAlpha(0.0f);
            n.SetLocalScale(glm::vec3(0.0f));
            mAlphaTweener = FadeGroup(canvasGroup(), 1.0f, time);
            mAlphaTweener->SetUnscaled();
            mTweener = platform::tween::Scale(n, 1.0f, time);
            break;
    }
    // Only the main tween carries the callback; the fade of ScaleAndAlpha has the same duration,
    // so both handles are dropped together.
    mTweener->SetUnscaled().OnComplete([this] {
        mTweener.reset();
        mAlphaTweener.reset();
        OnOpen();
    });
}

void BaseWindow::PlayClose() {
    StopAnimation();
    WindowInfo& info = m_windowInfo();
    platform::Node& n = *node();
    const float time = info.animTime;
    switch (info.CloseAnim()) {
        case OpenAnimType::None:
            OnClose();
            return;
        case OpenAnimType::Custom:
            platform::Log::Error("未实现");
            OnClose();
            return;
        case OpenAnimType::Position:
            // Position restarts from openPos even when the opening slide was cut short. The scale
            // and fade cases set no start value, so a window closed at alpha 0.4 fades from 0.4 to
            // 0.
            n.SetLocalPosition(info.openPos);
            mTweener = platform::tween::LocalMove(n, info.defaultPos, time);
            break;
        case OpenAnimType::Scale:
            mTweener = platform::tween::Scale(n, 0.0f, time);
            break;
        case OpenAnimType::Alpha:
            mTweener = FadeGroup(canvasGroup(), 0.0f, time);
            break;
        case OpenAnimType::ScaleAndAlpha:
            mAlphaTweener = FadeGroup(canvasGroup(), 0.0f, time);
            mAlphaTweener->SetUnscaled();
            mTweener = platform::tween::Scale(n, 0.0f, time);
            break;
    }
    mTweener->SetUnscaled().OnComplete([this] {
        mTweener.reset();
        mAlphaTweener.reset();
        OnClose();
    });
}

void BaseWindow::ReportMissingArt(const char* mangled) const {
    platform::Log::Error(node()->Name() + ": no " + platform::ComponentTypeLabel(mangled) + " on the window node");
}
