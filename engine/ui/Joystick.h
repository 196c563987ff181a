#pragma once
// The on-screen stick: a finger held on it pushes the knob up to `range` canvas units from the
// centre, which holds the axes "Horizontal" and "Vertical" at the push over the range.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandler.h"

namespace tv {

class RectTransform;

class Joystick : public Component, public PointerHandler {
public:
    Ref<RectTransform> knob;
    float range = 60;

    Vector2 axes() const { return axes_; }

    void OnPointerDown(const PointerEvent& e) override { Push(e.position); }
    void OnDrag(const PointerEvent& e) override { Push(e.position); }
    void OnPointerUp(const PointerEvent&) override { Release(); }
    void OnDisable() override;

private:
    void Push(Vector2 screen);
    void Release();
    void Set(Vector2 axes);
    Vector2 axes_{0, 0};
    bool held_ = false;
};

}  // namespace tv
