#pragma once
// The races of a map: the loop roads the tracks run on (one per length: "Short", "Middle",
// "Long"), the race entry zone "JoinRace" a little ahead of the car spawn with its panel
// "joinRace_Panel", the race screen "RacingCanvas" and the race run on "Canvas". A map without
// race loops gets none of it.
#include "content/scenes/maps/MapWorld.h"

#include <array>

namespace maps {

// Road indices of the map's race loops, short to long; -1 where the map has none.
using RaceRoads = std::array<int, 3>;

// Adds the map's race loops to its roads; called before the roads are fitted to the terrain.
RaceRoads AddRaceRoads(MapWorld& w);
// Builds the race objects once the map rig stands (after MapWorld::Finish).
void BuildRaceZones(const MapWorld& w, const RaceRoads& roads);

}  // namespace maps
