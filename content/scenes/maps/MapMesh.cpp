/*
 * Collects coloured triangles and placed copies of other meshes in one growing mesh, then hands it
 * over cut into cells. While a mesh is being written its triangles all go into sub-mesh 0; Finish
 * works out the bounds, splits it and leaves the writer with a fresh one. The free functions
 * prepare finished meshes for drawing or collision and join several writers into one mesh with a
 * matching material list.
 */
#include "content/scenes/maps/MapMesh.h"

#include "engine/anim/MeshCombiner.h"

namespace maps {

// The first sub-mesh has to exist from the start, as the writing methods and triangleCount index
// it directly.
MapMesh::MapMesh() : mesh_(std::make_shared<Mesh>()) { mesh_->subMeshes.emplace_back(); }

void MapMesh::Triangle(const Vector3& a, const Vector3& b, const Vector3& c, const Color& color,
                       const Vector3& outward) {
    const Vector2 uv{0, 0};
    Triangle({a, b, c}, {uv, uv, uv}, color, outward);
}

void MapMesh::Triangle(const Vector3 (&p)[3], const Vector2 (&uv)[3], const Color& color,
                       const Vector3& outward) {
    // With a = (0,0,0), b = (0,0,1), c = (1,0,0) the cross product is (0,1,0), so for an upward
    // face the order stays; with b and c exchanged it points down and the last two corners are
    // swapped.
    Vector3 n = glm::cross(p[1] - p[0], p[2] - p[0]);
    // Faces are clockwise seen from the front: the cross product of the first two edges points out.
    const bool flip = glm::dot(n, outward) < 0;
    if (flip) n = -n;
    n = Normalized(n);
    const int order[3] = {0, flip ? 2 : 1, flip ? 1 : 2};
    auto& tris = mesh_->subMeshes[0];
    // Corners get new vertices even where triangles meet, since a shared vertex could hold only
    // one normal and one colour.
    for (int i : order) {
        tris.push_back(static_cast<uint32_t>(mesh_->positions.size()));
        mesh_->positions.push_back(p[i]);
        mesh_->normals.push_back(n);
        mesh_->uvs.push_back(uv[i]);
        mesh_->colors.push_back(color);
    }
}

void MapMesh::Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Color& color,
                   const Vector3& outward) {
    // Split along the a-c diagonal; each half is wound and gets its normal by itself, so a bent
    // quad shows a crease there.
    Triangle(a, b, c, color, outward);
    Triangle(a, c, d, color, outward);
}

// Normals go through the inverse transpose, which keeps them upright to the surface under uneven
// scaling; `placement` therefore needs a non-zero scale on each axis.
void MapMesh::Append(const Mesh& part, const Matrix4& placement, const Color& color) {
    // Copied here rather than through the mesh builders' append, which works out the bounds
    // again after every part: a forest of parts would cost the square of its size.
    const glm::mat3 turn = glm::transpose(glm::inverse(glm::mat3(placement)));
    // The part's indices count from its own first vertex: after 100 vertices its index 5 becomes
    // 105.
    const uint32_t first = static_cast<uint32_t>(mesh_->positions.size());
    for (int i = 0; i < part.vertexCount(); ++i) {
        const size_t k = static_cast<size_t>(i);
        mesh_->positions.push_back(Vector3(placement * glm::vec4(part.positions[k], 1)));
        mesh_->normals.push_back(k < part.normals.size() ? Normalized(turn * part.normals[k]) : Vec3::up);
        mesh_->uvs.push_back(k < part.uvs.size() ? part.uvs[k] : Vector2{0, 0});
        mesh_->colors.push_back(color);
    }
    auto& tris = mesh_->subMeshes[0];
    for (const auto& sub : part.subMeshes)
        for (uint32_t index : sub) tris.push_back(first + index);
}

std::shared_ptr<Mesh> MapMesh::Finish(float cellSize) {
    auto done = std::move(mesh_);
    done->RecalculateBounds();
    SplitIntoCells(*done, cellSize);
    // The move left mesh_ null, and the other methods use it unchecked.
    mesh_ = std::make_shared<Mesh>();
    mesh_->subMeshes.emplace_back();
    return done;
}

std::shared_ptr<Mesh> DrawOnly(std::shared_ptr<Mesh> batch) {
    batch->readable = false;
    return batch;
}

// Indices stay valid because the positions are copied whole and in order. `batch` must still hold
// its vertices in memory when this is called.
std::shared_ptr<Mesh> SolidCopy(const Mesh& batch) {
    auto solid = std::make_shared<Mesh>();
    solid->name = batch.name;
    solid->positions = batch.positions;
    auto& tris = solid->subMeshes.emplace_back();
    for (const auto& sub : batch.subMeshes) tris.insert(tris.end(), sub.begin(), sub.end());
    solid->bounds = batch.bounds;
    return solid;
}

std::shared_ptr<Material> TexturedMaterial(std::shared_ptr<Texture> texture) {
    auto m = std::make_shared<Material>("Lit");
    // The name is read before the pointer is moved away on the next line.
    m->name = texture->name;
    m->mainTexture = std::move(texture);
    return m;
}

std::shared_ptr<Mesh> FinishTogether(std::span<const MaterialMesh> writers,
                                     std::vector<std::shared_ptr<Material>>& materials) {
    // Keeps the finished meshes alive, as the instances hold plain pointers to them.
    std::vector<std::shared_ptr<Mesh>> parts;
    std::vector<CombineInstance> instances;
    for (const MaterialMesh& w : writers) {
        if (w.writer->empty()) continue;
        parts.push_back(w.writer->Finish());
        instances.push_back({parts.back().get(), Matrix4{1.f}});
        // Added behind what the list already holds: writers of 3, 0 and 2 cells add the first
        // material three times and the third one twice.
        materials.insert(materials.end(), static_cast<size_t>(parts.back()->subMeshCount()), w.material);
    }
    return CombineMeshes(instances, false);
}

}  // namespace maps
