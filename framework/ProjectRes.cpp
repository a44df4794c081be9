/*
 * Keeps one process-wide folder name, with kDefault used until one is set, when an empty one is
 * given, and after a global reset.
 */
#include "framework/ProjectRes.h"

#include "platform/GlobalReset.h"

namespace {
const char* const kDefault = "Stackworks";
std::string& Name() {
    static std::string name = kDefault;
    return name;
}
}  // namespace

const std::string& ProjectRes::ShortName() { return Name(); }

void ProjectRes::SetShortName(const std::string& name) {
    Name() = name.empty() ? kDefault : name;
    platform::GlobalReset::Register(platform::ResetPhase::Data, &Name(), [] { Name() = kDefault; });
}
