/*
 * Holds one process-wide query, built on first use, and answers each count request through it, or
 * with zero counts.
 */
#include "platform/render/MeshCounts.h"

namespace platform {
namespace {
MeshCountQuery& Query() {
    static MeshCountQuery query;
    return query;
}
}  // namespace

void SetMeshCountQuery(MeshCountQuery query) { Query() = std::move(query); }

MeshCounts CountMesh(PrimitiveShape shape) { return Query() ? Query()(shape) : MeshCounts{}; }

}  // namespace platform
