#include "packages/vehicle/DrivingControls.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/VirtualButton.h"
#include "packages/vehicle/CarController.h"
#include "packages/vehicle/DashboardRelay.h"
#include "packages/vehicle/DrivingInput.h"
#include "packages/vehicle/SteeringWheel.h"

#include <cmath>

namespace tv {

namespace {

const Color kButtonColor{0.05f, 0.06f, 0.08f, 0.7f};

GameObject* HoldButton(const std::string& name, const std::string& label, Transform* parent, Vector2 corner,
                       Vector2 offset, Vector2 size) {
    GameObject* g = UiBuild::LabelledPanel(name, parent, corner, offset, size, kButtonColor, label, 26)
                        .image->gameObject();
    g->AddComponent<VirtualButton>()->buttonName = name;
    return g;
}

Button* PressButton(const std::string& name, const std::string& label, Transform* parent, Vector2 corner,
                    Vector2 offset, Vector2 size) {
    return UiBuild::LabelledButton(name, parent, corner, offset, size, kButtonColor, label, 24);
}

}  // namespace

DrivingControls* DrivingControls::Build(Transform* canvas) {
    using namespace UiBuild;
    GameObject* panel = Stretched(kObjectName, canvas);
    Transform* p = panel->transform();

    HoldButton("Gas", "GAS", p, kBottomRight, {-30, 30}, {150, 190});
    HoldButton("Brake", "BRAKE", p, kBottomRight, {-200, 30}, {150, 130});
    HoldButton("Handbrake", "HAND", p, kBottomRight, {-200, 180}, {150, 90});
    HoldButton("NOS", "NOS", p, kBottomRight, {-30, 240}, {150, 90});
    auto* controls = panel->AddComponent<DrivingControls>();
    PressButton("Gear", "D/R", p, kBottomRight, {-370, 30}, {110, 90})
        ->onClick.AddListener([c = Ref(controls)](Button&) {
            if (c) c->ShiftGear();
        });
    PressButton("Reset", "RESET", p, kTopRight, {-30, -110}, {150, 64})
        ->onClick.AddListener([c = Ref(controls)](Button&) {
            if (c) c->ResetVehicle();
        });
    PressButton("EnterExitCar", "EXIT", p, kTopRight, {-30, -30}, {150, 64});
    controls->leftButton = HoldButton("Left", "<", p, kBottomLeft, {30, 30}, {150, 150});
    controls->rightButton = HoldButton("Right", ">", p, kBottomLeft, {200, 30}, {150, 150});
    GameObject* wheel = LabelledPanel("SteeringWheel", p, kBottomLeft, {40, 30}, {260, 260},
                                      {0.1f, 0.1f, 0.12f, 0.75f}, "|", 60)
                            .image->gameObject();
    wheel->AddComponent<SteeringWheel>();
    controls->steeringWheel = wheel;

    auto* relay = panel->AddComponent<DashboardRelay>();
    relay->speedText = FilledLabel(Anchored("Speedometer", p, kBottom, {0, 40}, {220, 70}), "0", 48);
    relay->gearText = FilledLabel(Anchored("GearIndicator", p, kBottom, {0, 110}, {220, 40}), "N", 28);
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
