#pragma once
// Recolours meshes of a nested template, so one hero body serves every floor of a world
// with its own colours. Template field: "colors": [{"path": "Body", "color": "#RRGGBB"}, ...],
// paths relative to this node ("" or "." is the node itself). Applied once, on waking.

#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/scene/Component.h"

namespace platform {
class FieldReader;
}

class MeshTint : public platform::Component {
public:
    struct Entry {
        std::string path;
        glm::vec4 color{1.0f};
    };
    const std::vector<Entry>& Entries() const { return mEntries; }
    void Apply();

    void Read(platform::FieldReader& r);

protected:
    void Awake() override { Apply(); }

private:
    std::vector<Entry> mEntries;
    std::string mLocation;  // "file: /json/path" for errors found while applying
};
