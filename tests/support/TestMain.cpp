// Test entry point: quiet console log, so test output stays readable.
#include <gtest/gtest.h>

#include "platform/Log.h"

int main(int argc, char** argv) {
    platform::Log::SetConsole(false);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
