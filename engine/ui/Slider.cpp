/*
 * Keeps a number within a range and moves the fill and handle rects to show it. A press or drag is
 * turned into a fraction of the widget's own rect and then into a value. SetValue and Start both
 * go through SetValueWithoutNotify, which clamps before it redraws.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace tv {

float Slider::Clamp(float v) const {
    // Sorted because std::clamp needs lo <= hi. minValue may be the larger, and the slider then
    // runs backwards: from 10 to 0, a value of 7 sits at (7 - 10) / (0 - 10) = 0.3.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
    return maxValue == minValue ? 0.f : std::clamp((value_ - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clamp(v);
    UpdateVisuals();
}

void Slider::SetValue(float v) {
    const float before = value_;
    SetValueWithoutNotify(v);
    // Compared after clamping and rounding: with whole numbers, a drag from 2.1 to 2.4 stays at 2
    // and calls no handler.
    if (value_ != before) onValueChanged.Invoke(value_);
}

void Slider::Start() { SetValueWithoutNotify(value_); }

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const int axis = vertical ? 1 : 0;
    if (RectTransform* fill = fillRect.get()) {
        fill->anchorMin[axis] = 0;
        fill->anchorMax[axis] = t;
    }
    if (RectTransform* handle = handleRect.get()) handle->anchorMin[axis] = handle->anchorMax[axis] = t;
}

void Slider::SetFromScreen(Vector2 screen) {
    auto* rt = GetComponent<RectTransform>();
    if (!rt || !IsInteractable()) return;
    const int axis = vertical ? 1 : 0;
    const UiRect& r = rt->rect();
    const float extent = r.max[axis] - r.min[axis];
    // Without extent there is no fraction to compute, and the division below would be by zero.
    if (extent <= 0) return;
    const float t = std::clamp((rt->ScreenToLocal(screen)[axis] - r.min[axis]) / extent, 0.f, 1.f);
    SetValue(minValue + t * (maxValue - minValue));
}

void Slider::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    SetFromScreen(e.position);
}

void Slider::OnDrag(const PointerEvent& e) { SetFromScreen(e.position); }

void Slider::VisitFields(FieldVisitor& v) const {
    Selectable::VisitFields(v);
    v.Field("value", value_);
}

}  // namespace tv
