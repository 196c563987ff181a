/*
 * Checks navigation meshes built from raw triangles by asking them for paths and nearest points
 * and comparing the answers with distances worked out by hand. A test fills a NavGeometry, builds
 * a mesh from it and queries it through CalculatePath or SamplePosition. The obstacle tests add a
 * step between: AddObstacle and RemoveObstacle leave work that Update carries out, so Settle has
 * to run before the mesh shows the change. The packing test at the end needs no mesh and sends a
 * layer's bytes through the compressor and back.
 */
#include "NavTestGeometry.h"

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavTileBuilder.h"

#include <DetourStatus.h>
#include <DetourTileCacheBuilder.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tv::test {
namespace {

std::unique_ptr<NavMesh> BuildMesh(const NavGeometry& g, int workers = 0) {
    auto mesh = NavMesh::Build(g, NavBuildSettings{}, workers);
    EXPECT_TRUE(mesh);
    return mesh;
}

// Carving is applied over a few updates; run them all.
void Settle(NavMesh& mesh) {
    // The count is fixed and the result of Update is ignored, as an update with nothing left to do
    // just returns false.
    for (int i = 0; i < 8; ++i) mesh.Update();
}

TEST(NavMesh, PathGoesAroundAWallAndIsLongerThanTheStraightLine) {
    NavGeometry g;
    AddGround(g, -20, -20, 20, 20);
    // The wall covers z from -10 to 10 on ground that reaches 20, so there is a way round at both
    // ends.
    AddBox(g, {0, 1.5f, 0}, {1, 3, 20});
    auto mesh = BuildMesh(g);
    const Vector3 from{-8, 0, 0}, to{8, 0, 0};
    const NavPath path = mesh->CalculatePath(from, to);
    ASSERT_EQ(path.status, NavPathStatus::Complete);
    // Start, two turns at the wall's end and the goal make four corners at the least.
    ASSERT_GE(path.corners.size(), 4u);
    EXPECT_NEAR(path.corners.front().x, from.x, 0.3f);
    EXPECT_NEAR(path.corners.back().x, to.x, 0.3f);
    // By way of the wall's end at z = 10 each half is hypot(8, 10), about 12.8 m, so the path is
    // over 25.6 m against 16 m straight.
    EXPECT_GT(path.Length(), 2 * std::hypot(8.f, 10.f));  // out to the wall's end and back
    // The turns pass the wall's end, clear of it by the agent radius.
    for (size_t i = 1; i + 1 < path.corners.size(); ++i) EXPECT_GT(std::abs(path.corners[i].z), 10.2f);
}

TEST(NavMesh, DestinationOffTheMeshEndsAtTheNearestPointOnIt) {
    NavGeometry g;
    AddGround(g, -10, -10, 10, 10);
    auto mesh = BuildMesh(g);
    // The goal lies 5 m past the slab's edge, near enough to be moved onto the mesh. The path then
    // counts as complete, not partial, though it stops short of the point asked for.
    const NavPath path = mesh->CalculatePath({0, 0, 0}, {15, 0, 0});
    ASSERT_EQ(path.status, NavPathStatus::Complete);
    // The slab's edge, less the ledge cell and the agent radius.
    EXPECT_NEAR(path.corners.back().x, 9.3f, 0.3f);
    EXPECT_NEAR(path.corners.back().z, 0, 0.3f);
    // Nothing at all within reach: no path.
    EXPECT_EQ(mesh->CalculatePath({0, 0, 0}, {60, 0, 0}).status, NavPathStatus::Invalid);
    // The start needs a mesh within reach as well: here it hangs 40 m above the slab.
    EXPECT_EQ(mesh->CalculatePath({0, 40, 0}, {5, 0, 0}).status, NavPathStatus::Invalid);
}

TEST(NavMesh, AnIslandGivesAPartialPathToTheNearestReachablePoint) {
    NavGeometry g;
    AddGround(g, -10, -5, 0, 5);
    // The gap from x = 0 to 3 splits the ground in two. The goal is on the mesh itself, so unlike
    // a goal off the mesh it gives a partial path.
    AddGround(g, 3, -5, 13, 5);
    auto mesh = BuildMesh(g);
    const NavPath path = mesh->CalculatePath({-5, 0, 0}, {8, 0, 1});
    ASSERT_EQ(path.status, NavPathStatus::Partial);
    EXPECT_NEAR(path.corners.back().x, -0.7f, 0.3f);
    // The path ends level with the goal's z of 1, not at the start's z of 0, so the end is the
    // reachable point closest to the goal.
    EXPECT_NEAR(path.corners.back().z, 1, 0.3f);
}

TEST(NavMesh, SamplePositionFindsTheNearestSurfacePointWithinReach) {
    NavGeometry g;
    AddGround(g, -10, -10, 10, 10);
    auto mesh = BuildMesh(g);
    // The reach is measured in height too: the point is 1 m above the ground, within 1.5.
    const auto above = mesh->SamplePosition({2, 1, 3}, 1.5f);
    ASSERT_TRUE(above);
    EXPECT_NEAR(above->position.x, 2, 0.01f);
    EXPECT_NEAR(above->position.y, 0, 0.2f);
    EXPECT_NEAR(above->position.z, 3, 0.01f);
    EXPECT_NEAR(above->distance, 1, 0.2f);
    // What counts is the walkable edge near x = 9.3, not the slab's edge at 10: it is about 2.7 m
    // away, inside a reach of 3 but outside the reach of 1 tried below.
    const auto beside = mesh->SamplePosition({12, 0, 0}, 3);
    ASSERT_TRUE(beside);
    EXPECT_NEAR(beside->position.x, 9.3f, 0.3f);
    EXPECT_FALSE(mesh->SamplePosition({12, 0, 0}, 1));
    // A reach of zero, a point that is not a number and an endless reach all give no result.
    EXPECT_FALSE(mesh->SamplePosition({2, 1, 3}, 0));
    EXPECT_FALSE(mesh->SamplePosition({NAN, 0, 0}, 5));
    EXPECT_FALSE(mesh->SamplePosition({0, 0, 0}, INFINITY));
}

TEST(NavMesh, SlopesAreWalkableUpToTheMaximumWhicheverWayTrianglesWind) {
    struct Case {
        float degrees;
        bool clockwise;
        bool walkable;
    };
    for (const Case c :
         {Case{30, true, true}, Case{30, false, true}, Case{60, true, false}, Case{60, false, false}}) {
        // The slope climbs over 10 m of x, so 30 degrees rises about 5.8 m and 60 degrees about
        // 17.3 m. The sample point at x = 5 and half the rise lies right on the surface.
        const float rise = std::tan(glm::radians(c.degrees)) * 10;
        NavGeometry g;
        // Both orders cover the same rectangle; the first gives normals that point up, the second
        // normals that point down. The slope limit must treat them alike.
        const std::vector<int> order =
            c.clockwise ? std::vector<int>{0, 1, 2, 0, 2, 3} : std::vector<int>{0, 2, 1, 0, 3, 2};
        g.Append({{0, 0, 0}, {0, 0, 10}, {10, rise, 10}, {10, rise, 0}}, order);
        AddGround(g, 30, 30, 32, 32);  // something walkable, so the mesh always builds
        auto mesh = BuildMesh(g);
        EXPECT_EQ(mesh->SamplePosition({5, rise / 2, 5}, 0.5f).has_value(), c.walkable)
            << c.degrees << " degrees, clockwise " << c.clockwise;
    }
}

TEST(NavMesh, BadGeometryIsSkippedAndNothingUsableBuildsNoMesh) {
    EXPECT_FALSE(NavMesh::Build(NavGeometry{}, NavBuildSettings{}));
    NavGeometry bad;
    bad.vertices = {{0, 0, 0}, {0, 0, 1}, {NAN, 0, 0}};
    // Eleven indices make three unusable triangles and leave two over.
    bad.indices = {0, 1, 2, 0, 1, 7, 0, -1, 1, 0, 1};  // non-finite corner, out of range, negative, stray
    EXPECT_FALSE(NavMesh::Build(bad, NavBuildSettings{}));
    // The ground joins the broken triangles in the same geometry, so the build has to pick out the
    // usable ones.
    AddGround(bad, -5, -5, 5, 5);
    NavBuildSettings wild;
    // Settings out of range must not fail the build or leave the ground without a mesh.
    wild.cellSize = -1;
    wild.agentHeight = NAN;
    wild.tileSize = 100000;
    auto mesh = NavMesh::Build(bad, wild);
    ASSERT_TRUE(mesh);
    EXPECT_TRUE(mesh->SamplePosition({0, 0, 0}, 0.5f));
    // One stray triangle far away would make the grid absurdly large: refused, not attempted.
    AddGround(bad, 1e6f, 1e6f, 1e6f + 1, 1e6f + 1);
    EXPECT_FALSE(NavMesh::Build(bad, NavBuildSettings{}));
}

TEST(NavMesh, WorkerCountDoesNotChangeTheResult) {
    NavGeometry g;
    AddGround(g, -60, -60, 60, 60);
    // The boxes stand 5 m apart in x, from -50 to 45, with z spread by the sine within 40 m of the
    // middle and lengths from 3 to 7 m. No random numbers are used, so each run tests the same
    // layout.
    for (int i = 0; i < 20; ++i) AddBox(g, {-50.f + 5.f * i, 2, std::sin(i * 1.7f) * 40}, {2, 4, 3 + i % 5});
    auto one = BuildMesh(g, 1);
    auto many = BuildMesh(g, 6);
    // With several tiles there is work to share out; a single tile would prove nothing about the
    // workers.
    EXPECT_GT(one->tileCount(), 4);
    EXPECT_EQ(one->tileCount(), many->tileCount());
    EXPECT_EQ(one->polygonCount(), many->polygonCount());
    const NavPath a = one->CalculatePath({-55, 0, -55}, {55, 0, 55});
    const NavPath b = many->CalculatePath({-55, 0, -55}, {55, 0, 55});
    EXPECT_EQ(a.status, NavPathStatus::Complete);
    // The corners are compared exactly, without a tolerance, so the order in which workers finish
    // must leave no trace in the mesh.
    EXPECT_EQ(a.corners, b.corners);
}

class NavCarving : public ::testing::Test {
protected:
    // A corridor 4 m wide along x.
    NavCarving() {
        NavGeometry g;
        AddGround(g, -15, -2, 15, 2);
        mesh = BuildMesh(g);
    }
    // With nothing in the way this is a straight line of 20 m.
    NavPath Across() const { return mesh->CalculatePath({-10, 0, 0}, {10, 0, 0}); }
    std::unique_ptr<NavMesh> mesh;
};

TEST_F(NavCarving, ObstacleAcrossTheCorridorCutsThePathUntilRemoved) {
    const NavPath open = Across();
    ASSERT_EQ(open.status, NavPathStatus::Complete);
    const unsigned before = mesh->version();
    // An obstacle is a centre, half sizes and a yaw in degrees. This one reaches from z = -3 to 3,
    // past both sides of the corridor, and stands on the ground as 0.75 - 0.75 = 0.
    const auto id = mesh->AddObstacle({{0, 0.75f, 0}, {0.5f, 0.75f, 3}, 0});
    ASSERT_NE(id, 0u);
    EXPECT_EQ(Across().status, NavPathStatus::Complete);  // carving waits for Update
    EXPECT_TRUE(mesh->Update());
    Settle(*mesh);
    EXPECT_GT(mesh->version(), before);
    const NavPath blocked = Across();
    ASSERT_EQ(blocked.status, NavPathStatus::Partial);
    // The path stops before the box's near face at x = -0.5 by the agent radius, with 0.3 m
    // allowed for the cells.
    EXPECT_LT(blocked.corners.back().x, -0.5f - NavBuildSettings{}.agentRadius + 0.3f);

    mesh->RemoveObstacle(id);
    Settle(*mesh);
    EXPECT_EQ(Across().status, NavPathStatus::Complete);
    EXPECT_FALSE(mesh->Update());  // nothing left to do
}

TEST_F(NavCarving, ObstacleOnOneSideMakesThePathLonger) {
    // The box covers z from -2.2 to -0.2, which leaves the side up to z = 2 open.
    mesh->AddObstacle({{0, 0.75f, -1.2f}, {1, 0.75f, 1}, 0});
    Settle(*mesh);
    const NavPath path = Across();
    ASSERT_EQ(path.status, NavPathStatus::Complete);
    EXPECT_GT(path.corners.size(), 2u);
    // The detour is slight: turning at z = 0.4 on both sides of the box gives about 20.02 m
    // against 20 m straight, hence the narrow margin.
    EXPECT_GT(path.Length(), 20.01f);
    // The turns keep the agent radius from the box's side at z = -0.2.
    for (size_t i = 1; i + 1 < path.corners.size(); ++i) EXPECT_GT(path.corners[i].z, 0.1f);
}

TEST_F(NavCarving, RaisedBodyStillCarvesTheGroundBelowIt) {
    mesh->AddObstacle({{0, 1.2f, 0}, {0.5f, 0.5f, 3}, 0});  // bottom 0.7 m above the ground
    Settle(*mesh);
    EXPECT_EQ(Across().status, NavPathStatus::Partial);
}

TEST_F(NavCarving, RemovingBeforeUpdateLeavesTheMeshUntouched) {
    mesh->RemoveObstacle(mesh->AddObstacle({{0, 0.75f, 0}, {0.5f, 0.75f, 3}, 0}));
    // An id that was not handed out is ignored.
    mesh->RemoveObstacle(12345);
    Settle(*mesh);
    EXPECT_EQ(Across().status, NavPathStatus::Complete);
}

TEST(NavObstacleBox, TurnsTheSameWayAsObjects) {
    NavGeometry g;
    AddGround(g, -10, -10, 10, 10);
    auto mesh = BuildMesh(g);
    // A long thin box turned 45 degrees: its length runs from (-x, +z) to (+x, -z), as a yaw of
    // +45 turns the object's right axis toward -z.
    mesh->AddObstacle({{0, 0.5f, 0}, {4, 0.5f, 0.3f}, 45});
    Settle(*mesh);
    // Both points are about 2.8 m from the centre. This one lies along the box's length of 4 m to
    // each side, the next one square to it, so a yaw turned the wrong way would swap the two
    // results.
    EXPECT_FALSE(mesh->SamplePosition({2, 0, -2}, 0.3f));
    EXPECT_TRUE(mesh->SamplePosition({2, 0, 2}, 0.3f));
}

TEST(NavObstacleBox, SlotsRunOutAndFreeAgain) {
    NavGeometry g;
    AddGround(g, -10, -10, 10, 10);
    NavBuildSettings s;
    s.maxObstacles = 2;
    auto mesh = NavMesh::Build(g, s);
    const auto a = mesh->AddObstacle({{-5, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, 0});
    const auto b = mesh->AddObstacle({{5, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, 0});
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, 0u);
    // Both slots are taken, so the third box gets 0, the id that means it was refused.
    EXPECT_EQ(mesh->AddObstacle({{0, 0.5f, 5}, {0.5f, 0.5f, 0.5f}, 0}), 0u);
    EXPECT_EQ(mesh->AddObstacle({{NAN, 0, 0}, {1, 1, 1}, 0}), 0u);
    Settle(*mesh);
    mesh->RemoveObstacle(a);
    // The slot can be taken again straight after the removal, with no update between.
    const auto c = mesh->AddObstacle({{0, 0.5f, 5}, {0.5f, 0.5f, 0.5f}, 0});
    EXPECT_NE(c, 0u);
    Settle(*mesh);
    // The old box's place is walkable again and the new box's place is carved. The reach of 0.2
    // stays inside the half size of 0.5, so ground beside the box can't be found by mistake.
    EXPECT_TRUE(mesh->SamplePosition({-5, 0, 0}, 0.2f));
    EXPECT_FALSE(mesh->SamplePosition({0, 0, 5}, 0.2f));
}

// The tile cache's layers are kept packed: a layer comes back as it went in, and packed bytes cut
// short, garbled or too big for the room given are refused instead of read past.
TEST(NavLayerPacking, ALayerComesBackWholeAndBrokenOnesAreRefused) {
    dtTileCacheCompressor& packing = NavLayerCompressor();
    std::vector<unsigned char> layer(3 * 96 * 96);
    // The first 9216 bytes are runs of 700 equal values from 0 to 13 and the rest are all 63, so
    // the layer should pack to under a tenth of its 27648 bytes.
    for (size_t i = 0; i < layer.size(); ++i) layer[i] = static_cast<unsigned char>(i < 9216 ? i / 700 : 63);
    std::vector<unsigned char> packed(static_cast<size_t>(packing.maxCompressedSize(static_cast<int>(layer.size()))));
    int packedSize = 0;
    ASSERT_TRUE(dtStatusSucceed(packing.compress(layer.data(), static_cast<int>(layer.size()), packed.data(),
                                                 static_cast<int>(packed.size()), &packedSize)));
    EXPECT_LT(packedSize, static_cast<int>(layer.size()) / 10);

    std::vector<unsigned char> out(layer.size());
    int outSize = 0;
    ASSERT_TRUE(dtStatusSucceed(
        packing.decompress(packed.data(), packedSize, out.data(), static_cast<int>(out.size()), &outSize)));
    EXPECT_EQ(outSize, static_cast<int>(layer.size()));
    EXPECT_EQ(out, layer);

    // The damage is done to a copy, as other cases below still need the packed bytes whole.
    std::vector<unsigned char> garbled(packed.begin(), packed.begin() + packedSize);
    for (size_t i = 0; i < garbled.size(); i += 3) garbled[i] ^= 0x5a;
    const struct {
        const char* what;
        const unsigned char* bytes;
        int size;
        int room;
    } broken[] = {
        {"cut short", packed.data(), packedSize / 2, static_cast<int>(out.size())},
        {"garbled", garbled.data(), static_cast<int>(garbled.size()), static_cast<int>(out.size())},
        {"too big for the room", packed.data(), packedSize, static_cast<int>(out.size()) - 1},
        {"nothing", packed.data(), 0, static_cast<int>(out.size())},
    };
    for (const auto& b : broken)
        EXPECT_TRUE(dtStatusFailed(packing.decompress(b.bytes, b.size, out.data(), b.room, &outSize))) << b.what;
}

}  // namespace
}  // namespace tv::test
