/*
 * Injected touches drive a joystick and a virtual button, and the results are read back through
 * Input's named axes and buttons, the way game code would see them. Each touch is queued first and
 * takes effect in the frames run after it.
 */
#include "UiFixture.h"

#include "engine/ui/Joystick.h"
#include "engine/ui/VirtualButton.h"

namespace tv::test {
namespace {

TEST_F(UiTest, StickPushesTheAxesAndLetsGoOnRelease) {
    GameObject* canvas = MakeCanvas();
    GameObject* pad =
        MakeImage("Joystick", canvas, {-400, -200}, {200, 200})->gameObject();  // centre (240, 160)
    auto* stick = pad->AddComponent<Joystick>();
    stick->range = 50;
    stick->knob = MakeImage("Knob", pad, {0, 0}, {60, 60})->GetComponent<RectTransform>();
    // 25 pixels right of the centre over a range of 50 gives 0.5; at 1280×720 one canvas unit is
    // one pixel.
    Input::InjectTouch(1, TouchPhase::Began, {240 + 25, 160});
    Frames();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-4f);
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0, 1e-4f);
    Input::InjectTouch(1, TouchPhase::Moved, {240, 160 - 300});  // far below: held at the rim
    Frames();
    EXPECT_NEAR(Input::GetAxis("Vertical"), -1, 1e-4f);
    EXPECT_EQ(stick->knob->anchoredPosition, (Vector2{0, -50}));
    Input::InjectTouch(1, TouchPhase::Ended, {240, -140});
    Frames();
    // The axis must return to exactly 0, so this compares without a tolerance.
    EXPECT_EQ(Input::GetAxis("Vertical"), 0);
    EXPECT_EQ(stick->knob->anchoredPosition, (Vector2{0, 0}));
}

TEST_F(UiTest, VirtualButtonHoldsItsNamedButtonWhileTouched) {
    GameObject* canvas = MakeCanvas();
    auto* jump =
        MakeImage("JumpButton", canvas, {0, 0}, {100, 100})->gameObject()->AddComponent<VirtualButton>();
    jump->buttonName = "Jump";
    Input::InjectTouch(2, TouchPhase::Began, {640, 360});
    Frames();
    Frames();  // edges show a frame after the widget sets the button
    EXPECT_TRUE(Input::GetButton("Jump"));
    // The finger is still down here, so the release has to come from the widget being switched
    // off.
    jump->gameObject()->SetActive(false);  // letting go with the widget
    Frames();
    EXPECT_FALSE(Input::GetButton("Jump"));
    EXPECT_TRUE(Input::GetButtonUp("Jump"));
}

}  // namespace
}  // namespace tv::test
