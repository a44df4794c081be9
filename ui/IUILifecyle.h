#pragma once
// A sub-view told about its window's lifecycle (BaseWindow::RegLifecyle).

class IUILifecyle {
public:
    virtual ~IUILifecyle() = default;
    virtual void OnPreOpen() {}
    virtual void InitMsg() {}
    virtual void ClearMsg() {}
    virtual void OnPreClose() {}
    virtual void DestroyUI() {}
};
