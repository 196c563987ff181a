#pragma once
// The on-screen driving controls: "Gas", "Brake", "Handbrake" and "NOS" held as virtual
// buttons, the "Gear" selector, the enter/exit button "EnterExitCar" (the game binds it), a
// "Reset" button that puts the driven vehicle back on its wheels, the steering widgets of the
// chosen steering mode ("Left" and "Right" buttons, or the "SteeringWheel"; none for tilt) and
// the speed and gear texts of the dashboard relay on the same panel.
#include "engine/core/Component.h"

namespace tv {

class CarController;
class DashboardRelay;
class Transform;

class DrivingControls : public Component {
public:
    static constexpr const char* kObjectName = "DrivingControls";

    Ref<CarController> carController;
    Ref<Component> bikeController;
    Ref<GameObject> leftButton, rightButton, steeringWheel;

    // The panel with every widget and a DashboardRelay, under `canvas`.
    static DrivingControls* Build(Transform* canvas);

    // "Gear": drive or reverse for the car.
    void ShiftGear();
    // "Reset": the driven vehicle stands up where it is, a little above the ground, at rest.
    void ResetVehicle();

    void Update() override;

private:
    DashboardRelay* relay() const;
};

}  // namespace tv
