#pragma once
// The motorbike templates, registered with Resources under their names when the program starts.
#include "engine/core/Prefab.h"

#include <vector>

namespace tv::bikes {

// One template per catalogue entry, in the catalogue's order.
const std::vector<Prefab>& BikePrefabs();

}  // namespace tv::bikes
