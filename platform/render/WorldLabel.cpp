/*
 * Tracks every label through its constructor and destructor.
 */
#include "platform/render/WorldLabel.h"

#include <algorithm>

#include "platform/assets/FieldReader.h"

namespace platform {

namespace {
// Being built inside the first label's constructor, the list outlives even labels with static
// storage, whose destructors still use it.
std::vector<WorldLabel*>& Registry() {
    static std::vector<WorldLabel*> all;
    return all;
}
}  // namespace

WorldLabel::WorldLabel() { Registry().push_back(this); }

WorldLabel::~WorldLabel() { std::erase(Registry(), this); }

const std::vector<WorldLabel*>& WorldLabel::All() { return Registry(); }

void WorldLabel::Read(WorldLabel& l, FieldReader& r) { l.SetHeight(r.ReadFloat("height", l.mHeight)); }

}  // namespace platform
