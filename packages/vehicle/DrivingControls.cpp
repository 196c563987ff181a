#include "packages/vehicle/DrivingControls.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VirtualButton.h"
#include "packages/vehicle/CarController.h"
#include "packages/vehicle/DashboardRelay.h"
#include "packages/vehicle/DrivingInput.h"
#include "packages/vehicle/SteeringWheel.h"

#include <cmath>

namespace tv {

namespace {

const Color kButtonColor{0.05f, 0.06f, 0.08f, 0.7f};

// A widget anchored to a corner of the panel (anchor and pivot both at `corner`).
GameObject* Widget(const std::string& name, Transform* parent, Vector2 corner, Vector2 offset, Vector2 size) {
    GameObject* g = GameObject::Create(name, parent);
    auto* rt = g->AddComponent<RectTransform>();
    rt->SetAnchors(corner, corner);
    rt->pivot = corner;
    rt->anchoredPosition = offset;
    rt->sizeDelta = size;
    return g;
}

Text* Label(GameObject& on, const std::string& text, float size) {
    GameObject* label = GameObject::Create("Text", on.transform());
    label->AddComponent<RectTransform>()->Stretch();
    auto* t = label->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->bold = true;
    t->alignment = TextAnchor::MiddleCenter;
    t->raycastTarget = false;
    return t;
}

GameObject* HoldButton(const std::string& name, const std::string& label, Transform* parent, Vector2 corner,
                       Vector2 offset, Vector2 size) {
    GameObject* g = Widget(name, parent, corner, offset, size);
    g->AddComponent<Image>()->color = kButtonColor;
    g->AddComponent<VirtualButton>()->buttonName = name;
    Label(*g, label, 26);
    return g;
}

Button* PressButton(const std::string& name, const std::string& label, Transform* parent, Vector2 corner,
                    Vector2 offset, Vector2 size) {
    GameObject* g = Widget(name, parent, corner, offset, size);
    g->AddComponent<Image>()->color = kButtonColor;
    auto* b = g->AddComponent<Button>();
    Label(*g, label, 24);
    return b;
}

}  // namespace

DrivingControls* DrivingControls::Build(Transform* canvas) {
    GameObject* panel = GameObject::Create(kObjectName, canvas);
    panel->AddComponent<RectTransform>()->Stretch();
    Transform* p = panel->transform();
    const Vector2 bottomRight{1, 0}, bottomLeft{0, 0}, topRight{1, 1}, bottom{0.5f, 0};

    HoldButton("Gas", "GAS", p, bottomRight, {-30, 30}, {150, 190});
    HoldButton("Brake", "BRAKE", p, bottomRight, {-200, 30}, {150, 130});
    HoldButton("Handbrake", "HAND", p, bottomRight, {-200, 180}, {150, 90});
    HoldButton("NOS", "NOS", p, bottomRight, {-30, 240}, {150, 90});
    auto* controls = panel->AddComponent<DrivingControls>();
    PressButton("Gear", "D/R", p, bottomRight, {-370, 30}, {110, 90})
        ->onClick.AddListener([c = Ref(controls)](Button&) {
            if (c) c->ShiftGear();
        });
    PressButton("Reset", "RESET", p, topRight, {-30, -110}, {150, 64})
        ->onClick.AddListener([c = Ref(controls)](Button&) {
            if (c) c->ResetVehicle();
        });
    PressButton("EnterExitCar", "EXIT", p, topRight, {-30, -30}, {150, 64});
    controls->leftButton = HoldButton("Left", "<", p, bottomLeft, {30, 30}, {150, 150});
    controls->rightButton = HoldButton("Right", ">", p, bottomLeft, {200, 30}, {150, 150});
    GameObject* wheel = Widget("SteeringWheel", p, bottomLeft, {40, 30}, {260, 260});
    wheel->AddComponent<Image>()->color = {0.1f, 0.1f, 0.12f, 0.75f};
    wheel->AddComponent<SteeringWheel>();
    Label(*wheel, "|", 60);
    controls->steeringWheel = wheel;

    auto* relay = panel->AddComponent<DashboardRelay>();
    GameObject* speed = Widget("Speedometer", p, bottom, {0, 40}, {220, 70});
    relay->speedText = Label(*speed, "0", 48);
    GameObject* gear = Widget("GearIndicator", p, bottom, {0, 110}, {220, 40});
    relay->gearText = Label(*gear, "N", 28);
    return controls;
}

DashboardRelay* DrivingControls::relay() const { return GetComponent<DashboardRelay>(); }

void DrivingControls::ShiftGear() {
    if (CarController* car = carController.get()) car->ToggleReverse();
}

void DrivingControls::ResetVehicle() {
    DashboardRelay* r = relay();
    Component* vehicle = nullptr;
    if (r && r->currentVehicle == "Bike") vehicle = bikeController.get();
    if (!vehicle) vehicle = carController.get();
    if (!vehicle) return;
    Transform* t = vehicle->transform();
    const Vector3 f = t->forward();
    t->SetPositionAndRotation(
        t->position() + Vec3::up * 1.f,
        LookRotation(std::fabs(f.x) + std::fabs(f.z) > 1e-3f ? Vector3{f.x, 0, f.z} : Vec3::forward));
    if (auto* rb = vehicle->GetComponent<Rigidbody>()) {
        rb->SetVelocity(Vec3::zero);
        rb->SetAngularVelocity(Vec3::zero);
    }
}

void DrivingControls::Update() {
    const bool wheelMode = !DrivingInput::tiltSteering() && DrivingInput::steeringWheel();
    const bool buttons = !DrivingInput::tiltSteering() && !DrivingInput::steeringWheel();
    if (GameObject* g = leftButton.get(); g && g->activeSelf() != buttons) g->SetActive(buttons);
    if (GameObject* g = rightButton.get(); g && g->activeSelf() != buttons) g->SetActive(buttons);
    if (GameObject* g = steeringWheel.get(); g && g->activeSelf() != wheelMode) g->SetActive(wheelMode);
}

}  // namespace tv
