#include "screens/LoadingWindow.h"

#include "framework/Send.h"

void LoadingWindow::InitMsg() {
    Send::RegisterMsg(SendType::LoadingProgress, this, &LoadingWindow::OnLoadingProgress);
}

void LoadingWindow::ClearMsg() {
    Send::UnregisterMsg(SendType::LoadingProgress, this, &LoadingWindow::OnLoadingProgress);
}
