#pragma once
// The car templates, registered with Resources under their names when the program starts.
#include "content/prefabs/cars/CarSpec.h"
#include "engine/core/Prefab.h"

#include <vector>

namespace tv::cars {

// The player car template of a catalogue entry, named after it; it builds from `spec`, which
// must outlive it (the catalogue's entries live as long as the program).
Prefab CarPrefab(const CarSpec& spec);
// The same car as a model on show, never driven (not registered: the garage asks for it).
Prefab ShowroomPrefab(const CarSpec& spec);
// The computer-driven racers, "AI_M3-E46" and "AI_Scirocco": the race's finish tells them apart
// by those names.
const std::vector<Prefab>& RacerPrefabs();

}  // namespace tv::cars
