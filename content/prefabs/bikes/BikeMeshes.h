#pragma once
// The low-poly meshes of one motorbike. The body is in the bike frame; the fork in the frame of
// its steering pivot (BikeMeshes::SteeringPivot); the wheel about its own centre, axle along x.
#include "content/prefabs/bikes/BikeSpec.h"
#include "engine/math/Math.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace tv::bikes {

struct BikeMeshes {
    std::shared_ptr<Mesh> body;  // tank, seat, engine, mudguards: vertex coloured
    std::shared_ptr<Mesh> lamps;
    std::shared_ptr<Mesh> fork;  // forks and handlebar
    std::shared_ptr<Mesh> wheel;

    // Where the fork meets the frame, in the bike frame.
    static Vector3 SteeringHead(const BikeSpec& spec);
    // The fork turns about the upright line through the front axle, as the front wheel steers;
    // this is that line's point at the steering head's height.
    static Vector3 SteeringPivot(const BikeSpec& spec);
};

BikeMeshes BuildBikeMeshes(const BikeSpec& spec);

}  // namespace tv::bikes
