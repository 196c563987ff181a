/*
 * Holds an on/off state, mirrors it by enabling or disabling a graphic, and calls the listeners
 * when SetIsOn changes it.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace tv {

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    if (Graphic* g = graphic.get()) g->SetEnabled(on);
}

void Toggle::SetIsOn(bool on) {
    const bool changed = on != isOn_;
    SetIsOnWithoutNotify(on);
    if (changed) onValueChanged.Invoke(on);
}

// Brings the graphic in line with the initial state.
void Toggle::Start() { SetIsOnWithoutNotify(isOn_); }

void Toggle::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::VisitFields(FieldVisitor& v) const {
    Selectable::VisitFields(v);
    v.Field("isOn", isOn_);
}

}  // namespace tv
