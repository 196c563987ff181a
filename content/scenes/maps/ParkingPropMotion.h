#pragma once
// The moving part of an animated parking prop: a warning board that swings on its post, or one
// that turns round and round. Only the drawn part moves; the prop's solid shape stays put.
#include "engine/core/Component.h"

namespace maps {

class ParkingPropMotion : public tv::Component {
public:
    float swingDegrees = 0;  // swings ± this about the post; 0: turns round instead
    float degreesPerSecond = 90;

    void Update() override;

private:
    float phase_ = 0;
};

}  // namespace maps
