/*
 * Decides from raw save entries whether a game is under way, and reads its play time and coin
 * total. Entries are judged one by one on key shape and numeric value, and a single match is
 * enough. The two totals are looked up separately, so they are filled in even when nothing counts
 * as progress.
 */
#include "platform/SaveProgress.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

namespace platform {
namespace {

// A number as the save holds it: an int or float entry, or number text. 0 when it is none.
double NumberOf(const PrefValue& value) {
    if (const int32_t* i = std::get_if<int32_t>(&value)) return *i;
    if (const float* f = std::get_if<float>(&value)) return std::isfinite(*f) ? *f : 0.0;
    const std::string& text = std::get<std::string>(value);
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // A leading number is enough, so "12abc" gives 12; text without one, or one too large such as
    // "1e999", gives 0.
    return end != text.c_str() && std::isfinite(v) ? v : 0.0;
}

bool EndsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// "Fac_<digits>_<rest>": the factory number and the rest, or false.
bool FactoryKey(std::string_view key, int& id, std::string_view& rest) {
    if (key.substr(0, 4) != "Fac_") return false;
    size_t at = 4;
    id = 0;
    while (at < key.size() && key[at] >= '0' && key[at] <= '9' && id < 1000000) id = id * 10 + (key[at++] - '0');
    // The loop stops once id reaches 1000000, so it cannot overflow: "Fac_12345678_LV" halts at
    // 1234567 and fails here on the 8. "Fac_2_Floor_3_LV" passes with id 2 and rest "Floor_3_LV".
    if (at == 4 || at >= key.size() || key[at] != '_') return false;
    rest = key.substr(at + 1);
    return true;
}

bool IsProgress(std::string_view key, const PrefValue& value) {
    static constexpr std::string_view kBalances[] = {"Global_Coin", "Global_Diamond", "Global_Biz"};
    for (std::string_view balance : kBalances) {
        if (key == balance || (key.size() == balance.size() + 6 && key.substr(0, balance.size()) == balance &&
                               key.substr(balance.size()) == "_Total")) {
            return NumberOf(value) > 0.0;
        }
    }
    int id = 0;
    std::string_view rest;
    if (!FactoryKey(key, id, rest)) return false;
    // Factory 1 never counts by its unlock entry, only by its level, coins or floors.
    if (rest == "Unlocked") return id != 1 && NumberOf(value) == 1.0;
    if (rest == "LV" || rest == "Coin") return NumberOf(value) > 0.0;
    if (rest.substr(0, 6) == "Floor_" && (EndsWith(rest, "_LV") || EndsWith(rest, "_UnlockTime"))) {
        return NumberOf(value) > 0.0;
    }
    return false;
}

}  // namespace

SaveProgress ProgressOf(const std::map<std::string, PrefValue>& entries) {
    SaveProgress p;
    for (const auto& [key, value] : entries) {
        if (!p.any && IsProgress(key, value)) p.any = true;
    }
    if (auto it = entries.find("Global_PlaySecs"); it != entries.end()) p.playSeconds = NumberOf(it->second);
    if (auto it = entries.find("Global_Coin_Total"); it != entries.end()) p.coinsEarned = NumberOf(it->second);
    return p;
}

}  // namespace platform
