/*
 * Adds a periodic roll check to player cars through the collider copy hook, and shifts the car
 * while it is tipped over.
 */
#include "game/character/FixRotationVehicle.h"

#include "engine/core/GameObject.h"
#include "packages/vehicle/CarController.h"

using namespace tv;

void FixRotationVehicle::AddToPlayerCars() {
    static const bool once = [] {
        CarController::colliderCopyHooks().Add([](GameObject& copy) {
            GameObject* car = copy.transform()->root()->gameObject();
            // The hook runs for each collider copy, so a car with several would otherwise get
            // several checkers.
            if (car->CompareTag("PlayerCar") && !car->GetComponent<FixRotationVehicle>())
                car->AddComponent<FixRotationVehicle>();
        });
        return true;
    }();
    (void)once;
}

void FixRotationVehicle::Start() {
    InvokeRepeating([this] { CheckRotation(); }, kFirstCheck, kPeriod);
}

void FixRotationVehicle::CheckRotation() {
    if (!CompareTag("PlayerCar")) return;
    const float roll = transform()->eulerAngles().z;
    // Assumes angles from 0 to 360: a roll of -90 reads as 270 and counts as tipped. The shift is
    // along the world axes.
    if (roll > 80 && roll < 280) transform()->SetPosition(transform()->position() + Vector3{2, 4, 2});
}
