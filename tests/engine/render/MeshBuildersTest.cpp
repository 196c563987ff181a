/*
 * Builds meshes from known sizes and compares their bounds, winding, normals, texture coordinates
 * and index counts with values worked out by hand. A shared helper walks the triangles of a convex
 * mesh and is used both on freshly built shapes and on a mirrored copy. Sizes that cannot form a
 * shape must give a mesh without vertices, not a null pointer.
 */
#include "engine/render/MeshBuilders.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <functional>
#include <vector>

using namespace tv;

namespace {

struct ShapeCase {
    const char* name;
    // Called inside the test loop, so a failure while building is reported under the shape's name.
    std::function<std::shared_ptr<Mesh>()> make;
    Vector3 extents;  // expected half sizes of the bounds
};

// Every triangle's stored normal matches its winding (clockwise seen from the front) and, for
// these convex shapes, points away from the centre.
void ExpectOutwardFlatFaces(const Mesh& m, const Vector3& centre) {
    for (const auto& tris : m.subMeshes)
        for (size_t i = 0; i + 2 < tris.size(); i += 3) {
            const Vector3 a = m.positions[tris[i]], b = m.positions[tris[i + 1]],
                          c = m.positions[tris[i + 2]];
            // A triangle without area normalizes to NaN, which fails both checks below.
            const Vector3 n = glm::normalize(glm::cross(b - a, c - a));
            // Only the first corner's normal is compared, which relies on flat shading: the three
            // corners share one normal.
            EXPECT_NEAR(glm::dot(n, m.normals[tris[i]]), 1.f, 1e-3f);
            EXPECT_GT(glm::dot(n, (a + b + c) / 3.f - centre), 0.f);
        }
}

}  // namespace

TEST(MeshBuilders, ConvexShapesHaveBoundsAndOutwardNormals) {
    const std::vector<Vector2> square{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    // Half sizes follow from the arguments: the cylinder's height of 3 gives 1.5, and the
    // capsule's 3 includes its round ends. Round shapes reach their full radius in x and z only if
    // some of their vertices lie on those axes, so other side counts may need smaller expected
    // extents.
    const ShapeCase cases[] = {
        {"box",
         [] {
             return MeshBuilders::Box({2, 4, 6});
         },
         {1, 2, 3}},
        {"cylinder", [] { return MeshBuilders::Cylinder(1, 3, 16); }, {1, 1.5f, 1}},
        {"cone", [] { return MeshBuilders::Cone(2, 2, 8); }, {2, 1, 2}},
        {"sphere", [] { return MeshBuilders::Sphere(1.5f, 6, 8); }, {1.5f, 1.5f, 1.5f}},
        {"capsule", [] { return MeshBuilders::Capsule(0.5f, 3, 8, 2); }, {0.5f, 1.5f, 0.5f}},
        {"extruded square", [&] { return MeshBuilders::Extrude(square, 4); }, {1, 1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto m = c.make();
        // An empty mesh would pass the triangle checks without testing anything, so stop here.
        ASSERT_GT(m->vertexCount(), 0);
        EXPECT_EQ(m->normals.size(), m->positions.size());
        EXPECT_EQ(m->uvs.size(), m->positions.size());
        EXPECT_EQ(m->colors.size(), m->positions.size());
        for (int a = 0; a < 3; ++a) {
            EXPECT_NEAR(m->bounds.center[a], 0.f, 1e-4f);
            EXPECT_NEAR(m->bounds.extents[a], c.extents[a], 1e-4f);
        }
        ExpectOutwardFlatFaces(*m, m->bounds.center);
    }
}

TEST(MeshBuilders, BoxFacesEachMapTheWholeTexture) {
    const auto m = MeshBuilders::Box({1, 1, 1});
    ASSERT_EQ(m->vertexCount(), 24);
    for (int face = 0; face < 6; ++face) {
        // Starts inverted, so that the four corners alone must pull the range out to 0..1.
        Vector2 lo{1, 1}, hi{0, 0};
        for (int v = 0; v < 4; ++v) {
            // Relies on each face's four vertices being stored together: face 2 owns vertices 8 to
            // 11.
            lo = glm::min(lo, m->uvs[face * 4 + v]);
            hi = glm::max(hi, m->uvs[face * 4 + v]);
        }
        EXPECT_EQ(lo, Vector2(0, 0));
        EXPECT_EQ(hi, Vector2(1, 1));
    }
}

TEST(MeshBuilders, ConcaveProfileIsCappedWithoutLeavingItsOutline) {
    // An L shape: the caps must cover exactly its area (3 unit squares) on each side.
    const std::vector<Vector2> l{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    const auto m = MeshBuilders::Extrude(l, 1);
    float capArea = 0;
    for (size_t i = 0; i + 2 < m->subMeshes[0].size(); i += 3) {
        const auto& t = m->subMeshes[0];
        const Vector3 a = m->positions[t[i]], b = m->positions[t[i + 1]], c = m->positions[t[i + 2]];
        // Side walls have normals with z = 0, so this picks the caps alone. Half the cross
        // product's length is a triangle's area. Two caps of 3 make 6, while filling the notch out
        // to the convex hull would give 3.5 each, 7 in all.
        if (std::abs(m->normals[t[i]].z) > 0.99f) capArea += glm::length(glm::cross(b - a, c - a)) * 0.5f;
    }
    EXPECT_NEAR(capArea, 6.f, 1e-4f);
}

TEST(MeshBuilders, PlaneAndHeightfieldFaceUp) {
    const auto plane = MeshBuilders::Plane(10, 4, 3);
    // 3 × 3 cells of two triangles, six indices each.
    EXPECT_EQ(plane->subMeshes[0].size(), 3u * 3u * 6u);
    for (const auto& n : plane->normals) EXPECT_EQ(n, Vec3::up);
    EXPECT_NEAR(plane->bounds.extents.x, 5.f, 1e-5f);

    const std::vector<float> heights{0, 1, 2, 0, 1, 2};  // 3 columns, 2 rows: a slope up along x
    const auto field = MeshBuilders::Heightfield(heights, 3, 2, 2.f);
    EXPECT_EQ(field->subMeshes[0].size(), 2u * 2u * 3u);
    // Samples 2 units apart from the origin: x ends at (3 - 1) * 2 = 4 and z at (2 - 1) * 2 = 2,
    // while y is the greatest height.
    EXPECT_EQ(field->bounds.max(), Vector3(4, 2, 2));
    for (const auto& n : field->normals) {
        EXPECT_GT(n.y, 0.f);
        EXPECT_LT(n.x, 0.f);  // a slope rising towards +x faces back towards -x
    }
}

TEST(MeshBuilders, BadSizesGiveEmptyMeshes) {
    const std::vector<float> tooFew{0, 1, 2};
    const std::vector<Vector2> line{{0, 0}, {1, 0}, {2, 0}};
    // In order: a zero width, a cylinder of two sides, a negative radius, three heights for a 2 ×
    // 2 grid, an outline with no area and a plane of zero cells.
    const std::shared_ptr<Mesh> bad[] = {
        MeshBuilders::Box({0, 1, 1}),   MeshBuilders::Cylinder(1, 1, 2),
        MeshBuilders::Sphere(-1),       MeshBuilders::Heightfield(tooFew, 2, 2, 1),
        MeshBuilders::Extrude(line, 1), MeshBuilders::Plane(1, 1, 0),
    };
    for (const auto& m : bad) EXPECT_EQ(m->vertexCount(), 0);
}

TEST(MeshBuilders, AppendMovesPartsIntoSubMeshes) {
    Mesh car;
    const auto body = MeshBuilders::Box({2, 1, 4}, Color::Red());
    const auto wheel = MeshBuilders::Cylinder(0.4f, 0.3f, 8);
    MeshBuilders::Append(car, *body);
    MeshBuilders::Append(car, *wheel, TRS({1, -0.5f, 1.5f}, Euler(0, 0, 90), Vec3::one));
    // Without an index each part gets a sub-mesh of its own; the 1 here adds this wheel to the
    // sub-mesh the first one opened.
    MeshBuilders::Append(car, *wheel, TRS({-1, -0.5f, 1.5f}, Euler(0, 0, 90), Vec3::one), 1);
    ASSERT_EQ(car.subMeshCount(), 2);
    EXPECT_EQ(car.subMeshes[1].size(), 2 * wheel->subMeshes[0].size());
    EXPECT_EQ(car.colors.front(), Color::Red());
    EXPECT_EQ(car.vertexCount(), body->vertexCount() + 2 * wheel->vertexCount());
    // The turn about z lays the wheel's axis along x, so its radius reaches down: -0.5 - 0.4 =
    // -0.9, below the body's -0.5.
    EXPECT_NEAR(car.bounds.min().y, -0.9f, 1e-4f);

    // A mirrored copy keeps its faces pointing outwards.
    Mesh mirrored;
    // A scale of -1 on one axis reverses the winding, so the triangles' corner order has to be
    // swapped to agree with the mirrored normals.
    MeshBuilders::Append(mirrored, *body, TRS(Vec3::zero, kIdentity, {-1, 1, 1}));
    ExpectOutwardFlatFaces(mirrored, Vec3::zero);
}
