#pragma once
// Text-to-number conversions of table cells, always in the classic "C" number format
// ("." decimal point, "," group separator). Each returns nothing when the text is not a
// number, so the table getters can report the bad cell.

#include <optional>
#include <string_view>

namespace RefNumber {
// Optional sign and decimal digits only, within the 32-bit range.
std::optional<int> ParseInt32(std::string_view text);
// A plain number: sign, group separators in the integer part, decimal point, exponent,
// surrounding white space.
std::optional<double> ParseDouble(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
// A plain number, or a plain number followed by a short-number suffix (k, m, b, t, aa..gz,
// any case): 1.5k = 1500, 2aa = 2E+15. Nothing for other text or a value beyond double.
std::optional<double> Str2Double(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
// Strips leading and trailing white space (space, tab, CR, LF, VT, FF).
std::string_view Trim(std::string_view text);
}  // namespace RefNumber
