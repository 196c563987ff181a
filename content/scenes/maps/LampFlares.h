#pragma once
// Street lamps that flare at night: a LensFlare at each lamp head, its glow on the canvas
// "LensFlares" (drawn under the map's controls), and a LensCamera on each of the map's main
// cameras (on foot and in the car). A world builder calls it after Finish, which makes the cameras.
#include "engine/math/Math.h"

#include <vector>

namespace maps {

void AddLampFlares(const std::vector<tv::Vector3>& heads);

}  // namespace maps
