/*
 * Defines the two shared results and turns a status or a whole result into text, with ToString()
 * taking the status name from CheckStatusName.
 */
#include "framework/CheckResult.h"

#include "fmt/format.h"

const CheckResult CheckResult::DefaultSuccess(true, CheckStatus::Success);
const CheckResult CheckResult::DefaultFail(false, CheckStatus::Fail);

std::string CheckStatusName(CheckStatus status) {
    // The position in this table is the numeric value of the status, so the order must match the
    // enumeration.
    static constexpr std::string_view kNames[] = {
        "Success",          "Fail",           "Fail_CoinNotEnough",    "Fail_MAX",
        "Fail_InvalidCondition", "Fail_InvalidCondition2", "Fail_Locked", "Fail_Unlocked",
        "Fail_Wait",        "Fail_NotExisted", "Fail_Existed",         "Fail_DoNothing",
        "Fail_DiamondNotEnough", "Fail_SilverNotEnough", "Fail_BizNotEnough", "Fail_CardNotEnough",
        "Fail_PrestigeNotEnough",
    };
    const int index = static_cast<int>(status);
    // Values outside the table, such as 17 or -1, come back as their digits.
    if (index >= 0 && index < static_cast<int>(std::size(kNames))) return std::string(kNames[index]);
    return std::to_string(index);
}

std::string CheckResult::ToString() const {
    return fmt::format("mSuccess:{0},mCheckStatus:{1}", mSuccess ? "True" : "False",
                       CheckStatusName(mCheckStatus));
}
