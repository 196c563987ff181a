/*
 * Lays a strip of skid marks section by section and checks the mesh they form. Each call passes on
 * the index returned by the one before, which joins the sections, and -1 starts a new strip. The
 * strip is then made longer than the ring can hold.
 */
#include "engine/render/Mesh.h"
#include "packages/vehicle/Skidmarks.h"
#include "tests/packages/vehicle/VehicleTest.h"

namespace tv {
namespace {

using SkidmarksTest = test::VehicleTest;

TEST_F(SkidmarksTest, StripsJoinSectionsAndTheRingReusesTheOldestQuads) {
    Skidmarks* s = Skidmarks::Get();
    EXPECT_EQ(Skidmarks::Get(), s) << "one per scene";
    int last = s->AddSkidMark({0, 0, 0}, Vec3::up, 1, -1);
    EXPECT_EQ(s->AddSkidMark({0, 0, 0.05f}, Vec3::up, 1, last), last) << "too close to add";
    const int second = s->AddSkidMark({0, 0, 1}, Vec3::up, 1, last);
    EXPECT_NE(second, last);
    // The quad from the first section to the second spans the mark's width across the strip.
    const auto& p = s->mesh().positions;
    // A mark owns four vertices in a row, so its quad starts at index times 4. The third of them
    // lies at the newer section, z 1.
    const size_t v = static_cast<size_t>(second) * 4;
    EXPECT_NEAR(Distance(p[v], p[v + 1]), Skidmarks::kWidth, 1e-4f);
    EXPECT_NEAR(p[v + 2].z, 1, 1e-4f);
    EXPECT_GT(p[v].y, 0) << "lifted off the ground";
    last = second;
    // With the two sections above, this makes kMaxMarks + 10, ten more than fit. They are 1 apart,
    // so none is dropped as too close.
    for (int i = 2; i < Skidmarks::kMaxMarks + 10; ++i)
        last = s->AddSkidMark({0, 0, float(i)}, Vec3::up, 1, last);
    EXPECT_EQ(s->markCount(), Skidmarks::kMaxMarks);
    EXPECT_EQ(s->mesh().vertexCount(), Skidmarks::kMaxMarks * 4);
}

}  // namespace
}  // namespace tv
