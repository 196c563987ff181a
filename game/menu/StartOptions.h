#pragma once
// The snow follower of snowy maps: hangs the snow emitter on the player's car so that the snow
// falls around it wherever it drives.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

class StartOptions : public tv::Component {
public:
    // Above and ahead of the car, so the flakes reach the view before they reach the car.
    static constexpr tv::Vector3 kEmitterOffset{0, 16, 7.5f};

    tv::Ref<tv::GameObject> particleObj;  // the snow emitter
    tv::Ref<tv::GameObject> car;          // the player's car, found at start

    void Start() override;
};
