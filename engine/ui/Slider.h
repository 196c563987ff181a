#pragma once
// A value between min and max set by dragging across the widget; the fill grows from the left
// (from the bottom when vertical) and the handle sits at the value.
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace tv {

class RectTransform;

class Slider : public Selectable {
public:
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    bool vertical = false;
    Ref<RectTransform> fillRect, handleRect;
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    // Clamped to the range (and rounded for whole numbers); the handlers run when it changed.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;

    void Start() override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void VisitFields(FieldVisitor& v) const override;

private:
    float Clamp(float v) const;
    void SetFromScreen(Vector2 screen);
    void UpdateVisuals();
    float value_ = 0;
};

}  // namespace tv
