#pragma once
// A scrolling background tile: once it has scrolled below the screen it goes back above the
// other tile (positions in its parent, the background at the mini-game's place).
#include "engine/core/Component.h"

class ResetPosition : public tv::Component {
public:
    static constexpr float kBottom = -18.5f, kTop = 18.5f;
    void Update() override;
};
