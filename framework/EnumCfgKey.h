#pragma once
// A config key over an enumeration E, stored as the member's name (string entry).
//
// The enumeration's owner provides its names with a free function found by argument-dependent
// lookup, declared next to the enum:
//
//     enum class CurrencyType { Coin = 0, Diamond = 1 };
//     inline std::span<const EnumName<CurrencyType>> EnumNames(CurrencyType) {
//         static constexpr EnumName<CurrencyType> names[] = {
//             {CurrencyType::Coin, "Coin"}, {CurrencyType::Diamond, "Diamond"}};
//         return names;
//     }
//
// Written as the member's name, or its decimal number when the value has no name. Read back by
// matching the names ignoring letter case, or as a decimal number; text that matches nothing
// (a warning names the key) gives the value 0.

#include <charconv>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "framework/CfgKey.h"

template <typename E>
struct EnumName {
    E value;
    std::string_view name;
};

// Name of a value, or its decimal number when the table has no entry for it.
template <typename E>
std::string EnumToName(E value) {
    for (const auto& n : EnumNames(E{})) {
        if (n.value == value) return std::string(n.name);
    }
    return std::to_string(static_cast<long long>(value));
}

// Name (any letter case) or decimal number to a value; false when the text is neither.
template <typename E>
bool EnumFromName(std::string_view text, E& out) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    for (const auto& n : EnumNames(E{})) {
        if (n.name.size() != text.size()) continue;
        bool same = true;
        for (size_t i = 0; i < text.size() && same; ++i) same = lower(n.name[i]) == lower(text[i]);
        if (same) {
            out = n.value;
            return true;
        }
    }
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    long long number = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) return false;
    out = static_cast<E>(number);
    return true;
}

// Helpers for EnumCfgKey kept out of the template; defined in CfgKeys.cpp.
std::string CfgKeyReadString(const std::string& key, const std::string& fallback);
void CfgKeyWriteString(const std::string& key, const std::string& text);
void CfgKeyWarnUnreadable(const std::string& key, const std::string& text);

template <typename E>
class EnumCfgKey : public CfgKey<E> {
    static_assert(std::is_enum_v<E>, "EnumCfgKey needs an enumeration");

public:
    EnumCfgKey(std::string key, E defaultVal) : CfgKey<E>(std::move(key), defaultVal) { this->Load(); }
    explicit EnumCfgKey(E defaultVal) : CfgKey<E>(defaultVal) {}

protected:
    void SaveVal(const std::string& key, const E& val) override { CfgKeyWriteString(key, EnumToName(val)); }
    E LoadVal(const std::string& key, const E& defaultVal) const override {
        const std::string text = CfgKeyReadString(key, EnumToName(defaultVal));
        E value{};
        if (EnumFromName(text, value)) return value;
        CfgKeyWarnUnreadable(key, text);
        return static_cast<E>(0);
    }
};
