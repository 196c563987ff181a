#pragma once
// A trigger zone in which computer-driven cars keep below a speed (before a sharp bend).
#include "engine/core/Component.h"

namespace tv {

class BrakeZone : public Component {
public:
    float targetSpeed = 60;  // km/h
};

}  // namespace tv
