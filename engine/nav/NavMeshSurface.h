#pragma once
// The scene's walkable surface: at scene start it builds the navigation mesh from the walkable
// meshes registered with it, for the agent size in `settings`.
#include "engine/core/Component.h"
#include "engine/nav/NavBuildSettings.h"
#include "engine/nav/NavGeometry.h"

#include <memory>

namespace tv {

class Mesh;
class NavMesh;
class Transform;

class NavMeshSurface : public Component {
public:
    NavMeshSurface();
    ~NavMeshSurface() override;

    NavBuildSettings settings;

    // Before the scene starts every other component that walks or carves.
    int ExecutionOrder() const override { return -1000; }

    // Walkable surfaces with no collider, taken in world space as they stand now, for the next
    // build.
    void AddWalkableMesh(const Mesh& mesh, const Transform& placement);
    void AddWalkableTriangles(const std::vector<Vector3>& vertices, const std::vector<int>& indices);
    void ClearWalkableMeshes();

    // Builds the mesh again at once from the walkable surfaces added since the last build, which
    // the build uses up (the mesh keeps what carving needs); false (and no mesh) when nothing
    // walkable was found.
    bool Rebuild();
    NavMesh* navMesh() const { return mesh_.get(); }

    void VisitFields(FieldVisitor& v) const override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Announce(bool present);

    NavGeometry walkable_;
    std::unique_ptr<NavMesh> mesh_;
};

}  // namespace tv
