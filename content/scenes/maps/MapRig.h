#pragma once
// The objects every map shares, built from the map's layout: the car spawner "CarSpawn", the chase
// camera "ChaseCamera", the character "MainMale_Free" with its on-foot camera, the notification
// line "TextNote", the star spawn points "StarTransforms" and the star holder "Stars", the
// "Canvas" with the play modes and the portal system, the portals "PortalRed" and "PortalBlue"
// with their cameras, the surf mode's "Water", the snow of the snowy mountains, and the on-foot
// controls with the options panel. A world builder calls it once, after building its terrain,
// from inside its scene builder.
#include "engine/math/Math.h"

namespace maps {
using namespace tv;
}
#include "content/scenes/maps/MapLayout.h"

namespace maps {

void BuildMapRig(const MapLayout& layout);

}  // namespace maps
