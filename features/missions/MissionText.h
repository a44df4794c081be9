#pragma once
// Mission texts for the player: a description is a term key (the table's Desc, or the rolled
// mission's) whose "{0}" receives the target in the short number form. A text that is not a
// term shows as it stands.

#include <string>

namespace MissionText {
// The term's text in the current language, or the key itself when it is not a term.
std::string Term(const std::string& key);
std::string Describe(const std::string& desc, double target);
}  // namespace MissionText
