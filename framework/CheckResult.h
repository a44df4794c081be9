#pragma once
// The answer of every feasibility test (Can...); the matching Try... acts only on success.

#include <any>
#include <string>
#include <string_view>

// Scoped: several game enumerations share member names (Success, Coin, ...).
enum class CheckStatus : int {
    Success = 0,
    Fail = 1,
    Fail_CoinNotEnough = 2,
    Fail_MAX = 3,
    Fail_InvalidCondition = 4,
    Fail_InvalidCondition2 = 5,
    Fail_Locked = 6,
    Fail_Unlocked = 7,
    Fail_Wait = 8,
    Fail_NotExisted = 9,
    Fail_Existed = 10,
    Fail_DoNothing = 11,
    Fail_DiamondNotEnough = 12,
    Fail_SilverNotEnough = 13,
    Fail_BizNotEnough = 14,
    Fail_CardNotEnough = 15,
    Fail_PrestigeNotEnough = 16,
};

// Member name of a status ("Fail_Wait"); the number as text for values outside the list.
std::string CheckStatusName(CheckStatus status);

// A value type: copies are independent, so the shared DefaultSuccess / DefaultFail can be
// returned freely without anyone changing them for everybody else.
class CheckResult {
public:
    bool mSuccess = false;
    CheckStatus mCheckStatus = CheckStatus::Fail;
    std::any mData;  // optional payload of a success (e.g. the price that was checked)

    CheckResult() = default;
    CheckResult(bool success, CheckStatus status, std::any data = {})
        : mSuccess(success), mCheckStatus(status), mData(std::move(data)) {}

    static const CheckResult DefaultSuccess;  // mSuccess true, Success
    static const CheckResult DefaultFail;     // mSuccess false, Fail

    static CheckResult BuildFail(CheckStatus status) { return CheckResult(false, status); }
    static CheckResult BuildSuccess(std::any data) { return CheckResult(true, CheckStatus::Success, std::move(data)); }

    // mData as a U, or `fallback` when it is empty or holds another type.
    template <class U>
    U DataOr(U fallback) const {
        if (const U* p = std::any_cast<U>(&mData)) return *p;
        return fallback;
    }

    // "mSuccess:True,mCheckStatus:Fail_CoinNotEnough"
    std::string ToString() const;
};
