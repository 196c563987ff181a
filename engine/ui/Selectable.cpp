#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace tv {

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::LateUpdate() {
    if (Graphic* g = targetGraphic.get())
        g->tint = !interactable ? disabledColor : pressed_ ? pressedColor : normalColor;
}

void Selectable::OnDisable() { pressed_ = false; }

void Selectable::OnPointerDown(const PointerEvent&) { pressed_ = interactable; }

void Selectable::OnPointerUp(const PointerEvent&) { pressed_ = false; }

}  // namespace tv
