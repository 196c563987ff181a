#pragma once
// Flat-shaded triangles with a colour of their own, written into one mesh: the terrain, the
// roads and the merged props of a map are built this way, so a whole kind of prop is one object
// drawn a cell at a time.
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

#include <memory>
#include <span>
#include <vector>

namespace maps {

using namespace tv;

// The colour with its red, green and blue scaled by `k`, alpha kept.
inline Color Shade(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

class MapMesh {
public:
    MapMesh();

    // The face is wound to look towards `outward`; its normal is the face's own.
    void Triangle(const Vector3& a, const Vector3& b, const Vector3& c, const Color& color,
                  const Vector3& outward = Vec3::up);
    void Triangle(const Vector3 (&p)[3], const Vector2 (&uv)[3], const Color& color, const Vector3& outward);
    // Corners in order around the quad.
    void Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Color& color,
              const Vector3& outward = Vec3::up);
    // A copy of `part` placed by `placement`, every vertex in `color`.
    void Append(const Mesh& part, const Matrix4& placement, const Color& color);

    bool empty() const { return mesh_->positions.empty(); }
    int triangleCount() const { return static_cast<int>(mesh_->subMeshes[0].size() / 3); }
    // Static batches are cut into cells this many metres across, one sub-mesh each, so that the
    // renderer draws only the cells in view and in the sun's shadow range.
    static constexpr float kCellSize = 80;
    // The mesh with its bounds worked out, cut into cells `cellSize` metres across; the writer
    // starts a new one.
    std::shared_ptr<Mesh> Finish(float cellSize = kCellSize);

private:
    std::shared_ptr<Mesh> mesh_;
};

// `batch` marked as drawn only: its vertices leave memory once the GPU holds them.
std::shared_ptr<Mesh> DrawOnly(std::shared_ptr<Mesh> batch);
// A collider's own copy of a drawn batch: its positions and triangles, in one sub-mesh.
std::shared_ptr<Mesh> SolidCopy(const Mesh& batch);

// A "Lit" material showing `texture`, named after it.
std::shared_ptr<Material> TexturedMaterial(std::shared_ptr<Texture> texture);

// A writer with the material it is drawn with.
struct MaterialMesh {
    MapMesh* writer;
    std::shared_ptr<Material> material;
};

// The writers finished into one mesh (with the mesh combiner) whose sub-meshes are their cells
// in turn, each keeping its bounds; `materials` gets the writer's material for each of them.
// Empty writers add nothing.
std::shared_ptr<Mesh> FinishTogether(std::span<const MaterialMesh> writers,
                                     std::vector<std::shared_ptr<Material>>& materials);

}  // namespace maps
