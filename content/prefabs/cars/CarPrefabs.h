#pragma once
// The car templates, registered with Resources under their names when the program starts.
#include "content/prefabs/cars/CarSpec.h"
#include "engine/core/Prefab.h"

#include <vector>

namespace tv::cars {

// One player car template per catalogue entry, named after it.
Prefab CarPrefab(const CarSpec& spec);
// The computer-driven racers, "AI_M3-E46" and "AI_Scirocco": the race's finish tells them apart
// by those names.
const std::vector<Prefab>& RacerPrefabs();

}  // namespace tv::cars
