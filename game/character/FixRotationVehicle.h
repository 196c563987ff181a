#pragma once
// On the player's car: a car that lies on its side or roof is lifted and moved aside a little
// every 0.35 s until it rolls back onto its wheels.
#include "engine/core/Component.h"

class FixRotationVehicle : public tv::Component {
public:
    static constexpr float kFirstCheck = 0.1f, kPeriod = 0.35f;

    // Every player car built from now on (tagged "PlayerCar" when its chassis is set up) gets one;
    // once per program, later calls do nothing.
    static void AddToPlayerCars();

    void Start() override;
    // Lifts the car when its roll lies strictly between 80 and 280 degrees.
    void CheckRotation();
};
