/*
 * Runs the click handlers for a finished press or the shortcut key, if the button is interactable.
 */
#include "engine/ui/Button.h"

#include "engine/input/Input.h"

namespace tv {

void Button::Click() {
    if (!IsInteractable()) return;
    if (anyClick) anyClick(*this);
    onClick.Invoke(*this);
}

void Button::Update() {
    if (!shortcutKey.empty() && Input::GetKeyDown(shortcutKey)) Click();
}

}  // namespace tv
