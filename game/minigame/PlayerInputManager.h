#pragma once
// The two touch buttons of the run, one per car.
#include "engine/core/Component.h"

class PlayerInputManager : public tv::Component {
public:
    // true: the blue car (right half) changes lane; false: the red car (left half).
    void TouchInput(bool leftRight);
};
