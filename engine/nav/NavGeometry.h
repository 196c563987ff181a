#pragma once
#include "engine/math/Math.h"

#include <vector>

namespace tv {

class Mesh;

// World-space triangles the navigation mesh is built from. Faces count from both sides: a
// collider's surface is walkable on top whichever way its triangles wind.
struct NavGeometry {
    std::vector<Vector3> vertices;
    std::vector<int> indices;  // three per triangle

    void Append(const std::vector<Vector3>& verts, const std::vector<int>& tris);
    // Every sub-mesh of `mesh`, placed by `localToWorld`.
    void AppendMesh(const Mesh& mesh, const Matrix4& localToWorld);
    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
};

}  // namespace tv
