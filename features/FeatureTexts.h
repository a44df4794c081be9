#pragma once
// Texts of the feature windows: a localization term in the current language, with its
// placeholders "{0}", "{1}", ... filled in. Placeholders the arguments do not cover stay as
// they are, and braces that are not placeholders are left alone, so a table's text can never
// break the window that shows it.

#include <string>
#include <string_view>
#include <vector>

namespace FeatureTexts {

std::string Term(std::string_view term);
std::string Format(std::string_view term, const std::vector<std::string>& args);

}  // namespace FeatureTexts
