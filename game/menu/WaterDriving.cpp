/*
 * Switches the player car between its own handling and the water handling. Start finds the car,
 * makes sure its four wheels carry a WaterWheel and saves the car's settings; Update then combines
 * the wheels' flags and writes one set of values or the other. The result, isCarinWater, is shared
 * program-wide, and the wheels read it to choose their pose.
 */
#include "game/menu/WaterDriving.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/menu/WaterWheel.h"
#include "packages/vehicle/CarController.h"

namespace {

// The in-water part of the car's wheel at `path`, added when the wheel lacks it.
WaterWheel* WheelAt(tv::Transform& car, const char* path) {
    tv::Transform* t = car.Find(path);
    if (!t) {
        tv::Log::Error("WaterDriving: the car has no wheel \"{}\"", path);
        return nullptr;
    }
    // A part that is already there is reused, so the wheel does not end up with two.
    WaterWheel* w = t->gameObject()->GetComponent<WaterWheel>();
    return w ? w : t->gameObject()->AddComponent<WaterWheel>();
}

}  // namespace

void WaterDriving::Start() {
    tv::GameObject* car = tv::GameObject::FindWithTag("PlayerCar");
    carController = car ? car->GetComponent<tv::CarController>() : nullptr;
    tv::CarController* controller = carController.get();
    if (!controller) {
        tv::Log::Error("WaterDriving: no player car to drive on the water");
        return;
    }
    wheelBL = WheelAt(*car->transform(), "Wheel Colliders/Wheel_BL");
    wheelFL = WheelAt(*car->transform(), "Wheel Colliders/Wheel_FL");
    wheelFR = WheelAt(*car->transform(), "Wheel Colliders/Wheel_FR");
    wheelBR = WheelAt(*car->transform(), "Wheel Colliders/Wheel_BR");
    // Saved before Update first writes to the car; taken later, these could be the water values,
    // and the car's own would be lost.
    steeringAssistLinearStrength = controller->steeringAssistLinearStrength;
    steeringAssistAngularStrength = controller->steeringAssistAngularStrength;
    tractionAssistStrength = controller->tractionAssistStrength;
    useSkidmarks = controller->useSkidmarks;
}

bool WaterDriving::AllWheelsInWater() const {
    for (const tv::Ref<WaterWheel>* w : {&wheelFR, &wheelBR, &wheelFL, &wheelBL})
        if (!*w || !(*w)->isWheelinWater) return false;
    return true;
}

void WaterDriving::Update() {
    tv::CarController* car = carController.get();
    if (!car) return;
    isCarinWater = AllWheelsInWater();
    car->steeringAssistLinearStrength = isCarinWater ? kWaterSteerLinear : steeringAssistLinearStrength;
    car->steeringAssistAngularStrength = isCarinWater ? kWaterSteerAngular : steeringAssistAngularStrength;
    car->tractionAssistStrength = isCarinWater ? kWaterTraction : tractionAssistStrength;
    // A car that started without skid marks stays without them on land too.
    car->useSkidmarks = useSkidmarks && !isCarinWater;
}

// The flag outlives this component, so left true it would keep wheels in the paddle pose after the
// water is gone.
void WaterDriving::OnDestroy() { isCarinWater = false; }

void WaterDriving::VisitFields(tv::FieldVisitor& v) const {
    v.Field("isCarinWater", isCarinWater.get());
    v.Field("steeringAssistLinearStrength", steeringAssistLinearStrength);
    v.Field("steeringAssistAngularStrength", steeringAssistAngularStrength);
    v.Field("tractionAssistStrength", tractionAssistStrength);
}
