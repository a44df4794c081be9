#pragma once
// The loading screen shown during start-up; it shows nothing further.

#include "ui/BaseWindowWrapper.h"

class LoadingWindow : public BaseWindowWrapper<LoadingWindow> {
public:
    static constexpr const char* kTypeName = "LoadingWindow";
};
