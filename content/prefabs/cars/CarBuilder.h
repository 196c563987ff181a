#pragma once
// Builds a car's object tree from its description. A player car carries everything the
// on-foot character needs to get in (entry point, seat, pose anchors, door); a racer is the same
// car driven by the computer, without those parts; a showroom car is a player car that is never
// driven (the garage's cars on show): no body, wheels or controller, so its own colliders stay its
// own and it stands still.
#include "content/prefabs/cars/CarSpec.h"

namespace tv {
class GameObject;
}

namespace tv::cars {

enum class CarRole { Player, Racer, Showroom };

void BuildCar(GameObject& root, const CarSpec& spec, CarRole role);

}  // namespace tv::cars
