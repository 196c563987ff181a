#pragma once
// The sun's flare by day: a LensFlare that keeps far out from the camera towards `sun` (none: no
// flare), its glow on the canvas "SunFlares" (drawn under the map's controls), and a LensCamera on each
// of the map's main cameras. MapWorld::Finish calls it once the cameras are made; a map with
// stars in its sky (the night city) has none.
namespace tv {
class Light;
}

namespace maps {

void AddSunFlare(tv::Light* sun);

}  // namespace maps
