#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace tv {

void Selectable::LateUpdate() {
    // Found late, so that the graphic may be added after the widget.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    if (Graphic* g = targetGraphic.get())
        g->tint = !interactable ? disabledColor : pressed_ ? pressedColor : normalColor;
}

void Selectable::OnDisable() { pressed_ = false; }

void Selectable::OnPointerDown(const PointerEvent&) { pressed_ = interactable; }

void Selectable::OnPointerUp(const PointerEvent&) { pressed_ = false; }

void Selectable::VisitFields(FieldVisitor& v) const { v.Field("interactable", interactable); }

}  // namespace tv
