/*
 * Checks how buttons, tilt and the steering wheel value become one set of drive values. The mode
 * flags and the hold are static state, so the fixture releases any hold first and Mode() sets both
 * flags together. Sources are set, a frame is run, and then Read() gives the result.
 */
#include "engine/input/Input.h"
#include "packages/vehicle/DrivingInput.h"
#include "tests/packages/vehicle/VehicleTest.h"

namespace tv {
namespace {

class DrivingInputTest : public test::VehicleTest {
protected:
    DrivingInputTest() { DrivingInput::Release(); }
    static void Mode(bool tilt, bool wheel) {
        DrivingInput::SetTiltSteering(tilt);
        DrivingInput::SetSteeringWheel(wheel);
    }
    void Frame() { Run(1.f / 60); }
};

TEST_F(DrivingInputTest, EachSteeringModeReadsItsOwnSource) {
    // All three sources are set at once to different values, 1, -0.5 and 0.25, so the steer value
    // alone tells which one was read.
    Input::SetVirtualButton("Right", true);
    DrivingInput::SetSteeringWheelValue(-0.5f);
    Input::SetTilt(0.25f);
    const struct {
        bool tilt, wheel;
        float steer;
    } modes[] = {{false, false, 1}, {false, true, -0.5f}, {true, false, 0.25f}};
    for (const auto& m : modes) {
        Mode(m.tilt, m.wheel);
        Frame();
        EXPECT_FLOAT_EQ(DrivingInput::Read().steer, m.steer) << m.tilt << m.wheel;
    }
    // This relies on the last entry of the table being the tilt mode.
    EXPECT_TRUE(Input::tiltSteering()) << "tilt steering is handed to the input";
}

TEST_F(DrivingInputTest, PedalsHandbrakeAndNitroFollowTheButtons) {
    for (const char* b : {"Gas", "Handbrake", "NOS"}) Input::SetVirtualButton(b, true);
    Frame();
    DriveValues v = DrivingInput::Read();
    EXPECT_EQ(v.throttle, 1);
    EXPECT_EQ(v.brake, 0);
    EXPECT_EQ(v.handbrake, 1);
    EXPECT_TRUE(v.nos);
    for (const char* b : {"Gas", "Handbrake", "NOS"}) Input::SetVirtualButton(b, false);
    Input::SetVirtualButton("Brake", true);
    Frame();
    // The values are read again, since v still holds the reading from before the buttons changed.
    v = DrivingInput::Read();
    EXPECT_EQ(v.throttle, 0);
    EXPECT_EQ(v.brake, 1);
    EXPECT_FALSE(v.nos);
}

TEST_F(DrivingInputTest, AHoldWinsUntilReleased) {
    Input::SetVirtualButton("Gas", true);
    // Gas stays pressed during the hold, so a throttle of 0 shows that the hold replaces the
    // buttons rather than adding to them.
    DrivingInput::Hold({0, 0.5f, -1, 0, false});
    Frame();
    EXPECT_EQ(DrivingInput::Read().throttle, 0);
    EXPECT_EQ(DrivingInput::Read().steer, -1);
    DrivingInput::Release();
    // The pressed Gas counts again as soon as the hold is released, without another frame.
    EXPECT_EQ(DrivingInput::Read().throttle, 1);
}

}  // namespace
}  // namespace tv
