// The terrain and roads of a map: the drawn surface is the one the wheels meet, and a road
// levels the ground under it.
#include "../../game/GameTest.h"
#include "content/scenes/maps/MapTerrain.h"
#include "content/scenes/maps/RoadNetwork.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"

#include <cmath>

namespace tv::test {
namespace {

using maps::MapTerrain;
using maps::RoadNetwork;

// Stays within 10 either side of zero (6 + 4) and varies along both axes, so a swapped x and z or
// a wrongly split cell shows up as a height error.
float Bumpy(float x, float z) { return 6 * std::sin(x * 0.07f) + 4 * std::cos(z * 0.05f + x * 0.02f); }

class MapTerrainTest : public GameTest {};

TEST_F(MapTerrainTest, HeightAtIsWhereARayMeetsTheCollider) {
    MapTerrain terrain(200, 4);
    terrain.Fill(Bumpy);
    terrain.Build([](const Vector3&, float) { return Color{0.5f, 0.5f, 0.5f, 1}; });
    Frames(1);
    // Points inside cells on both sides of the diagonal that splits each cell.
    for (const Vector2 p : {Vector2{1, 1}, Vector2{3, 3}, Vector2{-37.2f, 55.9f}, Vector2{81.3f, -12.6f}}) {
        // The ray runs from y = 50 to y = -50, past both extremes of Bumpy. The y of each Vector2
        // carries world z.
        const auto hit = Physics::Raycast({p.x, 50, p.y}, Vec3::down, 100);
        ASSERT_TRUE(hit) << p.x << ", " << p.y;
        EXPECT_NEAR(hit->point.y, terrain.HeightAt(p.x, p.y), 0.02f) << p.x << ", " << p.y;
    }
}

TEST_F(MapTerrainTest, BasinSinksInsideItsRectangleOnly) {
    MapTerrain terrain(200, 4);
    terrain.Fill([](float, float) { return 5.f; });
    // The ground starts flat at 5. The last two points lie beyond the 40 along x and the 30 along
    // z, so they must still read 5.
    terrain.Basin({0, 0}, {40, 30}, 5, 1);
    EXPECT_NEAR(terrain.HeightAt(0, 0), 1, 1e-3f);
    EXPECT_NEAR(terrain.HeightAt(60, 0), 5, 1e-3f);
    EXPECT_NEAR(terrain.HeightAt(0, 40), 5, 1e-3f);
}

TEST_F(MapTerrainTest, RoadLevelsTheGroundAcrossIt) {
    MapTerrain terrain(300, 4);
    terrain.Fill(Bumpy);
    RoadNetwork roads;
    const int road = roads.Add({{-120, -100}, {0, 20}, {110, 60}}, 10);
    // FitTo works on the heights Fill has set and the roads already added, so it comes after both.
    roads.FitTo(terrain);
    for (const float f : {0.2f, 0.5f, 0.8f}) {
        const Vector3 centre = roads.PointAlong(road, f);
        // Half of the 10 m width is 5, so an offset of 4.5 is still on the road.
        const Vector3 edge = roads.PointAlong(road, f, 4.5f);
        // Road points ride kLift above the ground, so the lift is added back before comparing.
        EXPECT_NEAR(terrain.HeightAt(centre.x, centre.z) + RoadNetwork::kLift, centre.y, 0.15f);
        EXPECT_NEAR(terrain.HeightAt(edge.x, edge.z), terrain.HeightAt(centre.x, centre.z), 0.3f);
    }
    EXPECT_LT(roads.DistanceToEdge({0, 20}), 0);
    // The nearest stretch passes about 37 m away; less the half width, some 32 m remain.
    EXPECT_GT(roads.DistanceToEdge({0, 60}), 10);
}

TEST_F(MapTerrainTest, RoadEndsAndHeadings) {
    MapTerrain terrain(300, 4);
    RoadNetwork roads;
    const int road = roads.Add({{0, -100}, {0, 100}}, 8);
    roads.FitTo(terrain);
    EXPECT_NEAR(roads.PointAlong(road, 0).z, -100, 1e-3f);
    EXPECT_NEAR(roads.PointAlong(road, 1).z, 100, 1e-3f);
    EXPECT_NEAR(roads.HeadingAlong(road, 0.5f), 0, 1e-3f);
    // The right-hand side of a road heading along +z is +x.
    EXPECT_NEAR(roads.PointAlong(road, 0.5f, 3).x, 3, 1e-3f);
    // A road needs two points and a positive width; a refused one returns -1 and leaves the count
    // alone.
    EXPECT_EQ(roads.Add({{0, 0}}, 8), -1);
    EXPECT_EQ(roads.Add({{0, 0}, {10, 0}}, 0), -1);
    EXPECT_EQ(roads.count(), 1);
    EXPECT_EQ(roads.PointAlong(5, 0.5f), Vec3::zero);
}

TEST_F(MapTerrainTest, SizeIsRoundedToWholeCells) {
    const MapTerrain terrain(101, 4);
    // 101 / 4 gives 25 whole cells: 26 samples a side, spanning 100.
    EXPECT_EQ(terrain.samples(), 26);
    EXPECT_FLOAT_EQ(terrain.size(), 100);
    const MapTerrain bad(-5, 0);
    EXPECT_GE(bad.samples(), 2);
}

}  // namespace
}  // namespace tv::test
