/*
 * Builds the touch panel under the given canvas: a stick at the bottom left and two icon plates at
 * the bottom right, one carrying a VirtualButton and the other a plain Button.
 */
#include "packages/walker/OnFootControls.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/VirtualButton.h"

namespace tv::OnFootControls {

const Color kPad{0.05f, 0.06f, 0.08f, 0.55f};

GameObject* Build(Transform* canvas) {
    using namespace UiBuild;
    GameObject* panel = Stretched(kObjectName, canvas);
    Transform* p = panel->transform();
    Stick("Joystick", p, kBottomLeft, {40, 40}, 240, kPad);
    // Offsets from a right-hand corner are negative in x, so that the plate moves inward.
    IconPlate("Jump", p, kBottomRight, {-40, 40}, 160, kPad, "Jump", "JUMP")
        .image->gameObject()
        ->AddComponent<VirtualButton>()
        ->buttonName = "Jump";
    // By the right thumb, above the jump button.
    IconPlate("EnterExitFree", p, kBottomRight, {-65, 230}, 110, kPad, "Enter", "ENTER")
        .image->gameObject()
        ->AddComponent<Button>();
    return panel;
}

}  // namespace tv::OnFootControls
