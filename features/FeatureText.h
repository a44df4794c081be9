#pragma once
// Texts of the features: localization terms written as their English text ("Profit X2!",
// "Get {0} Cash!"), shown in the player's language with {0} filled in.

#include <string>
#include <string_view>

namespace FeatureText {
// The term's text in the current language (the term itself when the table lacks it).
std::string Of(std::string_view term, const std::string& arg = {});
// The same as a short message to the player.
void Tip(std::string_view term, const std::string& arg = {});
}  // namespace FeatureText
