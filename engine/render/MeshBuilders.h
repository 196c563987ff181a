#pragma once
// Procedural low-poly meshes. Faces are flat (each face has vertices of its own, so lighting
// shows the facets), wound clockwise seen from the outside, with UVs and one vertex colour.
// Shapes are centred on the origin unless said otherwise. Bad sizes give an empty mesh and an
// error line in the log.
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <span>

namespace tv::MeshBuilders {

// Each face maps the whole texture (0..1), the right way up seen from outside.
std::shared_ptr<Mesh> Box(const Vector3& size, const Color& color = Color::White());
// Along y; caps included. At least 3 segments.
std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments = 12,
                               const Color& color = Color::White());
// Base disc at y = -height / 2, tip at +height / 2.
std::shared_ptr<Mesh> Cone(float radius, float height, int segments = 12,
                           const Color& color = Color::White());
// At least 2 rings (latitude bands) and 3 segments.
std::shared_ptr<Mesh> Sphere(float radius, int rings = 8, int segments = 12,
                             const Color& color = Color::White());
// Along y; `height` is the full height including both half spheres (at least 2 × radius).
std::shared_ptr<Mesh> Capsule(float radius, float height, int segments = 12, int ringsPerCap = 3,
                              const Color& color = Color::White());
// In the xz plane facing up, `subdivisions` cells along each side; UVs 0..1 over the plane.
std::shared_ptr<Mesh> Plane(float width, float depth, int subdivisions = 1,
                            const Color& color = Color::White());
// A grid of columns × rows heights, row by row (x fastest), spaced `cellSize` apart, from the
// origin towards +x and +z. UVs 0..1 over the grid.
std::shared_ptr<Mesh> Heightfield(std::span<const float> heights, int columns, int rows, float cellSize,
                                  const Color& color = Color::White());
// A simple polygon in the xy plane (either winding, may be concave) pushed `depth` along z,
// from -depth / 2 to +depth / 2, with both caps.
std::shared_ptr<Mesh> Extrude(std::span<const Vector2> profile, float depth,
                              const Color& color = Color::White());

// Appends `part`, moved by `transform`, to `into`. With subMesh >= 0 all its triangles join that
// sub-mesh of `into` (added when missing); with -1 each sub-mesh of the part becomes a new one.
// Streams one side lacks are filled (white colour, zero UV, up normal) so they stay parallel.
void Append(Mesh& into, const Mesh& part, const Matrix4& transform = Matrix4{1.f}, int subMesh = -1);
// Sets every vertex colour.
void Paint(Mesh& mesh, const Color& color);

}  // namespace tv::MeshBuilders
