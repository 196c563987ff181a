#pragma once
#include "engine/math/Math.h"

namespace tv {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen (the mouse's left button is finger 0). Positions are screen pixels,
// origin bottom-left.
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position{0, 0};
    Vector2 deltaPosition{0, 0};  // since the previous frame
    float deltaTime = 0;          // seconds since the touch last changed
};

}  // namespace tv
