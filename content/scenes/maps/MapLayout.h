#pragma once
// What a map's world builder tells the map rig: where the car starts, where the character stands,
// the star spawn points and the water of the surf mode. The world builder makes the terrain,
// roads, buildings and light; the rig adds the objects every map shares (car spawner, chase
// camera, character, notification line, stars, portals, water) from this description.
#include "engine/math/Math.h"

#include <array>
#include <string>
#include <vector>

namespace maps {

struct MapLayout {
    std::string scene;          // the scene's name ("City", "City_Night", ...)
    tv::Vector3 carSpawn{0, 0, 0};  // the spawn point "CarSpawn": ground level, car faces carSpawnYaw
    float carSpawnYaw = 0;      // degrees about y
    tv::Vector3 characterSpawn{0, 0, 0};
    // Spawn-point groups 0, 1 and 2 of "StarTransforms": the normal and night modes use group 0
    // (3 stars), the surf mode group 1 (2 stars), the portal mode group 2 (7 stars); each group
    // holds at least as many points as its mode places.
    std::array<std::vector<tv::Vector3>, 3> starPoints;
    // The surf mode's water: a flat rectangle at waterLevel, centred at waterCenter (x, z).
    tv::Vector2 waterCenter{0, 0};
    tv::Vector2 waterSize{60, 60};
    float waterLevel = 0;
    // Open ground kept free of props for the activities built later (parking, races, tournaments).
    std::vector<tv::Vector3> openGrounds;
};

}  // namespace maps
