#pragma once
// Every car model of the game, in one table.
#include "content/prefabs/cars/CarSpec.h"

#include <string_view>
#include <vector>

namespace tv::cars {

// The fifteen drivable cars, in the order the car spawner lists them.
const std::vector<CarSpec>& PlayerCars();
// The car of that template name, or null.
const CarSpec* FindCar(std::string_view name);

}  // namespace tv::cars
