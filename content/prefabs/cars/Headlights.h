#pragma once
// A car's headlights: two spot lights at the front lamps, dipped a little, lighting a pool on
// the road ahead with a soft-edged cone, each with a faint beam in the air. In the night mode
// every car has them on; in another dark map (its sun dim or missing) only the player's car
// (tagged "PlayerCar"); by day they stay off. The tail lights glow while they are on.
#include "engine/core/Component.h"

namespace tv::cars {

class Headlights : public Component {
public:
    static constexpr float kRange = 30, kConeDegrees = 50, kDip = 7, kIntensity = 3;

    void Start() override;
    bool on() const { return on_; }
    void VisitFields(FieldVisitor& v) const override;

    // A map too dark to drive without lights.
    static bool Dark();
    // Whether a car's headlights are on: every car's in the night mode, else the player's car's
    // in a dark map.
    static bool Shine(bool playerCar);

private:
    void SwitchOn();
    bool on_ = false;
};

}  // namespace tv::cars
