#pragma once
// The loading screen shown during start-up. It listens for LoadingProgress (which nothing
// sends) and shows nothing further.

#include <any>
#include <vector>

#include "platform/Subscription.h"
#include "ui/BaseWindowWrapper.h"

class LoadingWindow : public BaseWindowWrapper<LoadingWindow> {
public:
    static constexpr const char* kTypeName = "LoadingWindow";
    void InitMsg() override;
    void ClearMsg() override;

private:
    void OnLoadingProgress(const std::vector<std::any>&) {}
    platform::Subscriptions mSubs;
};
