#pragma once
// The parking levels on the first open ground of the city, the desert and the forest: the marked
// ground with its decorations, the glowing entry zone "JoinPark", the prop pools under
// "ParkObjects", the level descriptions "ParkLevels" (from resources/levels/Parking.json), the
// overview camera poses "ParkCameras", the offer, crash and bonus panels on the "Canvas", and the
// controller "ParkingSystem". Other maps get none. Built after the map rig.
#include "engine/math/Math.h"

namespace maps {
using namespace tv;
}
#include "content/scenes/maps/MapLayout.h"

namespace maps {

void BuildParking(const MapLayout& layout);

}  // namespace maps
