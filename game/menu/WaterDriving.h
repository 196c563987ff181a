#pragma once
// Driving on the surf mode's water: with all four wheels on the water the car gets strong
// steering assists and a light traction assist, leaves no skid marks, and its wheels turn like
// paddles; with any wheel off the water it drives as it did before.
#include "engine/core/Component.h"
#include "engine/core/ProgramWide.h"

namespace tv {
class CarController;
}
class WaterWheel;

class WaterDriving : public tv::Component {
public:
    static constexpr float kWaterSteerLinear = 0.8f, kWaterSteerAngular = 0.5f, kWaterTraction = 0.1f;

    tv::Ref<WaterWheel> wheelFR, wheelBR, wheelFL, wheelBL;
    tv::Ref<tv::CarController> carController;
    // The car's own assists and skid marks, as they were when the component started.
    float steeringAssistLinearStrength = 0, steeringAssistAngularStrength = 0, tractionAssistStrength = 0;
    bool useSkidmarks = true;

    static inline tv::ProgramWide<bool> isCarinWater{false};

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void VisitFields(tv::FieldVisitor& v) const override;

private:
    bool AllWheelsInWater() const;
};
