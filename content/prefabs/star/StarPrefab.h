#pragma once
// The collectable star of the maps, "Star": a golden five-pointed star standing a little above
// its spawn point, with a trigger the player's car or character touches to collect it.
#include "engine/core/Prefab.h"

namespace tv {

inline constexpr const char* kStarPrefab = "Star";

// The prefab, registered with Resources under kStarPrefab.
const Prefab& StarPrefab();

}  // namespace tv
