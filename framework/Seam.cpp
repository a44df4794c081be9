/*
 * Keeps the seam list and picks out the entries with nothing installed.
 */
#include "framework/Seam.h"

std::vector<SeamRegistry::Entry>& SeamRegistry::Entries() {
    // Built on first use, so declarations made during static initialisation find it ready.
    static std::vector<Entry> entries;
    return entries;
}

const std::vector<SeamRegistry::Entry>& SeamRegistry::All() { return Entries(); }

std::vector<std::string> SeamRegistry::Missing() {
    std::vector<std::string> missing;
    for (const Entry& e : Entries())
        if (!e.installed()) missing.push_back(e.name);
    return missing;
}
