/*
 * Turns table text into numbers in two steps. Normalise first rewrites the text into the strict
 * form that std::from_chars accepts, then the parser demands that from_chars consumes all of it,
 * so trailing text gives nothing instead of a partial number. ParseInt32 skips the rewriting and
 * therefore refuses commas. Str2Double tries ParseDouble first and looks for a suffix only when
 * that fails.
 */
#include "framework/RefNumber.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Rewrites a plain number into the form from_chars reads (no '+', no group separators).
// Returns false when the text is not a plain number.
bool Normalise(std::string_view text, std::string& out) {
    text = RefNumber::Trim(text);
    out.clear();
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') out.push_back('-');
        ++i;
    }
    int digits = 0;
    for (; i < text.size(); ++i) {
        if (IsDigit(text[i])) {
            out.push_back(text[i]);
            // Commas are dropped once a digit has been read, with no check of the grouping:
            // "1,234" and "12,34" both become "1234". In ",5" the comma ends the loop and the
            // final length check fails.
            ++digits;
        } else if (text[i] == ',' && digits > 0) {
            continue;
        } else {
            break;
        }
    }
    if (i < text.size() && text[i] == '.') {
        out.push_back('.');
        for (++i; i < text.size() && IsDigit(text[i]); ++i) {
            out.push_back(text[i]);
            ++digits;
        }
    }
    // Refuses a bare sign or point; "5." and ".5" pass, having one digit each.
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        out.push_back('e');
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) out.push_back(text[i++]);
        int expDigits = 0;
        for (; i < text.size() && IsDigit(text[i]); ++i, ++expDigits) out.push_back(text[i]);
        if (expDigits == 0) return false;
    }
    return i == text.size();
}

// "", k, m, b, t, then aa..az, ba..bz, ca..cz, da..dz, fa..fz, ga..gz (no e): 161 codes.
const std::array<std::string, 161>& LowSymbols() {
    static const std::array<std::string, 161> symbols = [] {
        std::array<std::string, 161> s{"", "k", "m", "b", "t"};
        size_t n = 5;
        // Six first letters times 26 second letters, plus the five codes above, fill the 161
        // places exactly.
        for (char first : std::string_view("abcdfg")) {
            for (char second = 'a'; second <= 'z'; ++second) s[n++] = std::string{first, second};
        }
        return s;
    }();
    return symbols;
}

}  // namespace

namespace RefNumber {

std::string_view Trim(std::string_view text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsSpace(text[begin])) ++begin;
    while (end > begin && IsSpace(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

std::optional<int> ParseInt32(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Without this check "+-5" would lose its plus sign and then parse as -5.
        if (!text.empty() && (text.front() == '+' || text.front() == '-')) return std::nullopt;
    }
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<double> ParseDouble(std::string_view text) {
    std::string normal;
    if (!Normalise(text, normal)) return std::nullopt;
    double value = 0.0;
    auto [end, ec] = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    if (ec != std::errc() || end != normal.data() + normal.size()) return std::nullopt;
    return value;
}

std::optional<float> ParseFloat(std::string_view text) {
    std::string normal;
    if (!Normalise(text, normal)) return std::nullopt;
    float value = 0.0f;
    auto [end, ec] = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    if (ec != std::errc() || end != normal.data() + normal.size()) return std::nullopt;
    return value;
}

std::optional<double> Str2Double(std::string_view text) {
    if (std::optional<double> plain = ParseDouble(text)) return plain;
    std::string lower(text);
    for (char& c : lower) c = Lower(c);
    const auto& symbols = LowSymbols();
    // Only the first occurrence of each code counts: "3bb" fails on "b", then matches "bb".
    for (size_t i = 1; i < symbols.size(); ++i) {
        // For "3bb", "b" is found at 1 and 1 + 1 is not 3, so it is skipped; "bb" gives 1 + 2 = 3
        // and matches.
        const size_t at = lower.find(symbols[i]);
        if (at == std::string::npos || at + symbols[i].size() != lower.size()) continue;
        if (std::optional<double> x = ParseDouble(std::string_view(lower).substr(0, at))) {
            // The position in the table is the power of 1000: k is 1, and aa is 5, so "2aa" is 2 *
            // 1000^5 = 2E+15. High codes go past the range of double, hence the check for
            // infinity.
            const double value = *x * std::pow(1000.0, static_cast<double>(i));
            if (!std::isfinite(value)) return std::nullopt;
            return value;
        }
    }
    return std::nullopt;
}

}  // namespace RefNumber
