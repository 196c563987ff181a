#pragma once
// A pressable widget. Its click handlers receive the button itself, because many handlers act
// on the pressed button's object name.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

#include <functional>
#include <string>

namespace tv {

class Button : public Selectable {
public:
    UiEvent<Button&> onClick;
    // Runs on every interactable button's click, before its handlers: the game's click sound.
    static inline std::function<void(Button&)> anyClick;
    // A key (SDL key name, "E") that clicks the button while it is shown, for keyboard players.
    std::string shortcutKey;

    // What a finished press does: the handlers run when the button is interactable.
    void Click();
    void OnPointerClick(const PointerEvent&) override { Click(); }
    void Update() override;
};

}  // namespace tv
