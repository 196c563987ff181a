#pragma once
// A flock of eight birds, "Bird (0)" … "Bird (7)", perched on the ground round `center` at about
// `radius` metres, each with its own looping path of three curves up over the place and back to
// its perch, and its own perch time. A world builder calls it after building its ground.
#include "content/scenes/maps/MapWorld.h"

namespace maps {

void AddBirds(const MapWorld& w, const Vector2& center, float radius, uint32_t seed);

}  // namespace maps
