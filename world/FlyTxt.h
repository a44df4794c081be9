#pragma once
// A floating number and the owner it reports back to when it is done (a factory view).

class IFlyTxtChild {
public:
    virtual ~IFlyTxtChild() = default;
    virtual void ClearData() = 0;
};

class IFlyTxtParent {
public:
    virtual ~IFlyTxtParent() = default;
    virtual void HideEarn(IFlyTxtChild* child) = 0;
};
