#include "packages/walker/OnFootControls.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VirtualButton.h"

#include <string>

namespace tv::OnFootControls {

namespace {

const Color kPad{0.05f, 0.06f, 0.08f, 0.55f};

GameObject* Widget(const std::string& name, Transform* parent, Vector2 corner, Vector2 offset, Vector2 size) {
    GameObject* g = GameObject::Create(name, parent);
    auto* rt = g->AddComponent<RectTransform>();
    rt->SetAnchors(corner, corner);
    rt->pivot = corner;
    rt->anchoredPosition = offset;
    rt->sizeDelta = size;
    return g;
}

void Label(GameObject& on, const std::string& text) {
    GameObject* label = GameObject::Create("Text", on.transform());
    label->AddComponent<RectTransform>()->Stretch();
    auto* t = label->AddComponent<Text>();
    t->text = text;
    t->fontSize = 26;
    t->bold = true;
    t->alignment = TextAnchor::MiddleCenter;
    t->raycastTarget = false;
}

}  // namespace

GameObject* Build(Transform* canvas) {
    GameObject* panel = GameObject::Create(kObjectName, canvas);
    panel->AddComponent<RectTransform>()->Stretch();
    Transform* p = panel->transform();

    GameObject* stick = Widget("Joystick", p, {0, 0}, {40, 40}, {240, 240});
    stick->AddComponent<Image>()->color = kPad;
    auto* joystick = stick->AddComponent<Joystick>();
    joystick->range = 80;
    GameObject* knob = Widget("Knob", stick->transform(), {0.5f, 0.5f}, {0, 0}, {100, 100});
    auto* knobImage = knob->AddComponent<Image>();
    knobImage->color = {0.85f, 0.87f, 0.9f, 0.8f};
    knobImage->raycastTarget = false;
    joystick->knob = knob->GetComponent<RectTransform>();

    GameObject* jump = Widget("Jump", p, {1, 0}, {-40, 40}, {160, 160});
    jump->AddComponent<Image>()->color = kPad;
    jump->AddComponent<VirtualButton>()->buttonName = "Jump";
    Label(*jump, "JUMP");

    GameObject* enter = Widget("EnterExitFree", p, {1, 1}, {-30, -30}, {150, 64});
    enter->AddComponent<Image>()->color = kPad;
    enter->AddComponent<Button>();
    Label(*enter, "ENTER");
    return panel;
}

}  // namespace tv::OnFootControls
