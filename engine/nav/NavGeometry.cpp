/*
 * Collects triangles from several sources into one vertex and index list, shifting each source's
 * indices past the vertices already there.
 */
#include "engine/nav/NavGeometry.h"

#include "engine/render/Mesh.h"

namespace tv {

void NavGeometry::Append(const std::vector<Vector3>& verts, const std::vector<int>& tris) {
    // Taken before the vertices go in: with 8 already stored, the new index 2 becomes 10.
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), verts.begin(), verts.end());
    indices.reserve(indices.size() + tris.size());
    for (int i : tris) indices.push_back(base + i);
}

void NavGeometry::AppendMesh(const Mesh& mesh, const Matrix4& localToWorld) {
    const int base = static_cast<int>(vertices.size());
    vertices.reserve(vertices.size() + mesh.positions.size());
    for (const Vector3& p : mesh.positions) vertices.emplace_back(localToWorld * Vector4(p, 1.f));
    for (const auto& sub : mesh.subMeshes)
        for (uint32_t i : sub) indices.push_back(base + static_cast<int>(i));
}

}  // namespace tv
