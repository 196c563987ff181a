#pragma once
// Builds a motorbike's object tree from its description, with the points the rider uses.
#include "content/prefabs/bikes/BikeSpec.h"

namespace tv {
class GameObject;
}

namespace tv::bikes {

void BuildBike(GameObject& root, const BikeSpec& spec);

}  // namespace tv::bikes
