// What a world builder asks of the map world: open grounds and water stay free of props, the
// water lies below its shore, the car starts on a road running the way it faces, and star
// points follow the roads.
#include "../../game/GameTest.h"
#include "content/scenes/maps/MapWorld.h"

#include <cmath>

namespace tv::test {
namespace {

using maps::MapWorld;

class MapWorldTest : public GameTest {};

TEST_F(MapWorldTest, OpenGroundsAndWaterAreKeptClear) {
    MapWorld w("Test", 400, 4);
    w.terrain.Fill([](float, float) { return 3.f; });
    w.AddOpenGround({100, 100}, {20, 20}, 3);
    w.AddWater({-100, -100}, {30, 20}, 3);
    ASSERT_EQ(w.layout.openGrounds.size(), 1u);
    EXPECT_EQ(w.layout.openGrounds[0], (Vector3{100, 3, 100}));
    EXPECT_FALSE(w.IsClear({100, 100}, 1));
    EXPECT_FALSE(w.IsClear({119, 100}, 2));  // a prop's radius counts
    EXPECT_FALSE(w.IsClear({-100, -100}, 1));
    EXPECT_TRUE(w.IsClear({0, 0}, 1));
    EXPECT_FALSE(w.IsClear({198, 0}, 1));  // the map's edge
}

TEST_F(MapWorldTest, WaterLiesJustBelowItsShoreOverADeeperBasin) {
    MapWorld w("Test", 400, 4);
    w.terrain.Fill([](float x, float) { return x * 0.02f; });
    w.AddWater({0, 50}, {40, 30}, 2);
    EXPECT_EQ(w.layout.waterCenter, (Vector2{0, 50}));
    EXPECT_EQ(w.layout.waterSize, (Vector2{80, 60}));
    EXPECT_LT(w.layout.waterLevel, 2);
    EXPECT_GT(w.layout.waterLevel, 1.5f);
    EXPECT_LT(w.terrain.HeightAt(0, 50), w.layout.waterLevel - 2);
    // The shore all round is above the water.
    for (const Vector2 p : {Vector2{-44, 50}, Vector2{44, 50}, Vector2{0, 16}, Vector2{0, 84}})
        EXPECT_GT(w.terrain.HeightAt(p.x, p.y), w.layout.waterLevel) << p.x << ", " << p.y;
}

TEST_F(MapWorldTest, CarStartsOnAStretchRunningAlongZ) {
    MapWorld w("Test", 400, 4);
    // East first, then a long stretch north.
    const int road = w.roads.Add({{-150, -150}, {0, -150}, {0, 150}}, 10);
    w.roads.FitTo(w.terrain);
    w.SpawnOnRoad(road, 0.1f);
    EXPECT_LT(w.roads.DistanceToEdge({w.layout.carSpawn.x, w.layout.carSpawn.z}), 0);
    EXPECT_GT(w.layout.carSpawn.z, -140);
    EXPECT_EQ(w.layout.carSpawnYaw, 0);
    EXPECT_NEAR(glm::distance(w.layout.characterSpawn, w.layout.carSpawn), 2.2f, 1e-3f);
}

TEST_F(MapWorldTest, StarsSpreadAlongTheRoads) {
    MapWorld w("Test", 400, 4);
    w.roads.Add({{-150, 0}, {150, 0}}, 10);
    w.roads.Add({{0, -150}, {0, 150}}, 10);
    w.roads.FitTo(w.terrain);
    w.StarsAlongRoads(2, 8, 0.3f);
    ASSERT_EQ(w.layout.starPoints[2].size(), 8u);
    for (const Vector3& p : w.layout.starPoints[2]) EXPECT_LT(w.roads.DistanceToEdge({p.x, p.z}), 0);
    // No two in the same place.
    for (size_t i = 0; i < 8; ++i)
        for (size_t j = i + 1; j < 8; ++j)
            EXPECT_GT(glm::distance(w.layout.starPoints[2][i], w.layout.starPoints[2][j]), 5);
}

}  // namespace
}  // namespace tv::test
