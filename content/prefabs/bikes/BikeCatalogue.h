#pragma once
// Every motorbike of the game, in one table.
#include "content/prefabs/bikes/BikeSpec.h"

#include <vector>

namespace tv::bikes {

// "Bike1", "Bike2", "Bike3": the order of the garage's motorbike choice. The rider's animator
// goes by these names (a sport crouch on "Bike1", sitting upright on the other two).
const std::vector<BikeSpec>& Motorbikes();

}  // namespace tv::bikes
