/*
 * Builds the touch panel for driving and keeps its steering widgets in line with the chosen mode.
 * Held buttons reach the vehicle by name through DrivingInput, while the gear and reset buttons
 * call back into the component on the panel. The dashboard relay sits on the same object and tells
 * the reset which vehicle is driven. Build leaves the controller references unset, and until they
 * are filled in gear and reset do nothing.
 */
#include "packages/vehicle/DrivingControls.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Icons.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/VirtualButton.h"
#include "packages/vehicle/CarController.h"
#include "packages/vehicle/DashboardRelay.h"
#include "packages/vehicle/DrivingInput.h"
#include "packages/vehicle/SteeringWheel.h"

#include <cmath>

namespace tv {

namespace {

const Color kPlate{0.05f, 0.06f, 0.08f, 0.62f};
const Color kDial{0.04f, 0.05f, 0.06f, 0.82f}, kGearColor{1, 0.62f, 0.15f, 1};

// `name` serves as both the object's name and the virtual button's. DrivingInput asks for "Gas",
// "Brake", "NOS" and the rest by these exact strings, so a rename here must be made there too. The
// icon is named separately: "NOS" shows "Nitro".
GameObject* HoldButton(const std::string& name, const std::string& icon, const std::string& label,
                       Transform* parent, Vector2 corner, Vector2 offset, float diameter) {
    GameObject* g =
        UiBuild::IconPlate(name, parent, corner, offset, diameter, kPlate, icon, label).image->gameObject();
    g->AddComponent<VirtualButton>()->buttonName = name;
    return g;
}

// Unlike a held button this one has no name that input polls; it acts through the listeners added
// to its onClick.
Button* PressButton(const std::string& name, const std::string& icon, const std::string& label,
                    Transform* parent, Vector2 corner, Vector2 offset, float diameter) {
    return UiBuild::IconPlate(name, parent, corner, offset, diameter, kPlate, icon, label)
        .image->gameObject()
        ->AddComponent<Button>();
}

// The dial at the bottom of the screen: a dark plate with a ring of ticks, the gear letter over
// the speed and the unit beneath. It takes no touches.
DashboardRelay* Dashboard(GameObject* panel) {
    using namespace UiBuild;
    Transform* p = panel->transform();
    Image* dial = Panel("SpeedDial", p, kBottom, {0, 12}, {180, 180}, kDial);
    dial->sprite.texture = Icons::Get("Disc");
    dial->raycastTarget = false;
    for (const char* ring : {"Ring", "Dial"}) {
        Image* r = Panel(ring, dial->transform(), kCentre, {0, 0}, {180, 180}, kControlOutline);
        r->sprite.texture = Icons::Get(ring);
        r->raycastTarget = false;
    }
    FilledLabel(Anchored("SpeedUnit", dial->transform(), kCentre, {0, -44}, {120, 26}), "km/h", 17);
    // The relay goes on the panel itself, not on the dial, because relay() looks for it on the
    // object that carries DrivingControls.
    auto* relay = panel->AddComponent<DashboardRelay>();
    // "0" and "N" are what the two texts show until something writes to them.
    relay->speedText = FilledLabel(Anchored("Speedometer", p, kBottom, {0, 72}, {150, 56}), "0", 46);
    relay->gearText = FilledLabel(Anchored("GearIndicator", p, kBottom, {0, 129}, {60, 32}), "N", 26);
    relay->gearText->color = kGearColor;
    return relay;
}

}  // namespace

DrivingControls* DrivingControls::Build(Transform* canvas) {
    using namespace UiBuild;
    GameObject* panel = Stretched(kObjectName, canvas);
    Transform* p = panel->transform();

    // Under the right thumb: the pedals, the handbrake and nitro above them, enter/exit on top.
    HoldButton("Gas", "Gas", "GAS", p, kBottomRight, {-30, 30}, 170);
    HoldButton("Brake", "Brake", "BRAKE", p, kBottomRight, {-215, 30}, 140);
    HoldButton("Handbrake", "Handbrake", "HAND", p, kBottomRight, {-230, 190}, 110);
    HoldButton("NOS", "Nitro", "NOS", p, kBottomRight, {-60, 215}, 110);
    PressButton("EnterExitCar", "Exit", "EXIT", p, kBottomRight, {-60, 345}, 110);
    // Made before the gear and reset buttons because their listeners capture it. Each listener
    // tests the reference before it calls.
    auto* controls = panel->AddComponent<DrivingControls>();
    PressButton("Gear", "Gear", "D/R", p, kBottomRight, {-375, 30}, 100)
        ->onClick.AddListener([c = Ref(controls)](Button&) {
            if (c) c->ShiftGear();
        });
    PressButton("Reset", "Reset", "RESET", p, kTopRight, {-30, -30}, 96)
        ->onClick.AddListener([c = Ref(controls)](Button&) {
            if (c) c->ResetVehicle();
        });
    // The two buttons and the wheel share the bottom left corner and would overlap, so their
    // objects are kept for Update to show one set at a time.
    controls->leftButton = HoldButton("Left", "Left", "", p, kBottomLeft, {30, 30}, 150);
    controls->rightButton = HoldButton("Right", "Right", "", p, kBottomLeft, {200, 30}, 150);
    Labelled wheel = IconPlate("SteeringWheel", p, kBottomLeft, {40, 30}, 260, kPlate, "Wheel", "");
    // The wheel fills its plate and turns with it.
    auto* rim = wheel.image->transform()->Find("Icon")->gameObject()->GetComponent<RectTransform>();
    // Overrides the size and place IconPlate gave the icon: 224 across on a plate of 260.
    rim->sizeDelta = {224, 224};
    rim->anchoredPosition = {0, 0};
    wheel.image->gameObject()->AddComponent<SteeringWheel>();
    controls->steeringWheel = wheel.image->gameObject();
    Dashboard(panel);
    return controls;
}

DashboardRelay* DrivingControls::relay() const { return GetComponent<DashboardRelay>(); }

void DrivingControls::ShiftGear() {
    if (CarController* car = carController.get()) car->ToggleReverse();
}

void DrivingControls::ResetVehicle() {
    DashboardRelay* r = relay();
    Component* vehicle = nullptr;
    // The bike counts only when the relay names it and its reference is set; every other case
    // falls back to the car.
    if (r && r->currentVehicle == "Bike") vehicle = bikeController.get();
    if (!vehicle) vehicle = carController.get();
    if (!vehicle) return;
    Transform* t = vehicle->transform();
    // Only the heading survives the reset, pitch and roll are dropped. A nose pointing along (0.6,
    // 0.8, 0) ends up level, facing +x. When it points almost straight up or down there is no
    // heading left to keep, and the world's forward is used instead.
    const Vector3 f = t->forward();
    t->SetPositionAndRotation(
        t->position() + Vec3::up * 1.f,
        LookRotation(std::fabs(f.x) + std::fabs(f.z) > 1e-3f ? Vector3{f.x, 0, f.z} : Vec3::forward));
    // Without this the vehicle would carry its old speed and spin into the new pose. One that has
    // no Rigidbody is just moved.
    if (auto* rb = vehicle->GetComponent<Rigidbody>()) {
        rb->SetVelocity(Vec3::zero);
        rb->SetAngularVelocity(Vec3::zero);
    }
}

void DrivingControls::Update() {
    // Tilt wins when both settings are on, in the same order as DrivingInput::Read, so the widget
    // on screen is the one being read. The settings are global and can change at any time, hence
    // the check on each update.
    const bool wheelMode = !DrivingInput::tiltSteering() && DrivingInput::steeringWheel();
    const bool buttons = !DrivingInput::tiltSteering() && !DrivingInput::steeringWheel();
    // SetActive is called only when the state differs, and a widget that no longer exists is
    // passed over.
    if (GameObject* g = leftButton.get(); g && g->activeSelf() != buttons) g->SetActive(buttons);
    if (GameObject* g = rightButton.get(); g && g->activeSelf() != buttons) g->SetActive(buttons);
    if (GameObject* g = steeringWheel.get(); g && g->activeSelf() != wheelMode) g->SetActive(wheelMode);
}

}  // namespace tv
