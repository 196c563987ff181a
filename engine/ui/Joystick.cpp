/*
 * Turns a finger's screen position into an offset from the rect's centre, limits it to a circle,
 * and passes it to the knob and Input.
 */
#include "engine/ui/Joystick.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

#include <glm/geometric.hpp>

namespace tv {

void Joystick::Push(Vector2 screen) {
    auto* rt = GetComponent<RectTransform>();
    if (!rt || range <= 0) return;
    Vector2 offset = rt->ScreenToLocal(screen) - rt->rect().center();
    if (glm::length(offset) > range) offset = glm::normalize(offset) * range;
    held_ = true;
    Set(offset / range);
}

void Joystick::Release() {
    // Disabling a stick that isn't held leaves Input's stick values alone.
    if (!held_) return;
    held_ = false;
    Set({0, 0});
}

void Joystick::Set(Vector2 axes) {
    axes_ = axes;
    if (RectTransform* k = knob.get()) k->anchoredPosition = axes * range;
    Input::SetStick(axes.x, axes.y);
}

void Joystick::OnDisable() { Release(); }

}  // namespace tv
