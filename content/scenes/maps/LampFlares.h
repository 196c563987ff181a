#pragma once
// Street lamps at night: at each lamp head a spot light shining down ("LampLight", a pool of
// light on the road; the nearest of them on, NearLamps on "LampFlares") and a LensFlare, its glow on the
// canvas "LensFlares" (drawn under the map's controls), and a LensCamera on each of the map's main cameras
// (on foot and in the car). A world builder calls it after Finish, which makes the cameras.
#include "engine/math/Math.h"

#include <vector>

namespace maps {

void AddLampFlares(const std::vector<tv::Vector3>& heads);

}  // namespace maps
