// CheckResult: the answer of a Can... test, in its text form and with its payload.

#include <gtest/gtest.h>

#include "framework/CheckResult.h"

TEST(CheckResult, TextFormNamesSuccessAndStatus) {
    struct Case {
        CheckResult result;
        const char* text;
    };
    const Case cases[] = {
        {CheckResult::DefaultSuccess, "mSuccess:True,mCheckStatus:Success"},
        {CheckResult::DefaultFail, "mSuccess:False,mCheckStatus:Fail"},
        {CheckResult::BuildFail(CheckStatus::Fail_CoinNotEnough), "mSuccess:False,mCheckStatus:Fail_CoinNotEnough"},
        {CheckResult::BuildFail(CheckStatus::Fail_PrestigeNotEnough), "mSuccess:False,mCheckStatus:Fail_PrestigeNotEnough"},
        {CheckResult::BuildSuccess(12.5), "mSuccess:True,mCheckStatus:Success"},
        {CheckResult(false, static_cast<CheckStatus>(42)), "mSuccess:False,mCheckStatus:42"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.result.ToString(), c.text);
}

// The shared defaults are values: changing a copy never changes them for everyone.
TEST(CheckResult, SharedDefaultsCannotBeChangedThroughACopy) {
    CheckResult r = CheckResult::DefaultSuccess;
    r.mSuccess = false;
    r.mCheckStatus = CheckStatus::Fail_Wait;
    EXPECT_TRUE(CheckResult::DefaultSuccess.mSuccess);
    EXPECT_EQ(CheckResult::DefaultSuccess.mCheckStatus, CheckStatus::Success);
    EXPECT_FALSE(CheckResult::DefaultSuccess.mData.has_value());
}

TEST(CheckResult, DataOrReturnsPayloadOfTheRightTypeOnly) {
    const CheckResult price = CheckResult::BuildSuccess(1.5e30);
    EXPECT_TRUE(price.mSuccess);
    EXPECT_DOUBLE_EQ(price.DataOr(0.0), 1.5e30);
    EXPECT_EQ(price.DataOr(7), 7);  // holds a double, not an int
    EXPECT_DOUBLE_EQ(CheckResult::DefaultFail.DataOr(-1.0), -1.0);
}
