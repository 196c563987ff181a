/*
 * Gathers walkable triangles in walkable_, turns them into a NavMesh in Rebuild, and tells the
 * NavigationSystem whether this surface has a mesh to offer. Start makes the first build; enabling
 * and disabling only announce or withdraw a mesh that already exists.
 */
#include "engine/nav/NavMeshSurface.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavigationSystem.h"

#include <chrono>
#include <utility>

namespace tv {

NavMeshSurface::NavMeshSurface() = default;
NavMeshSurface::~NavMeshSurface() = default;

void NavMeshSurface::AddWalkableMesh(const Mesh& mesh, const Transform& placement) {
    walkable_.AppendMesh(mesh, placement.localToWorldMatrix());
}

void NavMeshSurface::AddWalkableTriangles(const std::vector<Vector3>& vertices,
                                          const std::vector<int>& indices) {
    walkable_.Append(vertices, indices);
}

void NavMeshSurface::ClearWalkableMeshes() { walkable_ = {}; }

bool NavMeshSurface::Rebuild() {
    const auto started = std::chrono::steady_clock::now();
    // Taken out, so the copy of the world's triangles goes with the build.
    const NavGeometry geometry = std::exchange(walkable_, {});
    // A failed build stores null here, so the previous mesh is gone too.
    mesh_ = NavMesh::Build(geometry, settings);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    if (mesh_)
        Log::Info("navigation mesh of '{}': {} tiles, {} polygons from {} triangles in {:.0f} ms", name(),
                  mesh_->tileCount(), mesh_->polygonCount(), geometry.triangleCount(), ms);
    else
        Log::Warn("navigation mesh of '{}': nothing walkable in {} triangles", name(),
                  geometry.triangleCount());
    // A surface that is disabled during the build is reported as absent; OnEnable announces the
    // new mesh later.
    Announce(isActiveAndEnabled());
    return mesh_ != nullptr;
}

void NavMeshSurface::Start() { Rebuild(); }
void NavMeshSurface::OnEnable() {
    if (mesh_) Announce(true);
}
void NavMeshSurface::OnDisable() { Announce(false); }

// Present without a mesh counts as a withdrawal. Withdrawals go through Find and are skipped when
// it returns null.
void NavMeshSurface::Announce(bool present) {
    if (present && mesh_)
        NavigationSystem::Get().SurfacesChanged(this, true);
    else if (auto* sys = NavigationSystem::Find())
        sys->SurfacesChanged(this, false);
}

void NavMeshSurface::VisitFields(FieldVisitor& v) const {
    v.Field("built", mesh_ != nullptr);
    v.Field("tiles", mesh_ ? mesh_->tileCount() : 0);
}

}  // namespace tv
