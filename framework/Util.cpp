/*
 * Turns numbers, times and byte counts into text, reads numbers back, and supplies clock, random
 * and curve helpers. Plain and shortened numbers are written by AppendNumber, which has a 15-digit
 * display form and an exact form; text is read through ParseDouble or ParseLong. ShortStr and
 * Str2Double share the suffix tables and Pow1000(), where the same index stands for the same power
 * of 1000, so those tables have to change together. The only state kept here is constant tables
 * and locale objects built on first use.
 */
#include "framework/Util.h"

#include "framework/GameTexts.h"

#include <charconv>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <locale.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/Clock.h"
#include "platform/Log.h"

namespace {

constexpr int kSignificantDigits = 15;
constexpr int kMaxDigits = 17;  // a double never needs more to read back exactly

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// 1000^k for every suffix index, parsed from decimal text so each is the correctly rounded
// double (repeated multiplication would drift).
const std::array<double, Util::kSymbolCount>& Pow1000() {
    static const std::array<double, Util::kSymbolCount> table = [] {
        std::array<double, Util::kSymbolCount> t{};
        for (int k = 0; k < Util::kSymbolCount; ++k) {
            const std::string text = "1e" + std::to_string(3 * k);
            double v = 0.0;
            std::from_chars(text.data(), text.data() + text.size(), v);  // out of range past 1e308: stays 0
            // The last finite entry is k = 102 (1e306); from k = 103 on the power is beyond a
            // double and the entry is infinity.
            t[static_cast<size_t>(k)] = 3 * k <= 308 ? v : HUGE_VAL;
        }
        return t;
    }();
    return table;
}

// strtod in the classic locale, for the rare texts from_chars refuses as out of range
// (it then leaves the value unset, while overflow should give infinity and underflow 0).
double StrtodClassic(const std::string& text) {
    // Created on the first call and kept for the rest of the run, so the decimal point is '.'
    // whatever locale the process uses.
    static locale_t classic = newlocale(LC_ALL_MASK, "C", nullptr);
    return strtod_l(text.c_str(), nullptr, classic);
}

double RoundHalfEven(double x) { return std::nearbyint(x); }  // default rounding mode: to nearest even

void AppendInt(std::string& out, int64_t v) {
    // An int64_t needs at most 20 characters with its sign, so to_chars cannot run out of room.
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

// Writes only the last two digits, with a leading zero: 7 gives "07", but 123 would give "23".
// Callers pass minutes and seconds below 60.
void AppendTwoDigits(std::string& out, int64_t v) {
    out.push_back(static_cast<char>('0' + v / 10 % 10));
    out.push_back(static_cast<char>('0' + v % 10));
}

}  // namespace

// --- Number text ---------------------------------------------------------------------------

namespace {

// exact: the shortest digits that read back as the same double (up to 17) instead of at most 15.
size_t AppendNumber(std::string& out, double value, bool exact) {
    const size_t start = out.size();
    if (std::isnan(value)) {
        out += "NaN";
        return out.size() - start;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-Infinity" : "Infinity";
        return out.size() - start;
    }
    // Negative zero compares equal too, so it is written as "0" without a sign.
    if (value == 0.0) {
        out += '0';
        return 1;
    }
    // d.ddde±XX. The shortest text that reads back exactly is also the 15-digit rounding
    // whenever it has at most 15 digits (a normal double lies well within half a unit of it),
    // and it is much cheaper to make; for display, longer ones and subnormals are rounded.
    char buf[40];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    const char* mark = static_cast<const char*>(std::memchr(buf, 'e', static_cast<size_t>(r.ptr - buf)));
    // Counts the digits before 'e' without sign and point: "-1.25e+02" has 5 characters there,
    // less 1 for the sign and 1 for the point, which gives 3.
    const int shortestDigits = static_cast<int>(mark - buf) - (buf[0] == '-') - (mark - buf > 2 + (buf[0] == '-'));
    // For display, 0.1 + 0.2 has 17 shortest digits (0.30000000000000004); rounded to 15 it
    // becomes 3.00000000000000e-01, and dropping the trailing zeros below leaves "0.3". With exact
    // set all 17 digits stay.
    if (!exact && (shortestDigits > kSignificantDigits || std::fabs(value) < DBL_MIN)) {
        r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, kSignificantDigits - 1);
    }
    const char* p = buf;
    const bool negative = *p == '-';
    if (negative) ++p;
    char digits[kMaxDigits];
    int count = 0;
    digits[count++] = *p++;
    if (*p == '.') {
        ++p;
        while (*p != 'e') digits[count++] = *p++;
    }
    ++p;  // 'e'
    int exponent = 0;
    // The sign is read by hand because from_chars does not accept a leading '+' on an integer.
    const bool negativeExponent = *p == '-';
    ++p;
    std::from_chars(p, r.ptr, exponent);
    if (negativeExponent) exponent = -exponent;
    while (count > 1 && digits[count - 1] == '0') --count;

    if (negative) out += '-';
    // Exponents from -4 to 14 are written out in full, others in E notation: 0.0001 stays "0.0001"
    // while 0.00001 becomes "1E-05", and 1e15 becomes "1E+15".
    if (exponent > -5 && exponent < kSignificantDigits) {
        if (exponent >= 0) {
            const int intDigits = exponent + 1;
            // Zeros fill the places the stripped digits no longer cover: 1500 has digits "15" and
            // exponent 3, so four places give "1500". For 123.45 the first three digits go here
            // and "45" follows the point.
            for (int i = 0; i < intDigits; ++i) out += i < count ? digits[i] : '0';
            if (count > intDigits) {
                out += '.';
                out.append(digits + intDigits, static_cast<size_t>(count - intDigits));
            }
        } else {
            out += "0.";
            out.append(static_cast<size_t>(-exponent - 1), '0');
            out.append(digits, static_cast<size_t>(count));
        }
    } else {
        out += digits[0];
        if (count > 1) {
            out += '.';
            out.append(digits + 1, static_cast<size_t>(count - 1));
        }
        out += 'E';
        out += exponent < 0 ? '-' : '+';
        const int absExp = exponent < 0 ? -exponent : exponent;
        // The exponent has at least two digits; three-digit ones such as 308 are written as they
        // are.
        if (absExp < 10) out += '0';
        AppendInt(out, absExp);
    }
    return out.size() - start;
}

}  // namespace

size_t Util::AppendNumberText(std::string& out, double value) { return AppendNumber(out, value, false); }

size_t Util::AppendStoredNumberText(std::string& out, double value) { return AppendNumber(out, value, true); }

std::string Util::StoredNumberText(double value) {
    std::string out;
    AppendNumber(out, value, true);
    return out;
}

std::string Util::NumberText(double value) {
    std::string out;
    AppendNumberText(out, value);
    return out;
}

// Reads the whole trimmed text as one number. On failure value is 0, not its earlier content. The
// words from_chars knows, such as "inf" and "nan", are accepted as well.
bool Util::ParseDouble(std::string_view text, double& value) {
    value = 0.0;
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // One sign has been taken off already. from_chars would accept a further '-', so without this
    // check "+-5" and "--5" would pass as numbers.
    if (text.empty() || text.front() == '+' || text.front() == '-') return false;

    // Group separators are allowed in the integer part only, each after a digit.
    char buf[64];
    std::string heap;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    if (text.find(',') != std::string_view::npos) {
        std::string cleaned;
        cleaned.reserve(text.size());
        bool inInteger = true;
        for (size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (c == ',') {
                // "1,234.5" becomes "1234.5", while ",5", "1,,2" and "1.5,0" are refused. The size
                // of the groups is not checked, so "1,23" reads as 123.
                if (!inInteger || i == 0 || !(text[i - 1] >= '0' && text[i - 1] <= '9')) return false;
                continue;
            }
            if (c == '.' || c == 'e' || c == 'E') inInteger = false;
            cleaned += c;
        }
        // begin and end point into buf or heap, which is why both are declared outside this block:
        // they have to outlive the parse below.
        if (cleaned.size() < sizeof buf) {
            std::memcpy(buf, cleaned.data(), cleaned.size());
            begin = buf;
            end = buf + cleaned.size();
        } else {
            heap = std::move(cleaned);
            begin = heap.data();
            end = heap.data() + heap.size();
        }
    }

    double v = 0.0;
    const auto r = std::from_chars(begin, end, v, std::chars_format::general);
    // Text left over after the number, as in "12abc", makes the whole parse fail. Str2Double
    // relies on this to tell a plain number from one with a suffix.
    if (r.ptr != end) return false;
    // Decides between the two ends of the range: 1e999 becomes infinity and 1e-999 becomes 0, and
    // both count as parsed.
    if (r.ec == std::errc::result_out_of_range) {
        v = StrtodClassic(std::string(begin, end));
    } else if (r.ec != std::errc()) {
        return false;
    }
    value = negative ? -v : v;
    return true;
}

// Like ParseDouble, but brings back the largest double from its 15-digit text.
// 1.79769313486232E+308 is rounded up past DBL_MAX, so ParseDouble gives infinity and this gives
// DBL_MAX with the same sign. The digit check leaves the written word "Infinity" infinite.
bool Util::ParseStoredDouble(std::string_view text, double& value) {
    if (!ParseDouble(text, value)) return false;
    if (std::isinf(value) && text.find_first_of("0123456789") != std::string_view::npos) {
        // Only what 15 digits made of the largest double; a larger number stays infinite.
        static locale_t classic = newlocale(LC_ALL_MASK, "C", nullptr);
        const std::string copy(Trim(text));
        const long double wide = strtold_l(copy.c_str(), nullptr, classic);
        if (std::fabs(wide) <= 1.79769313486232e308L) value = std::copysign(DBL_MAX, value);
    }
    return true;
}

// Takes whole numbers only: "12.0", "1,000" and values beyond 64 bits fail and leave value at 0.
// The '+' is removed by hand because from_chars refuses it, and "+-5" is turned down for the same
// reason as in ParseDouble.
bool Util::ParseLong(std::string_view text, int64_t& value) {
    value = 0;
    text = Trim(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return false;
    }
    if (text.empty()) return false;
    int64_t v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return false;
    value = v;
    return true;
}

bool Util::ParseInt(std::string_view text, int32_t& value) {
    int64_t v = 0;
    value = 0;
    // Parsing in 64 bits first lets the range be checked before narrowing: 3000000000 returns
    // false with value 0 instead of wrapping round.
    if (!ParseLong(text, v) || v < INT32_MIN || v > INT32_MAX) return false;
    value = static_cast<int32_t>(v);
    return true;
}

bool Util::TryDoubleParse(std::string_view str, double& value) {
    if (ParseDouble(str, value)) return true;
    value = 0.0;
    platform::Log::Error(std::string(str) + " Error:Input string was not in a correct format.");
    return false;
}

// --- Short number format ---------------------------------------------------------------------

const std::array<std::string, Util::kSymbolCount>& Util::symbols() {
    // The index is the power of 1000: "K" is 1, "T" is 4, "aa" is 5 (1e15), "ba" is 31 and "gz" is
    // 160. Str2Double computes the two-letter indices from this order, so a change to firsts must
    // be made in its kFirsts too.
    static const std::array<std::string, kSymbolCount> table = [] {
        std::array<std::string, kSymbolCount> t{"", "K", "M", "B", "T"};
        const char firsts[] = {'a', 'b', 'c', 'd', 'f', 'g'};  // no "e?" codes: "2e5" must stay a number
        size_t i = 5;
        for (char first : firsts) {
            for (char second = 'a'; second <= 'z'; ++second) t[i++] = std::string{first, second};
        }
        return t;
    }();
    return table;
}

const std::array<std::string, Util::kSymbolCount>& Util::lowSymbols() {
    static const std::array<std::string, kSymbolCount> table = [] {
        // Copied from symbols(), so both tables keep the same indices.
        std::array<std::string, kSymbolCount> t = symbols();
        for (auto& s : t) {
            for (auto& c : s) c = Lower(c);
        }
        return t;
    }();
    return table;
}

const std::array<std::string, 6>& Util::suffixes() {
    static const std::array<std::string, 6> table = {" B", " KB", " MB", " GB", " TB", " PB"};
    return table;
}

std::string Util::ShortStr(double num, bool showDecimal, bool isFloor) {
    if (std::isinf(num)) return "inf";
    if (std::isnan(num)) return "NaN";  // a broken computation upstream; shown, not crashed on
    auto round = [isFloor](double x) { return isFloor ? std::floor(x) : RoundHalfEven(x); };
    std::string out;
    // Negative numbers end up here as well, whatever their size, so they get no suffix and log10
    // below sees only values from 1000 up.
    if (num < 1000.0) {
        // 12.3456 with showDecimal gives "12.35", or "12.34" with isFloor; without showDecimal it
        // gives "12". From 1000 on showDecimal has no effect.
        AppendNumberText(out, showDecimal ? round(num * 100.0) / 100.0 : round(num));
        return out;
    }
    // e is the power of ten and k the suffix index. A finite double has e of at most 308, so k
    // stops at 102, within the finite part of Pow1000().
    const int e = static_cast<int>(std::log10(num));
    const int k = e / 3;
    const double m = num / Pow1000()[static_cast<size_t>(k)];
    static constexpr double kPow10[] = {1.0, 10.0, 100.0};
    // Keeps three significant digits: 1234567 has e = 6, so m = 1.234567 with scale 100 gives
    // "1.23M"; 45678 has e = 4, so 45.678 with scale 10 gives "45.7K", or "45.6K" with isFloor.
    const double scale = kPow10[2 - e % 3];
    AppendNumberText(out, round(m * scale) / scale);
    out += symbols()[static_cast<size_t>(k)];
    return out;
}

std::string Util::ShortStr(float num, bool showDecimal, bool isFloor) {
    return ShortStr(static_cast<double>(num), showDecimal, isFloor);
}

std::string Util::ShortStr(int32_t num, bool isFloor) { return ShortStr(static_cast<double>(num), false, isFloor); }

std::string Util::PercentStr(double num) {
    std::string out;
    // Exact halves go to the even neighbour: 0.125 gives "12%" and 0.375 gives "38%".
    AppendNumberText(out, RoundHalfEven(num * 100.0));
    out += '%';
    return out;
}

std::string Util::PercentStr(float num) { return PercentStr(static_cast<double>(num)); }

// Tries the text as a plain number first, then with a one-letter code and last with a two-letter
// code, in either case: "1.5k" is 1500 and "2aa" is 2e15. Text that fits none of these gives 0,
// which a caller cannot tell from a real zero.
double Util::Str2Double(std::string_view numStr) {
    double value = 0.0;
    if (ParseDouble(numStr, value)) return value;
    // The first occurrence of a code has to end the text, so only the last one or two letters
    // can match; one-letter codes come first in the table, as they are tried first.
    const size_t n = numStr.size();
    auto occursOnlyAtEnd = [&](std::string_view code) {
        // Looks at the start positions before the final one. In "1aaa" the code "aa" already
        // matches at index 1, so the text is refused. The codes are lower case, so only the text
        // needs folding.
        for (size_t i = 0; i + code.size() < n; ++i) {
            bool same = true;
            for (size_t j = 0; j < code.size() && same; ++j) same = Lower(numStr[i + j]) == code[j];
            if (same) return false;
        }
        return true;
    };
    const auto& low = lowSymbols();
    if (n >= 1) {
        const char last = Lower(numStr[n - 1]);
        for (int i = 1; i <= 4; ++i) {
            if (low[static_cast<size_t>(i)][0] != last) continue;
            if (occursOnlyAtEnd(low[static_cast<size_t>(i)]) && ParseDouble(numStr.substr(0, n - 1), value)) {
                return value * Pow1000()[static_cast<size_t>(i)];
            }
        }
    }
    if (n >= 2) {
        const char first = Lower(numStr[n - 2]);
        const char second = Lower(numStr[n - 1]);
        static constexpr char kFirsts[] = "abcdfg";
        const char* pos = std::strchr(kFirsts, first);
        // strchr also finds the terminating zero of kFirsts, so a zero character in the text has
        // to be ruled out before pos is used.
        if (first != '\0' && pos != nullptr && second >= 'a' && second <= 'z') {
            // For "ba" this is 5 + 1 * 26 + 0 = 31. The 5 skips the empty entry and the four
            // one-letter codes.
            const size_t index = 5 + static_cast<size_t>(pos - kFirsts) * 26 + static_cast<size_t>(second - 'a');
            if (occursOnlyAtEnd(low[index]) && ParseDouble(numStr.substr(0, n - 2), value)) {
                return value * Pow1000()[index];
            }
        }
    }
    return 0.0;
}

int32_t Util::Str2Int(std::string_view numStr) {
    // Drops the fraction towards zero, so "2.9" gives 2 and "-2.9" gives -2. The checks below come
    // before the cast because converting NaN or an out-of-range double to an integer is undefined;
    // "3B" ends up as INT32_MAX.
    const double v = std::trunc(Str2Double(numStr));
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return INT32_MAX;
    if (v <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(v);
}

float Util::Str2Float(std::string_view numStr) { return static_cast<float>(Str2Double(numStr)); }

std::string Util::BytesToReadableValue(int64_t number) {
    double unit = 1.0;
    for (size_t i = 0; i < 6; ++i) {
        // Picks the first unit in which the value is below 1024: 1536 fails for bytes, since 1536
        // / 1024 is 1.5, and passes for KB, giving "1.50 KB". Negative numbers pass at once and
        // stay in bytes.
        if (static_cast<double>(number) / (unit * 1024.0) < 1.0) {
            char buf[64];
            const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<double>(number) / unit,
                                         std::chars_format::fixed, 2);
            const std::string_view text(buf, static_cast<size_t>(r.ptr - buf));
            size_t digitsStart = text.front() == '-' ? 1 : 0;
            const size_t point = text.find('.');
            std::string out(text.substr(0, digitsStart));
            for (size_t j = digitsStart; j < point; ++j) {
                // A comma goes where a multiple of three digits is left before the point: 1023
                // gives "1,023.00 B". Negative counts can have several, as in "-1,234,567.00 B".
                if (j != digitsStart && (point - j) % 3 == 0) out += ',';
                out += text[j];
            }
            out += text.substr(point);
            out += suffixes()[i];
            return out;
        }
        unit *= 1024.0;
    }
    // Reached from 1024^6 bytes up, where the largest unit no longer fits; the plain count is
    // returned without a unit.
    return std::to_string(number);
}

// --- Time ------------------------------------------------------------------------------------

std::string Util::GetTimeDesc(float _second, bool containZero) {
    if (_second == 0.0f && !containZero) return "--:--";
    int64_t s = 0;
    // Negative and NaN input keeps s at 0 and shows "00:00". Very large input is capped first,
    // because casting a float beyond the int64_t range is undefined.
    if (_second > 0.0f) s = _second >= 9.2e18f ? INT64_MAX : static_cast<int64_t>(_second);
    const int64_t mm = s % 3600 / 60;
    const int64_t ss = s % 60;
    std::string out;
    // 90061 seconds give "1D 1:01:01": one day, 25 - 24 = 1 hour, then minutes and seconds. Hours
    // have no leading zero, and below one hour only minutes and seconds appear, so 75 gives
    // "01:15".
    if (s >= 86400) {
        const int64_t days = s / 86400;
        AppendInt(out, days);
        out += "D ";
        AppendInt(out, s / 3600 - 24 * days);
        out += ':';
    } else if (s >= 3600) {
        AppendInt(out, s / 3600);
        out += ':';
    }
    AppendTwoDigits(out, mm);
    out += ':';
    AppendTwoDigits(out, ss);
    return out;
}

namespace {
// Milliseconds from 0001-01-01 00:00 to 1970-01-01 00:00 (719162 days).
constexpr int64_t kYearOneToUnixMillis = 62135596800000LL;
}  // namespace

// The offset is added before dividing, so moments before 1970 are still rounded down rather than
// towards 1970.
int64_t Util::CurrentSeconds() { return (platform::Clock().LocalMillis() + kYearOneToUnixMillis) / 1000; }

double Util::CurrentSecondsOfDouble() {
    return static_cast<double>(platform::Clock().LocalMillis() + kYearOneToUnixMillis) / 1000.0;
}

// --- Random ----------------------------------------------------------------------------------

int Util::RangeWithMax(int min, int max) {
    // An empty or reversed range gives min without drawing a random number: (5, 3) returns 5.
    if (max <= min) return min;
    if (max < INT_MAX) return platform::Random::Range(min, max + 1);
    return platform::Random::Range(min - 1, max) + 1;  // max + 1 would overflow
}

glm::vec3 Util::RandomLevelSpeed(float speedMin, float speedMax) {
    float x = 0.0f, y = 0.0f;
    // Draws again until the point lies in the unit circle, which keeps the corners of the square
    // from favouring diagonal directions. The vector is not normalised, so the final speed lies
    // between 0 and s; y of the draw becomes z of the result.
    do {
        x = platform::Random::Value() * 2.0f - 1.0f;
        y = platform::Random::Value() * 2.0f - 1.0f;
    } while (x * x + y * y > 1.0f);
    const float s = platform::Random::Range(speedMin, speedMax);
    return {x * s, 0.0f, y * s};
}

// --- Curves ----------------------------------------------------------------------------------

namespace {
glm::vec3 SafeNormalize(const glm::vec3& v) {
    const float len = glm::length(v);
    // A vector with almost no length gives zero instead of a division by zero; the callers below
    // count on that for parallel directions.
    return len > 1e-12f ? v / len : glm::vec3(0.0f);
}
}  // namespace

// Quadratic curve: t = 0 gives start, t = 1 gives end, and t = 0.5 takes a quarter of each end and
// half of center, so the curve is pulled towards center without reaching it. t is not clamped
// here.
glm::vec3 Util::GetBezierPoint(const glm::vec3& start, const glm::vec3& end, const glm::vec3& center, float t) {
    const float u = 1.0f - t;
    return u * u * start + 2.0f * t * u * center + t * t * end;
}

glm::vec3 Util::PointsCenter(const glm::vec3& start, const glm::vec3& end, const glm::vec3& up, float multi) {
    const glm::vec3 dir = end - start;
    // The double cross product is the part of up at right angles to dir. From (0,0,0) to (4,0,0)
    // with up along y and multi 0.5 the result is (2,2,0). If dir is parallel to up, n is zero and
    // the plain midpoint comes back.
    const glm::vec3 n = SafeNormalize(glm::cross(dir, glm::cross(up, dir)));
    return (start + end) * 0.5f + n * glm::length(dir) * multi;
}

glm::vec3 Util::GetBezierByG(const glm::vec3& start, const glm::vec3& end, float t) {
    // Clamped so that a t past 1 stays on end. With the factor 0.5 below, a level path rises at
    // its middle by a quarter of its length.
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return GetBezierPoint(start, end, PointsCenter(start, end, glm::vec3(0.0f, 1.0f, 0.0f), 0.5f), t);
}

// Turns the line from start to end by deg degrees towards the direction to, and returns the point
// multi times its length away from start. With start at the origin, end (2,0,0), to (0,1,0), 90
// degrees and multi 0.5 the result is (0,1,0).
glm::vec3 Util::PointsMiddle(const glm::vec3& start, const glm::vec3& end, const glm::vec3& to, float deg,
                             float multi) {
    const glm::vec3 dir = end - start;
    const glm::vec3 axis = SafeNormalize(glm::cross(dir, to));
    // When to is parallel to the line there is no axis to turn about, so the direction stays as it
    // is.
    const glm::vec3 turned = axis == glm::vec3(0.0f) ? dir : glm::angleAxis(glm::radians(deg), axis) * dir;
    return start + SafeNormalize(turned) * glm::length(dir) * multi;
}

// Turns pos1 about centerPos by angle degrees, in the XZ plane with yAxis and in the XY plane
// without. (1,0,0) turned 90 degrees about the origin gives (0,0,1) or (0,1,0). The coordinate
// outside the plane comes from centerPos, so pos1's own height or depth is dropped.
glm::vec3 Util::GetRotPos(const glm::vec3& pos1, const glm::vec3& centerPos, float angle, bool yAxis) {
    const float r = glm::radians(angle);
    const float c = std::cos(r), s = std::sin(r);
    const float dx = pos1.x - centerPos.x;
    if (yAxis) {
        const float dz = pos1.z - centerPos.z;
        return {centerPos.x + dx * c - dz * s, centerPos.y, centerPos.z + dz * c + dx * s};
    }
    const float dy = pos1.y - centerPos.y;
    return {centerPos.x + dx * c - dy * s, centerPos.y + dy * c + dx * s, centerPos.z};
}

void Util::SetText(platform::Text* text, std::string_view str, std::vector<platform::TextArg> args) {
    GameTexts::SetText(text, str, std::move(args));
}

std::string Util::MultiplierText(int times) {
    // This is the multiplication sign, not the letter x, so 3 gives a text that a search for "x3"
    // does not find.
    std::string out = "\u00D7";
    out += std::to_string(times);
    return out;
}
