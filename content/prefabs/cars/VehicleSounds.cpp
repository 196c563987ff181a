/*
 * Hangs two sound objects under a vehicle's root and loads the clips for the tyre one; the engine
 * component is returned, so the caller can go on setting it up.
 */
#include "content/prefabs/cars/VehicleSounds.h"

#include "content/sounds/Sounds.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "packages/vehicle/EngineSound.h"
#include "packages/vehicle/TyreSound.h"

namespace tv::cars {

EngineSound& AddVehicleSounds(GameObject& root, int cylinders) {
    auto* engine = GameObject::Create("EngineSound", root.transform())->AddComponent<EngineSound>();
    engine->cylinders = cylinders;
    auto* tyres = GameObject::Create("SkidSound", root.transform())->AddComponent<TyreSound>();
    tyres->squealClip = Resources::Load<AudioClip>(Sounds::kTyreSqueal);
    tyres->windClip = Resources::Load<AudioClip>(Sounds::kWind);
    tyres->thumpClip = Resources::Load<AudioClip>(Sounds::kLandingThump);
    // Clips are matched by surface index, so Sounds::kRolling needs kSurfaceCount entries in the
    // order rollingClips uses.
    for (size_t i = 0; i < kSurfaceCount; ++i)
        tyres->rollingClips[i] = Resources::Load<AudioClip>(Sounds::kRolling[i]);
    return *engine;
}

}  // namespace tv::cars
