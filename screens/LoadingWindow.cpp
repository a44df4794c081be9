/*
 * Holds the LoadingProgress subscription from InitMsg until ClearMsg drops it.
 */
#include "screens/LoadingWindow.h"

#include "framework/Send.h"

void LoadingWindow::InitMsg() {
    mSubs += Send::Subscribe(SendType::LoadingProgress, this, &LoadingWindow::OnLoadingProgress);
}

void LoadingWindow::ClearMsg() {
    mSubs.Clear();
}
