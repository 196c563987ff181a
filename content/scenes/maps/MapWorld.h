#pragma once
// What every map world is made of, in the order a world builder uses it: the look (sky, sun,
// fog), the terrain, its roads, open grounds kept free, the water of the surf mode, props, and
// at the end the walking surface and the hand-over to the map rig.
#include "content/scenes/maps/MapNoise.h"
#include "content/scenes/maps/MapTerrain.h"
#include "content/scenes/maps/RoadNetwork.h"
#include "engine/audio/GroundSurface.h"
// MapLayout.h relies on the engine's types being visible in namespace maps.
#include "content/scenes/maps/MapLayout.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tv {
class Light;
}

namespace maps {

// The sky overhead fades into the fog's colour at the horizon; the sun glows in it and casts
// shadows; a night sky has stars.
struct MapLook {
    Color sky;
    Color fog;
    float fogDensity = 0.004f;
    Color ambient;
    Color sun;
    float sunIntensity = 1;
    Vector3 sunEuler{45, -30, 0};  // the sun shines along its forward axis
    float stars = 0;               // their brightness, 0: none
};

class MapWorld {
public:
    // A square `size` metres across, centred on the origin.
    MapWorld(std::string scene, float size = 640, float cellSize = 4);

    MapTerrain terrain;
    RoadNetwork roads;
    MapLayout layout;
    // What the ground off the roads sounds like under wheels and feet; the roads are asphalt.
    Surface groundSurface = Surface::Grass;

    void ApplyLook(const MapLook& look);

    // A flat open area at `height`, kept free of props and listed for the activities.
    void AddOpenGround(const Vector2& center, const Vector2& halfSize, float height);
    // The surf mode's water: a basin inside the rectangle whose shore lies at `shore`; the water
    // lies a little below it, so a car rolls from the shore onto it.
    void AddWater(const Vector2& center, const Vector2& halfSize, float shore);
    // Areas props stay out of.
    void KeepClear(const Vector2& center, const Vector2& halfSize);
    // Free for a prop of `radius`: off the roads, the open grounds, the water and the map's edge.
    bool IsClear(const Vector2& p, float radius) const;
    // The ground (or road) surface under a point.
    Vector3 Ground(const Vector2& p) const;
    // Tries `count` random points (seeded) over the map and calls `place` at those clear for
    // `radius` whose ground rises less than `maxSlope` (height per metre).
    void Scatter(int count, float radius, float maxSlope, uint32_t seed,
                 const std::function<void(const Vector3& ground, MapRandom& random)>& place) const;

    // Car spawn on road `road` near `fraction` of its length where the road runs along z (the
    // car starts facing +z), in the lane on the right; the character stands at its door.
    void SpawnOnRoad(int road, float fraction);
    // `count` star points spread along the roads, into group `group` (0..2; none without roads).
    void StarsAlongRoads(int group, int count, float phase);

    // Builds the terrain, roads and water surface; the props come from the world builder.
    void BuildGround(const MapTerrain::Painter& paint, const RoadLook& road, const Color& water) const;
    // The walking surface from every static collider, then the map's shared objects and, by day,
    // the sun's flare. A road running over an open ground is logged: the activities need that
    // ground to themselves.
    void Finish() const;

private:
    struct Area {
        Vector2 center, halfSize;
    };
    std::vector<Area> clear_, openGrounds_;
    bool hasWater_ = false;
    tv::Light* sun_ = nullptr;  // made by ApplyLook
};

}  // namespace maps
