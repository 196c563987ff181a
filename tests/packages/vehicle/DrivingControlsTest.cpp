/*
 * Drives a box car through the on-screen controls and checks what the widgets and the dashboard
 * show. The fixture builds the controls on a stretched canvas and gives the same car to the
 * controls and to the dashboard relay. Tests press buttons by name or through a script, run some
 * frames, then compare the widgets and texts with the car's own state.
 */
#include "engine/app/ScriptRunner.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "packages/vehicle/BoxCar.h"
#include "packages/vehicle/CarController.h"
#include "packages/vehicle/DashboardRelay.h"
#include "packages/vehicle/DrivingControls.h"
#include "packages/vehicle/WheelCollider.h"
#include "tests/packages/vehicle/VehicleTest.h"

namespace tv {
namespace {

class DrivingControlsTest : public test::VehicleTest {
protected:
    DrivingControlsTest() {
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>()->Stretch();
        canvas->AddComponent<Canvas>();
        controls = DrivingControls::Build(canvas->transform());
        car = BuildBoxCar("Car", {0, 0.05f, 0});
        car->canControl = true;
        controls->carController = car;
        relay = controls->GetComponent<DashboardRelay>();
        relay->SetVehicle("Car", car);
        // DrivingInput is static, so a hold set elsewhere would outlast its test and override the
        // buttons pressed here.
        DrivingInput::Release();
        Run(0.5f);
    }
    // A missing object and a hidden one both give false. The true results expected elsewhere for
    // the same names show that the objects exist.
    bool Active(const char* name) const {
        GameObject* g = GameObject::FindAny(name);
        return g && g->activeInHierarchy();
    }
    DrivingControls* controls = nullptr;
    DashboardRelay* relay = nullptr;
    CarController* car = nullptr;
};

TEST_F(DrivingControlsTest, HasEveryControlByName) {
    for (const char* name :
         {"Gas", "Brake", "Handbrake", "Gear", "NOS", "EnterExitCar", "Reset", "Speedometer"})
        EXPECT_TRUE(Active(name)) << name;
}

TEST_F(DrivingControlsTest, ShowsTheSteeringWidgetsOfTheChosenMode) {
    // The flags are tilt and wheel, followed by what should be visible. Tilt shows no widget, the
    // wheel flag shows the wheel, and with neither flag set the Left and Right buttons appear.
    const struct {
        bool tilt, wheel, buttons, wheelShown;
    } modes[] = {{true, false, false, false}, {false, true, false, true}, {false, false, true, false}};
    for (const auto& m : modes) {
        DrivingInput::SetTiltSteering(m.tilt);
        DrivingInput::SetSteeringWheel(m.wheel);
        // The widgets need a run after the flags change before their visibility is read.
        Run(0.05f);
        EXPECT_EQ(Active("Left"), m.buttons) << m.tilt << m.wheel;
        EXPECT_EQ(Active("Right"), m.buttons) << m.tilt << m.wheel;
        EXPECT_EQ(Active("SteeringWheel"), m.wheelShown) << m.tilt << m.wheel;
    }
}

TEST_F(DrivingControlsTest, HeldButtonsDriveAndTheDashboardShowsIt) {
    Input::SetVirtualButton("Gas", true);
    Input::SetVirtualButton("Right", true);
    Run(3);
    Input::SetVirtualButton("Gas", false);
    Input::SetVirtualButton("Right", false);
    EXPECT_GT(car->speed(), 20);
    EXPECT_GT(car->transform()->position().x, 1) << "steered right";
    // The buttons are already released here, but the car still rolls. Running first and then
    // reading both sides compares the dashboard with the speed the car has at that same moment.
    Run(0.05f);
    // The dashboard shows the speed rounded to the nearest whole number, not cut off: 42.6 would
    // read 43.
    EXPECT_EQ(relay->speedText->text, std::to_string(static_cast<int>(std::lround(car->speed()))));
    EXPECT_EQ(relay->gearText->text, car->GaugeGear());
    EXPECT_EQ(relay->currentVehicle, "Car");
    EXPECT_NEAR(relay->speed(), car->speed(), 1e-3f);
}

TEST_F(DrivingControlsTest, GearAndResetButtonsAct) {
    ScriptRunner r(*app_);
    // The script must succeed, shown by a result of 0, before the checks on the car mean anything.
    ASSERT_EQ(r.RunText("press Gear\n", dir_), 0);
    EXPECT_TRUE(car->reversing());
    car->transform()->SetRotation(Euler(0, 30, 180));  // on its roof
    // The wait gives the car a second to come down on its wheels. An up.y above 0.95 means it
    // leans less than about 18 degrees.
    ASSERT_EQ(r.RunText("press Reset\nwait 1\n", dir_), 0);
    EXPECT_GT(car->transform()->up().y, 0.95f);
    EXPECT_TRUE(car->wheel(WheelPosition::FL)->isGrounded());
}

}  // namespace
}  // namespace tv
