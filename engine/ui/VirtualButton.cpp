/*
 * Reports a button's hold state to the input only when it changes.
 */
#include "engine/ui/VirtualButton.h"

#include "engine/input/Input.h"

namespace tv {

void VirtualButton::Hold(bool held) {
    if (held == held_) return;
    held_ = held;
    Input::SetVirtualButton(buttonName, held);
}

}  // namespace tv
