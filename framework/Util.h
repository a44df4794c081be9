#pragma once
// The framework's shared static toolbox: number text and the short number format, time texts,
// wall-clock seconds, small random helpers and curve sampling.
//
// All number text uses the classic "C" conventions whatever the process locale: decimal point
// ".", group separator ",".

#include <array>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "platform/Random.h"
#include "platform/ui/Text.h"

class Util {
public:
    // --- Number text -------------------------------------------------------------------------
    // THE number text of a double, used by saving and display alike: at most 15 significant
    // digits, trailing zeros dropped; plain when the decimal exponent is in (-5, 15), otherwise
    // mantissa + "E" + sign + at least two digits (1234.5, 1E+15, 1.5E+20, 1E-05).
    // NaN and infinities give "NaN", "Infinity", "-Infinity"; -0 gives "0".
    static std::string NumberText(double value);
    // Appends the same text to out (no allocation when out has room); returns the length added.
    static size_t AppendNumberText(std::string& out, double value);
    // The text stored doubles are written with: as NumberText, but with as many significant
    // digits (up to 17) as the value needs to read back as exactly the same double, so the
    // largest double and the smallest subnormal survive a save (1.7976931348623157E+308, 5E-324).
    static std::string StoredNumberText(double value);
    static size_t AppendStoredNumberText(std::string& out, double value);

    // Plain number parse: optional sign, digits with "," group separators, decimal point,
    // exponent, surrounding white space; the whole text must be used. No suffixes, no logging.
    static bool ParseDouble(std::string_view text, double& value);
    // ParseDouble for stored text: the largest double as older saves wrote it, rounded up to
    // 15 digits past the range (1.79769313486232E+308), reads as the largest double again
    // instead of infinity. Larger numbers still read as infinity.
    static bool ParseStoredDouble(std::string_view text, double& value);
    // Decimal integer with optional sign and surrounding white space; false on overflow.
    static bool ParseLong(std::string_view text, int64_t& value);
    static bool ParseInt(std::string_view text, int32_t& value);
    // ParseDouble that logs "<str> Error:<reason>" and sets value to 0 on failure.
    [[nodiscard]] static bool TryDoubleParse(std::string_view str, double& value);

    // --- Short number format ------------------------------------------------------------------
    // Below 1000 (negatives included): the number rounded (to 2 decimals with showDecimal).
    // From 1000 on: three significant digits and the suffix for its power of 1000 (1.23K, 12.3K,
    // 123K, 1.5M, 2.5aa). isFloor rounds down instead of half to even. Infinity gives "inf".
    static std::string ShortStr(double num, bool showDecimal = false, bool isFloor = false);
    static std::string ShortStr(float num, bool showDecimal = false, bool isFloor = false);
    static std::string ShortStr(int32_t num, bool isFloor = false);
    // A multiplier: "×2", "×10"; the same in every language.
    static std::string MultiplierText(int times);
    // 1 means 100 %: 0.125 gives "12%" (half to even).
    static std::string PercentStr(double num);
    static std::string PercentStr(float num);
    // Inverse of ShortStr: plain numbers, or a number followed by a suffix in any letter case
    // (1.5K, 2aa). Anything else gives 0.
    static double Str2Double(std::string_view numStr);
    static int32_t Str2Int(std::string_view numStr);
    static float Str2Float(std::string_view numStr);
    // Byte counts: "100.00 B", "1.50 KB", "1,023.00 KB".
    static std::string BytesToReadableValue(int64_t number);

    // Suffix tables: index i stands for 1000^i ("", K, M, B, T, aa ... gz; lower-case copy).
    static constexpr int kSymbolCount = 161;
    static const std::array<std::string, kSymbolCount>& symbols();
    static const std::array<std::string, kSymbolCount>& lowSymbols();
    static const std::array<std::string, 6>& suffixes();

    // --- Time ---------------------------------------------------------------------------------
    // Clock text of a duration: "--:--" for 0 unless containZero, "05:09", "2:05:09",
    // "1D 3:00:00". Negative durations show as zero.
    static std::string GetTimeDesc(float _second, bool containZero = false);
    // Local wall-clock seconds since 0001-01-01 00:00 (platform::Clock()); the timestamp of
    // every stored moment. Jumps when the device clock or time zone changes.
    static int64_t CurrentSeconds();
    static double CurrentSecondsOfDouble();

    // --- Random (platform::Random) ------------------------------------------------------------
    // Uniform in [min, max], both included; min when max < min.
    static int RangeWithMax(int min, int max);
    // A uniformly chosen element; nothing for an empty sequence.
    template <typename Seq>
    static auto RandomPick(const Seq& seq) -> std::optional<typename Seq::value_type> {
        if (seq.empty()) return std::nullopt;
        const int index = platform::Random::Range(0, static_cast<int>(seq.size()));
        auto it = seq.begin();
        std::advance(it, index);
        return *it;
    }
    // A random point of the unit disc scaled by a random speed, in the horizontal plane.
    static glm::vec3 RandomLevelSpeed(float speedMin, float speedMax);

    // --- Curves -------------------------------------------------------------------------------
    // Quadratic Bezier; t is not clamped.
    static glm::vec3 GetBezierPoint(const glm::vec3& start, const glm::vec3& end, const glm::vec3& center, float t);
    // Midpoint pushed along the part of `up` perpendicular to the segment, by |end-start|*multi.
    static glm::vec3 PointsCenter(const glm::vec3& start, const glm::vec3& end, const glm::vec3& up, float multi);
    // An arc from start to end bulging upwards; t clamped to [0, 1].
    static glm::vec3 GetBezierByG(const glm::vec3& start, const glm::vec3& end, float t);
    // start + (end-start) turned by deg degrees about (end-start) x to, scaled by multi.
    static glm::vec3 PointsMiddle(const glm::vec3& start, const glm::vec3& end, const glm::vec3& to, float deg,
                                  float multi);
    // pos1 turned by angle degrees around centerPos, in the XZ plane (yAxis) or the XY plane.
    static glm::vec3 GetRotPos(const glm::vec3& pos1, const glm::vec3& centerPos, float angle, bool yAxis);

    // --- Texts --------------------------------------------------------------------------------
    // Sets a label to `str` in the current language: a term of the table is translated and its
    // "{0}" placeholders filled with `args`; other text (numbers) shows as written. The label
    // relabels itself when the language changes. Nothing without a label.
    static void SetText(platform::Text* text, std::string_view str, std::vector<platform::TextArg> args = {});

    static int SelectMax(int a, int b) { return a > b ? a : b; }
    static int SelectMin(int a, int b) { return a < b ? a : b; }
};
