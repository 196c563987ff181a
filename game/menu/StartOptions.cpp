/*
 * Finds the tagged player car at start and makes the snow emitter its child.
 */
#include "game/menu/StartOptions.h"

#include "engine/core/Log.h"

void StartOptions::Start() {
    car = tv::GameObject::FindWithTag("PlayerCar");
    tv::GameObject* snow = particleObj.get();
    if (!car || !snow) {
        tv::Log::Error("StartOptions: {} to carry the snow", car ? "no snow emitter" : "no player car");
        return;
    }
    snow->transform()->SetParent(car->transform());
    // Set after the parent, so the offset counts from the car.
    snow->transform()->SetLocalPosition(kEmitterOffset);
}
