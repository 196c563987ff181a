#pragma once
#include "engine/math/Math.h"

namespace tv {

struct PointerEvent {
    int fingerId = 0;
    Vector2 position{0, 0};       // screen pixels
    Vector2 pressPosition{0, 0};  // where the finger went down
    Vector2 delta{0, 0};
};

// What a widget that reacts to touches implements, next to Component. The event system gives a
// touch to the nearest handler at or above the top-most graphic under it: down and up to it,
// drags to it while the finger moves, and a click when the finger lifts over the same handler.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
};

}  // namespace tv
