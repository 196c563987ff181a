#include "packages/walker/OnFootControls.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/VirtualButton.h"

namespace tv::OnFootControls {

const Color kPad{0.05f, 0.06f, 0.08f, 0.55f};

GameObject* Build(Transform* canvas) {
    using namespace UiBuild;
    GameObject* panel = Stretched(kObjectName, canvas);
    Transform* p = panel->transform();

    Image* stick = Panel("Joystick", p, kBottomLeft, {40, 40}, {240, 240}, kPad);
    auto* joystick = stick->gameObject()->AddComponent<Joystick>();
    joystick->range = 80;
    Image* knob = Panel("Knob", stick->transform(), kCentre, {0, 0}, {100, 100}, {0.85f, 0.87f, 0.9f, 0.8f});
    knob->raycastTarget = false;
    joystick->knob = knob->GetComponent<RectTransform>();

    LabelledPanel("Jump", p, kBottomRight, {-40, 40}, {160, 160}, kPad, "JUMP", 26)
        .image->gameObject()
        ->AddComponent<VirtualButton>()
        ->buttonName = "Jump";
    LabelledButton("EnterExitFree", p, kTopRight, {-30, -30}, {150, 64}, kPad, "ENTER", 26);
    return panel;
}

}  // namespace tv::OnFootControls
