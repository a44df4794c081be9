/*
 * Turns a mission's description key into the text a player reads, with the target number filled
 * in.
 */
#include "features/missions/MissionText.h"

#include "framework/Util.h"
#include "platform/Localization.h"

namespace MissionText {

std::string Term(const std::string& key) {
    const platform::Localization& loc = platform::Loc();
    return loc.HasTerm(key) ? loc.Get(key) : key;
}

std::string Describe(const std::string& desc, double target) {
    std::string s = Term(desc);
    const std::string value = Util::ShortStr(target);
    // The search resumes behind the inserted value, so text just put in is not scanned again.
    for (size_t at = s.find("{0}"); at != std::string::npos; at = s.find("{0}", at + value.size()))
        s.replace(at, 3, value);
    return s;
}

}  // namespace MissionText
