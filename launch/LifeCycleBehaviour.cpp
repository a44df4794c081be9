/*
 * Guards one-time initialisation and tracks whether a node is shown. CallInit and Start share
 * mIsInit, and LifeCycleBehaviour's OnInit goes through Hide, so initialising also hides the node
 * and calls OnHide.
 */
#include "launch/LifeCycleBehaviour.h"

#include "platform/Log.h"
#include "platform/scene/Node.h"

void InitBehaviour::CallInit() {
    if (mIsInit) return;
    // Set before OnInit, so a CallInit made from inside it returns at once.
    mIsInit = true;
    OnInit();
}

void LifeCycleBehaviour::Show() {
    if (mIsShow) {
        platform::Log::Warning("LifeCycleBehaviour " + node()->Name() + " Show Again");
        return;
    }
    node()->SetActive(true);
    mIsShow = true;
    OnShow();
}

void LifeCycleBehaviour::Hide() {
    // There is no mIsShow test, because OnInit hides a node whose flag is already false.
    node()->SetActive(false);
    mIsShow = false;
    OnHide();
}
