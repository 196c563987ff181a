/*
 * Builds triangle meshes in code and merges or recolours existing ones. Each builder checks its
 * sizes first, then sends faces through a FaceWriter that appends to the mesh's parallel vertex
 * streams and to sub-mesh 0, and ends in Finish for the name and bounds. Cylinder, Cone, Sphere
 * and Capsule only describe an outline and leave the surface to Lathe, while Extrude cuts its caps
 * with Triangulate. Positions, normals, UVs and colours must keep one entry per vertex, because
 * the triangle indices address all of them alike.
 */
#include "engine/render/MeshBuilders.h"

#include "engine/core/Log.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tv::MeshBuilders {
namespace {

// NaN and infinity fail as well as zero and negatives, so one bad size cannot spread through the
// vertex maths.
bool Positive(float v) { return std::isfinite(v) && v > 0; }

// The result is an empty mesh rather than null, so callers can use the pointer without a check.
std::shared_ptr<Mesh> Invalid(const char* shape) {
    Log::Error("{} mesh: sizes must be positive and counts large enough", shape);
    return std::make_shared<Mesh>();
}

// Writes flat faces into sub-mesh 0: every face gets vertices of its own with the face normal.
class FaceWriter {
public:
    // Quad and Vertex index sub-mesh 0 directly, so it has to exist before the first face.
    FaceWriter(Mesh& mesh, const Color& color) : mesh_(mesh), color_(color) {
        if (mesh_.subMeshes.empty()) mesh_.subMeshes.emplace_back();
    }

    // Corners in clockwise order seen from the front.
    void Triangle(const Vector3 (&p)[3], const Vector2 (&uv)[3]) {
        // In left-handed coordinates the cross product of clockwise edges points at the viewer.
        // For (0,0,0), (0,0,1), (1,0,1) it gives (0,1,0), and those corners run clockwise seen
        // from above.
        const Vector3 n = Normalized(glm::cross(p[1] - p[0], p[2] - p[0]));
        for (int i = 0; i < 3; ++i) Vertex(p[i], n, uv[i]);
    }
    void Quad(const Vector3 (&p)[4], const Vector2 (&uv)[4]) {
        // The cross product of the diagonals uses all four corners, so a slightly bent quad gets
        // an averaged normal that both its triangles share.
        const Vector3 n = Normalized(glm::cross(p[2] - p[0], p[3] - p[1]));
        // Read before the pushes below, since it must be the index of the quad's first corner.
        const uint32_t first = static_cast<uint32_t>(mesh_.positions.size());
        for (int i = 0; i < 4; ++i) {
            mesh_.positions.push_back(p[i]);
            mesh_.normals.push_back(n);
            mesh_.uvs.push_back(uv[i]);
            mesh_.colors.push_back(color_);
        }
        auto& tris = mesh_.subMeshes[0];
        // Splits the quad along the diagonal from corner 0 to corner 2: with first = 8 the indices
        // are 8, 9, 10 and 8, 10, 11.
        tris.insert(tris.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    // For shapes built from arbitrary points: the corners are reordered so the face looks
    // towards `outward`.
    void TriangleFacing(const Vector3 (&p)[3], const Vector2 (&uv)[3], const Vector3& outward) {
        // A dot product of zero, from an edge-on or zero-area face, keeps the given order. Each UV
        // moves along with its corner.
        if (glm::dot(glm::cross(p[1] - p[0], p[2] - p[0]), outward) >= 0)
            Triangle(p, uv);
        else
            Triangle({p[0], p[2], p[1]}, {uv[0], uv[2], uv[1]});
    }
    // The reversed order keeps corner 0 and walks the outline the other way. Swapping just two
    // neighbouring corners would make the quad cross itself.
    void QuadFacing(const Vector3 (&p)[4], const Vector2 (&uv)[4], const Vector3& outward) {
        if (glm::dot(glm::cross(p[2] - p[0], p[3] - p[1]), outward) >= 0)
            Quad(p, uv);
        else
            Quad({p[0], p[3], p[2], p[1]}, {uv[0], uv[3], uv[2], uv[1]});
    }

private:
    void Vertex(const Vector3& p, const Vector3& n, const Vector2& uv) {
        // The index is taken before the push, when the size still equals the new vertex's position
        // in the streams.
        mesh_.subMeshes[0].push_back(static_cast<uint32_t>(mesh_.positions.size()));
        mesh_.positions.push_back(p);
        mesh_.normals.push_back(n);
        mesh_.uvs.push_back(uv);
        mesh_.colors.push_back(color_);
    }

    Mesh& mesh_;
    Color color_;
};

// Call this after the last face, because the bounds are computed from the positions present now.
std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> mesh, const char* name) {
    mesh->name = name;
    mesh->RecalculateBounds();
    return mesh;
}

// A solid of revolution about y. `profile` holds (radius, y) points from the top of the solid
// down to its bottom; a zero radius closes the surface on the axis.
std::shared_ptr<Mesh> Lathe(const std::vector<Vector2>& profile, int segments, const Color& color,
                            const char* name) {
    auto mesh = std::make_shared<Mesh>();
    FaceWriter w(*mesh, color);
    // Points enclose one band fewer than their number, so the profile needs at least two points;
    // the uv lambda divides by this count.
    const int bands = static_cast<int>(profile.size()) - 1;
    auto point = [&](int k, int j) {
        // j runs up to and including `segments`. That last column closes the circle but keeps u =
        // 1 instead of wrapping to 0, so the texture does not run backwards across the final face.
        const float phi = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(segments);
        return Vector3{profile[k].x * std::cos(phi), profile[k].y, profile[k].x * std::sin(phi)};
    };
    auto uv = [&](int k, int j) {
        // v follows the point's index, not its height: the four points of a cylinder get 1, 2/3,
        // 1/3 and 0.
        return Vector2{static_cast<float>(j) / static_cast<float>(segments),
                       1.f - static_cast<float>(k) / static_cast<float>(bands)};
    };
    for (int k = 0; k < bands; ++k) {
        // Two equal points would give a band of zero-area faces. This happens in a capsule whose
        // height is twice its radius, where both half spheres end in the same ring.
        if (profile[k] == profile[k + 1]) continue;
        for (int j = 0; j < segments; ++j) {
            // With the angle growing towards +z, a, b, c, d run clockwise seen from outside.
            const Vector3 a = point(k, j), b = point(k, j + 1), c = point(k + 1, j + 1), d = point(k + 1, j);
            const Vector2 ua = uv(k, j), ub = uv(k, j + 1), uc = uv(k + 1, j + 1), ud = uv(k + 1, j);
            // On the axis two corners of the quad coincide, a with b at the top and c with d at
            // the bottom, so one triangle is enough. The comparison is exact, so profiles must
            // hold a literal 0 there.
            if (profile[k].x == 0)
                w.Triangle({a, c, d}, {ua, uc, ud});
            else if (profile[k + 1].x == 0)
                w.Triangle({a, b, c}, {ua, ub, uc});
            else
                w.Quad({a, b, c, d}, {ua, ub, uc, ud});
        }
    }
    return Finish(mesh, name);
}

// Shoelace formula: positive for counter-clockwise polygons, negative for clockwise ones. The unit
// square (0,0), (1,0), (1,1), (0,1) sums to 2 and gives 1.
float SignedArea(std::span<const Vector2> poly) {
    float area = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vector2 a = poly[i], b = poly[(i + 1) % poly.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}

// Positive when b lies to the left of the line from o to a, zero when the three points are in
// line, negative on the right.
float Cross2(const Vector2& o, const Vector2& a, const Vector2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Ear clipping of a counter-clockwise simple polygon; false when no ear is left (the polygon
// crosses itself).
bool Triangulate(std::span<const Vector2> poly, std::vector<std::array<int, 3>>& out) {
    // Indices of the corners not yet cut off, in polygon order. Triangles refer to `poly` through
    // them, so the points themselves never move. The caller must pass at least three points.
    std::vector<int> left(poly.size());
    for (size_t i = 0; i < poly.size(); ++i) left[i] = static_cast<int>(i);
    while (left.size() > 3) {
        bool clipped = false;
        // The scan stops after one cut, since the erase shifts the list and gives the neighbours
        // new angles; the next pass starts again from the front.
        for (size_t i = 0; i < left.size() && !clipped; ++i) {
            const int ip = left[(i + left.size() - 1) % left.size()], ic = left[i],
                      in = left[(i + 1) % left.size()];
            const Vector2 a = poly[ip], b = poly[ic], c = poly[in];
            if (Cross2(a, b, c) <= 0) continue;  // reflex or flat corner
            bool empty = true;
            for (int o : left) {
                if (o == ip || o == ic || o == in) continue;
                const Vector2 p = poly[o];
                // Tests whether p is inside the candidate ear. A corner lying exactly on the
                // border counts as inside and blocks the ear.
                if (Cross2(a, b, p) >= 0 && Cross2(b, c, p) >= 0 && Cross2(c, a, p) >= 0) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            out.push_back({ip, ic, in});
            left.erase(left.begin() + static_cast<long>(i));
            clipped = true;
        }
        // Each pass either removes a corner or returns here, so the outer loop ends. `out` may
        // already hold some triangles at this point, and the caller must drop them.
        if (!clipped) return false;
    }
    // The last three corners form the final triangle, so n corners give n - 2 triangles in total.
    out.push_back({left[0], left[1], left[2]});
    return true;
}

}  // namespace

std::shared_ptr<Mesh> Box(const Vector3& size, const Color& color) {
    if (!Positive(size.x) || !Positive(size.y) || !Positive(size.z)) return Invalid("Box");
    auto mesh = std::make_shared<Mesh>();
    FaceWriter w(*mesh, color);
    const Vector3 h = size * 0.5f;
    // Each face: its outward normal and the direction that is up on it seen from outside.
    const Vector3 faces[6][2] = {{Vec3::right, Vec3::up},   {Vec3::left, Vec3::up},
                                 {Vec3::forward, Vec3::up}, {Vec3::back, Vec3::up},
                                 {Vec3::up, Vec3::forward}, {Vec3::down, Vec3::back}};
    for (const auto& [n, up] : faces) {
        // Left-handed: the viewer's right is up × (viewing direction).
        const Vector3 right = glm::cross(up, -n);
        // n, right and up each lie along one axis, so multiplying by h picks out that axis's half
        // size. With size (2, 4, 6) the +x face gets c = (1,0,0), r = (0,0,3) and u = (0,2,0), so
        // its first corner is (1,-2,-3).
        const Vector3 c = n * h, r = right * h, u = up * h;
        w.Quad({c - r - u, c - r + u, c + r + u, c + r - u}, {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    }
    return Finish(mesh, "Box");
}

std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments, const Color& color) {
    if (!Positive(radius) || !Positive(height) || segments < 3) return Invalid("Cylinder");
    const float h = height * 0.5f;
    // The outline goes from the top centre to the top rim, down to the bottom rim and back to the
    // axis. The two end bands become the caps, so 12 segments give 24 cap triangles and 12 side
    // quads.
    return Lathe({{0, h}, {radius, h}, {radius, -h}, {0, -h}}, segments, color, "Cylinder");
}

std::shared_ptr<Mesh> Cone(float radius, float height, int segments, const Color& color) {
    if (!Positive(radius) || !Positive(height) || segments < 3) return Invalid("Cone");
    const float h = height * 0.5f;
    // Every side triangle has a tip vertex of its own, which lets the tip carry a different normal
    // for each facet.
    return Lathe({{0, h}, {radius, -h}, {0, -h}}, segments, color, "Cone");
}

std::shared_ptr<Mesh> Sphere(float radius, int rings, int segments, const Color& color) {
    if (!Positive(radius) || rings < 2 || segments < 3) return Invalid("Sphere");
    std::vector<Vector2> profile;
    for (int k = 0; k <= rings; ++k) {
        const float theta = glm::pi<float>() * static_cast<float>(k) / static_cast<float>(rings);
        // The sine of pi in floating point is not exactly 0, so both poles are set to a literal 0;
        // otherwise Lathe would treat them as tiny open rings.
        profile.push_back({k == 0 || k == rings ? 0.f : radius * std::sin(theta), radius * std::cos(theta)});
    }
    return Lathe(profile, segments, color, "Sphere");
}

std::shared_ptr<Mesh> Capsule(float radius, float height, int segments, int ringsPerCap, const Color& color) {
    if (!Positive(radius) || !Positive(height) || segments < 3 || ringsPerCap < 1) return Invalid("Capsule");
    // Height 3 with radius 1 puts the centres at +0.5 and -0.5. A height below twice the radius is
    // clamped to 0, which leaves a sphere of the given radius.
    const float c = std::max(height * 0.5f - radius, 0.f);  // centre height of the half spheres
    std::vector<Vector2> profile;
    for (int cap = 0; cap < 2; ++cap)
        for (int k = 0; k <= ringsPerCap; ++k) {
            // t runs from 0 to 0.5 over the upper cap and from 0.5 to 1 over the lower one. The
            // equator therefore appears twice, at +c and at -c, and the band between the two is
            // the straight side.
            const float t = static_cast<float>(cap * ringsPerCap + k) / static_cast<float>(2 * ringsPerCap);
            const float theta = glm::pi<float>() * t;
            const bool pole = (cap == 0 && k == 0) || (cap == 1 && k == ringsPerCap);
            profile.push_back(
                {pole ? 0.f : radius * std::sin(theta), (cap == 0 ? c : -c) + radius * std::cos(theta)});
        }
    return Lathe(profile, segments, color, "Capsule");
}

std::shared_ptr<Mesh> Plane(float width, float depth, int subdivisions, const Color& color) {
    if (!Positive(width) || !Positive(depth) || subdivisions < 1) return Invalid("Plane");
    auto mesh = std::make_shared<Mesh>();
    FaceWriter w(*mesh, color);
    const float n = static_cast<float>(subdivisions);
    // Maps grid indices 0..n to positions centred on the origin: with width 4 and two
    // subdivisions, x is -2, 0 and 2.
    auto corner = [&](int i, int j) {
        const Vector2 uv{static_cast<float>(i) / n, static_cast<float>(j) / n};
        return std::pair{Vector3{(uv.x - 0.5f) * width, 0, (uv.y - 0.5f) * depth}, uv};
    };
    for (int j = 0; j < subdivisions; ++j)
        for (int i = 0; i < subdivisions; ++i) {
            const auto [p0, t0] = corner(i, j);
            const auto [p1, t1] = corner(i, j + 1);
            const auto [p2, t2] = corner(i + 1, j + 1);
            const auto [p3, t3] = corner(i + 1, j);
            w.QuadFacing({p0, p1, p2, p3}, {t0, t1, t2, t3}, Vec3::up);
        }
    return Finish(mesh, "Plane");
}

std::shared_ptr<Mesh> Heightfield(std::span<const float> heights, int columns, int rows, float cellSize,
                                  const Color& color) {
    // The counts are checked before they are cast, so a negative one cannot turn into a huge size,
    // and the product is formed in size_t. Lookups below rely on exactly one height per grid
    // point.
    if (columns < 2 || rows < 2 || !Positive(cellSize) ||
        heights.size() != static_cast<size_t>(columns) * static_cast<size_t>(rows) ||
        !std::all_of(heights.begin(), heights.end(), [](float h) { return std::isfinite(h); }))
        return Invalid("Heightfield");
    auto mesh = std::make_shared<Mesh>();
    FaceWriter w(*mesh, color);
    auto at = [&](int i, int j) {
        // Row-by-row lookup: with 4 columns, point (2, 1) reads heights[6].
        return Vector3{static_cast<float>(i) * cellSize, heights[static_cast<size_t>(j * columns + i)],
                       static_cast<float>(j) * cellSize};
    };
    auto uv = [&](int i, int j) {
        return Vector2{static_cast<float>(i) / static_cast<float>(columns - 1),
                       static_cast<float>(j) / static_cast<float>(rows - 1)};
    };
    for (int j = 0; j + 1 < rows; ++j)
        for (int i = 0; i + 1 < columns; ++i) {
            // Four heights need not lie in one plane, so each cell is two triangles with their own
            // normals, meeting along the diagonal from (i, j) to (i + 1, j + 1). A grid of 4 × 3
            // points has 6 cells and 12 triangles.
            w.TriangleFacing({at(i, j), at(i, j + 1), at(i + 1, j + 1)},
                             {uv(i, j), uv(i, j + 1), uv(i + 1, j + 1)}, Vec3::up);
            w.TriangleFacing({at(i, j), at(i + 1, j + 1), at(i + 1, j)},
                             {uv(i, j), uv(i + 1, j + 1), uv(i + 1, j)}, Vec3::up);
        }
    return Finish(mesh, "Heightfield");
}

std::shared_ptr<Mesh> Extrude(std::span<const Vector2> profile, float depth, const Color& color) {
    // Fewer than three points count as area 0, which the next check rejects together with flat
    // profiles and non-finite points.
    const float area = profile.size() >= 3 ? SignedArea(profile) : 0.f;
    if (!Positive(depth) || !Positive(std::abs(area))) return Invalid("Extrude");
    std::vector<Vector2> poly(profile.begin(), profile.end());
    // Both Triangulate and the outward direction of the side walls depend on counter-clockwise
    // order.
    if (area < 0) std::reverse(poly.begin(), poly.end());
    std::vector<std::array<int, 3>> tris;
    if (!Triangulate(poly, tris)) {
        Log::Error("Extrude mesh: the profile crosses itself");
        return std::make_shared<Mesh>();
    }
    auto mesh = std::make_shared<Mesh>();
    FaceWriter w(*mesh, color);
    Vector2 lo = poly[0], hi = poly[0];
    for (const auto& p : poly) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Stretches the profile's bounding box over 0..1; the lower limit keeps a very thin box from
    // dividing by almost zero.
    auto capUv = [&](const Vector2& p) { return (p - lo) / glm::max(hi - lo, Vector2{1e-6f}); };
    const float h = depth * 0.5f;
    for (const auto& t : tris)
        for (const float z : {-h, h}) {
            const Vector2 a = poly[t[0]], b = poly[t[1]], c = poly[t[2]];
            // z also serves as the outward direction: its sign points the cap at -h towards -z and
            // the other towards +z, and TriangleFacing flips the corners to match.
            w.TriangleFacing({{a, z}, {b, z}, {c, z}}, {capUv(a), capUv(b), capUv(c)}, Vector3{0, 0, z});
        }
    float perimeter = 0;
    for (size_t i = 0; i < poly.size(); ++i) perimeter += glm::distance(poly[i], poly[(i + 1) % poly.size()]);
    float run = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vector2 a = poly[i], b = poly[(i + 1) % poly.size()];
        // u is the share of the outline walked so far, so the texture wraps once round the walls
        // without stretching. A 4 by 2 rectangle starting on a long side has edges at 0, 1/3, 1/2,
        // 5/6 and 1.
        const float u0 = run / perimeter;
        run += glm::distance(a, b);
        const float u1 = run / perimeter;
        // Counter-clockwise polygon: the outside is to the right of each edge.
        const Vector3 outward{b.y - a.y, a.x - b.x, 0};
        w.QuadFacing({{a, -h}, {a, h}, {b, h}, {b, -h}}, {{u0, 0}, {u0, 1}, {u1, 1}, {u1, 0}}, outward);
    }
    return Finish(mesh, "Extrude");
}

void Append(Mesh& into, const Mesh& part, const Matrix4& transform, int subMesh) {
    // Both sizes are taken before anything is added, because the filling and the index shift need
    // the old vertex count. `part` must be a different mesh from `into`, since its streams are
    // read while those of `into` grow.
    const size_t base = into.positions.size(), added = part.positions.size();
    // Fill the streams that only the other side has, so every stream keeps one entry per vertex.
    auto fill = [&](auto& dst, const auto& src, auto def) {
        // With 4 old vertices without colours and 3 new ones with them, 4 defaults go in here and
        // the copy below brings the total to 7. In the opposite case the resize reaches 7 at once.
        // A stream missing on both sides stays empty.
        if (dst.empty() && !src.empty()) dst.assign(base, def);
        if (!dst.empty() && src.empty()) dst.resize(base + added, def);
    };
    fill(into.normals, part.normals, Vec3::up);
    fill(into.uvs, part.uvs, Vector2{0, 0});
    fill(into.colors, part.colors, Color::White());
    // The inverse transpose keeps normals perpendicular under uneven scaling. With scale (2,1,1)
    // the slope direction (1,-1,0) becomes (2,-1,0) and the normal (1,1,0) becomes (0.5,1,0),
    // still at right angles. The transform must be invertible.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (const auto& p : part.positions) into.positions.push_back(Vector3(transform * Vector4(p, 1)));
    if (!part.normals.empty())
        for (const auto& n : part.normals) into.normals.push_back(Normalized(normalMatrix * n));
    if (!part.uvs.empty()) into.uvs.insert(into.uvs.end(), part.uvs.begin(), part.uvs.end());
    if (!part.colors.empty()) into.colors.insert(into.colors.end(), part.colors.begin(), part.colors.end());
    // A mirroring transform turns faces inside out; swapping two corners turns them back.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0;
    for (size_t s = 0; s < part.subMeshes.size(); ++s) {
        // With a negative subMesh the size is read again on each pass, after the previous one
        // added its slot, so every sub-mesh of the part lands in a new one at the end.
        const size_t target = subMesh >= 0 ? static_cast<size_t>(subMesh) : into.subMeshes.size();
        if (into.subMeshes.size() <= target) into.subMeshes.resize(target + 1);
        auto& tris = into.subMeshes[target];
        const auto& src = part.subMeshes[s];
        // Leftover indices that do not make a whole triangle are skipped. The rest are shifted by
        // `base`, where the part's first vertex now sits.
        for (size_t i = 0; i + 2 < src.size(); i += 3) {
            const uint32_t b = static_cast<uint32_t>(base);
            tris.push_back(src[i] + b);
            tris.push_back(src[i + (mirrored ? 2 : 1)] + b);
            tris.push_back(src[i + (mirrored ? 1 : 2)] + b);
        }
    }
    into.RecalculateBounds();
    into.MarkChanged();
}

void Paint(Mesh& mesh, const Color& color) {
    // Assigning rather than overwriting also gives a mesh without colours a full stream.
    mesh.colors.assign(mesh.positions.size(), color);
    mesh.MarkChanged();
}

}  // namespace tv::MeshBuilders
