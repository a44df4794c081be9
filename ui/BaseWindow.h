#pragma once
// Base of every window: a component on the root node of a window template ("Win_" + name).
//
// Lifecycle (driven by WindowMgr; never call DoOpen/DoClose around it):
//   InitCtrl        once, before the first open (bind widgets, hook up buttons);
//   OnPreOpen, InitMsg   on every open, then the node is activated and the open animation runs;
//   OnOpen          when the open animation has finished (at once for None and Custom);
//   ClearMsg, OnPreClose on every close, then the close animation;
//   OnClose         when the close animation has finished (base: deactivates the node).
// Animations run on unscaled time. Reopening during a close animation stops it (OnClose is
// then never called for that close) and the open animation starts from its start values.

#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"
#include "ui/IUILifecyle.h"
#include "ui/WindowInfo.h"

namespace platform {
class CanvasGroup;
}

class BaseWindow : public platform::Component {
public:
    ~BaseWindow() override;

    // The window's name, the short name of its class ("CoinWindow"); set by WindowMgr.
    const std::string& WindowName() const { return mWindowName; }
    void SetWindowName(std::string name) { mWindowName = std::move(name); }

    // Settings component on the window node; a default one is added when the template has none.
    WindowInfo& m_windowInfo();
    bool hasOpen() const { return mHasOpen; }
    bool mIsInited() const { return mInited; }
    const platform::TweenPtr& tweener() const { return mTweener; }
    platform::CanvasGroup* canvasGroup();

    // Sub-views; not owned, must outlive their registration.
    void RegLifecyle(IUILifecyle* view);
    void UnRegLifecyle(IUILifecyle* view);

    // Runs InitCtrl once.
    void CallInit();
    void DoOpen();
    void DoClose(bool needPlay);

    // Overridable steps, see the file comment.
    virtual void InitCtrl() {}
    virtual void LogicUpdate() {}
    virtual void DestroyUI() {}
    virtual void OnPreOpen() {}
    virtual void OnOpen() {}
    virtual void OnPreClose() {}
    virtual void OnClose();
    virtual void InitMsg() {}
    virtual void ClearMsg() {}
    virtual void InitBtn() {}
    // Asks the window manager to close this window.
    virtual void CloseWindow();

    // The art binding of type T on the window node, its widgets looked up; null (logged) when missing.
    template <class T> T* ArtWin() {
        T* art = GetComponent<T>();
        if (art) art->EnsureBound();
        else ReportMissingArt(typeid(T).name());
        return art;
    }

protected:
    void Awake() override;

private:
    void StopAnimation();
    void PlayOpen();
    void PlayClose();
    void ReportMissingArt(const char* mangled) const;

    std::string mWindowName;
    WindowInfo* mInfo = nullptr;
    platform::CanvasGroup* mCanvasGroup = nullptr;
    bool mHasOpen = false;
    bool mInited = false;
    platform::TweenPtr mTweener;
    platform::TweenPtr mAlphaTweener;  // the fade half of ScaleAndAlpha
    std::vector<IUILifecyle*> mSubViews;
};
