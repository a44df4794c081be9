#pragma once
// Index and vertex counts of the meshes the renderer draws for each primitive shape. The
// renderer owns the geometry and installs the query; without one (headless) every shape
// has no geometry. Read by the debug menu's triangle overlay.

#include <functional>

#include "platform/render/MeshRenderer.h"

namespace platform {

struct MeshCounts {
    int indices = 0;
    int vertices = 0;
};

using MeshCountQuery = std::function<MeshCounts(PrimitiveShape)>;

// An empty function removes the query.
void SetMeshCountQuery(MeshCountQuery query);
MeshCounts CountMesh(PrimitiveShape shape);

}  // namespace platform
