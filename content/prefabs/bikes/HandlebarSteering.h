#pragma once
// Turns a motorbike's fork and handlebar (this object) with its front wheel, so that the rider's
// hands on the grips follow the steering.
#include "engine/core/Component.h"

namespace tv {
class BikeController;
}

namespace tv::bikes {

class HandlebarSteering : public Component {
public:
    void Awake() override;
    void LateUpdate() override;

private:
    Ref<BikeController> bike_;
};

}  // namespace tv::bikes
