#pragma once
// Small start-up components. InitBehaviour runs OnInit once, from CallInit or from its
// first frame, whichever comes first. LifeCycleBehaviour starts hidden and shows/hides
// its node with OnShow/OnHide notifications.

#include "platform/scene/Component.h"

class InitBehaviour : public platform::Component {
public:
    bool mIsInit = false;
    void CallInit();

protected:
    virtual void OnInit() {}
    void Start() override { CallInit(); }
};

class LifeCycleBehaviour : public InitBehaviour {
public:
    bool mIsShow = false;
    // Show twice logs the warning "LifeCycleBehaviour <name> Show Again" and does nothing.
    void Show();
    void Hide();

protected:
    void OnInit() override { Hide(); }
    virtual void OnShow() {}
    virtual void OnHide() {}
};
