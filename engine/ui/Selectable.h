#pragma once
// Base of the widgets a player works (button, slider, toggle, input field): whether it takes
// input, and the tint of its target graphic for normal, pressed and disabled.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/ui/PointerHandler.h"

namespace tv {

class Graphic;

class Selectable : public Component, public PointerHandler {
public:
    bool interactable = true;
    // The graphic tinted by the state; the object's own graphic when not set.
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // Interactable, and on an active object, enabled.
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    bool pressed() const { return pressed_; }

    void LateUpdate() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void VisitFields(FieldVisitor& v) const override;

private:
    bool pressed_ = false;
};

}  // namespace tv
