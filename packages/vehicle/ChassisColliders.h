#pragma once
// The chassis set-up of a car: its active colliders are copied under a new child "Colliders" of
// the car's root, each copy on an object named after its source + "(Clone)" with the source's
// world pose, scale, layer and tag; the sources are switched off so that only the copies act.
// Every copy is then handed to the copy hooks (the game adds its components there).
#include "packages/vehicle/HookList.h"

namespace tv {

class GameObject;

class ChassisColliders {
public:
    // Builds the holder under `root`; returns it, or null when `root` has no active collider
    // (or already has a holder).
    static GameObject* Build(GameObject& root, const HookList<void(GameObject&)>& copyHooks);
};

}  // namespace tv
