#pragma once
// A small low-poly bird, "Bird": a body, head, beak and tail with two wings on pivots
// ("WingL", "WingR") that its animator flaps. The animator plays "BirdController", whose states
// follow the bool parameters "Idle", "Fly", "TakeOff" and "Glide".
#include "engine/core/Prefab.h"

namespace tv {

inline constexpr const char* kBirdPrefab = "Bird";
inline constexpr const char* kBirdController = "BirdController";

// The prefab, registered with Resources under kBirdPrefab.
const Prefab& BirdPrefab();

}  // namespace tv
