#pragma once
// A pressable widget. Its click handlers receive the button itself, because many handlers act
// on the pressed button's object name.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace tv {

class Button : public Selectable {
public:
    UiEvent<Button&> onClick;

    // What a finished press does: the handlers run when the button is interactable.
    void Click();
    void OnPointerClick(const PointerEvent&) override { Click(); }
};

}  // namespace tv
