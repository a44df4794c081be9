/*
 * Looks terms up and fills their numbered placeholders in one pass from left to right, so braces
 * inside an inserted argument are not expanded again.
 */
#include "features/FeatureTexts.h"

#include "platform/Localization.h"

namespace FeatureTexts {

std::string Term(std::string_view term) { return platform::Loc().Get(term); }

std::string Format(std::string_view term, const std::vector<std::string>& args) {
    const std::string text = Term(term);
    std::string out;
    out.reserve(text.size() + 16);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{') {
            const size_t close = text.find('}', i + 1);
            // Allows one or two digits: "{12}" gives close - i = 3 and passes, while "{}" and
            // "{100}" are copied as text.
            if (close != std::string::npos && close > i + 1 && close - i <= 3) {
                bool digits = true;
                size_t index = 0;
                for (size_t k = i + 1; k < close; ++k) {
                    if (text[k] < '0' || text[k] > '9') digits = false;
                    else index = index * 10 + static_cast<size_t>(text[k] - '0');
                }
                if (digits && index < args.size()) {
                    out += args[index];
                    // The loop's ++i then steps past the closing brace.
                    i = close;
                    continue;
                }
            }
        }
        out += text[i];
    }
    return out;
}

}  // namespace FeatureTexts
