#pragma once
// An on/off switch flipped by a click; its check mark graphic shows while on.
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace tv {

class Graphic;

class Toggle : public Selectable {
public:
    Ref<Graphic> graphic;  // the check mark
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // The handlers run when it changed.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void Start() override;
    void OnPointerClick(const PointerEvent&) override;
    void VisitFields(FieldVisitor& v) const override;

private:
    bool isOn_ = false;
};

}  // namespace tv
