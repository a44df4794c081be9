// Test entry point: quiet console log, so test output stays readable; every interface
// layout is checked against one made from scratch, so a kept result that went stale fails
// the test that showed it.
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/ui/UiLayout.h"

int main(int argc, char** argv) {
    platform::Log::SetConsole(false);
    platform::UiLayout::SetSelfCheck([](const std::string& problem) { ADD_FAILURE() << problem; });
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
