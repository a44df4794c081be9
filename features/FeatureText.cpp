/*
 * Looks a term up, falls back to the term itself, and puts one argument into the text.
 */
#include "features/FeatureText.h"

#include "framework/MessageTips.h"
#include "platform/Localization.h"

namespace FeatureText {

std::string Of(std::string_view term, const std::string& arg) {
    std::string s = platform::Loc().HasTerm(term) ? platform::Loc().Get(term) : std::string(term);
    // Replaces just the first {0}; later ones stay.
    if (const size_t at = s.find("{0}"); at != std::string::npos) s.replace(at, 3, arg);
    return s;
}

void Tip(std::string_view term, const std::string& arg) { MessageTips::Show(Of(term, arg)); }

}  // namespace FeatureText
