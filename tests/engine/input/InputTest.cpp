/*
 * Feeds made-up device events and scripted input to Input and checks what a game would read in the
 * following frames. Events go in through Inject, InjectTouch, InjectKey or the setters; a call to
 * Frame then turns them into touch phases, button edges and axis values. Edges such as GetKeyDown
 * hold for a single frame, so the number of Frame calls between checks matters. Mouse events use
 * window coordinates with y down, while touches and positions read back have y up.
 */
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

namespace tv {
namespace {

class Inputs : public ::testing::Test {
protected:
    // The height of 720 is what the flipped y values in the mouse tests are worked out from.
    Inputs() {
        Log::SetEcho(false);
        Screen::SetSize(1280, 720);
    }
    void Frame() { engine.Frame(1.f / 60.f); }
    // Builds a left button or motion event. SDL_Event is a union, so the coordinates must go into
    // the member that belongs to the type.
    static void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        Input::Inject(e);
    }
    static Touch Only() {
        // This must be an EXPECT: a gtest ASSERT returns without a value and does not compile in a
        // function that returns a Touch.
        EXPECT_EQ(Input::touchCount(), 1);
        return Input::GetTouch(0);
    }
    Engine engine;
};

TEST_F(Inputs, MouseIsFingerZeroThroughEveryPhase) {
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 700);  // window y runs down: screen y 20
    Frame();
    EXPECT_EQ(Only().phase, TouchPhase::Began);
    EXPECT_EQ(Only().fingerId, 0);
    EXPECT_EQ(Only().position, (Vector2{100, 20}));
    Frame();
    EXPECT_EQ(Only().phase, TouchPhase::Stationary);
    EXPECT_NEAR(Only().deltaTime, 1.f / 60.f, 1e-4f);
    // Two moves in one frame merge into one touch update: from (100, 20) to (130, 40) in screen
    // coordinates, a delta of (30, 20).
    Mouse(SDL_MOUSEMOTION, 110, 690);
    Mouse(SDL_MOUSEMOTION, 130, 680);
    Frame();
    EXPECT_EQ(Only().phase, TouchPhase::Moved);
    EXPECT_EQ(Only().deltaPosition, (Vector2{30, 20}));
    EXPECT_NEAR(Only().deltaTime, 2.f / 60.f, 1e-4f);  // since it went down
    Mouse(SDL_MOUSEMOTION, 131, 680);
    Frame();
    EXPECT_NEAR(Only().deltaTime, 1.f / 60.f, 1e-4f);  // since the last move
    Mouse(SDL_MOUSEBUTTONUP, 130, 680);
    Frame();
    EXPECT_EQ(Only().phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(Inputs, MouseMovingWithoutTheButtonIsNoTouch) {
    Mouse(SDL_MOUSEMOTION, 300, 300);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    // The pointer is tracked even without a touch: 720 - 300 = 420.
    EXPECT_EQ(Input::mousePosition(), (Vector2{300, 420}));
}

TEST_F(Inputs, ScriptedTouchesTakeTheDevicesPath) {
    // Scripted touches are given in screen coordinates already, so y 180 comes back as 180 and is
    // not flipped.
    Input::InjectTouch(1, TouchPhase::Began, {640, 180});
    Input::InjectTouch(2, TouchPhase::Began, {100, 100});
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_NEAR(Input::GetTouch(0).position.x, 640, 1e-3f);
    EXPECT_NEAR(Input::GetTouch(0).position.y, 180, 1e-3f);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    Input::InjectTouch(1, TouchPhase::Moved, {650, 200});
    Input::InjectTouch(2, TouchPhase::Stationary, {100, 100});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_NEAR(Input::GetTouch(0).deltaPosition.y, 20, 1e-3f);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    EXPECT_FALSE(Input::InjectTouch(-1, TouchPhase::Began, {0, 0}));
}

TEST_F(Inputs, DownAndUpInOneFrameStillGiveABeganFrame) {
    Input::InjectTouch(0, TouchPhase::Began, {10, 10});
    // The release is held back for a frame, so that code polling once per frame sees both the
    // start and the end of a quick tap.
    Input::InjectTouch(0, TouchPhase::Ended, {10, 10});
    Frame();
    EXPECT_EQ(Only().phase, TouchPhase::Began);
    Frame();
    EXPECT_EQ(Only().phase, TouchPhase::Ended);
}

TEST_F(Inputs, KeysGiveDownHeldAndUpEdges) {
    ASSERT_TRUE(Input::InjectKey("Space", true));
    Frame();
    // The key went in as Space, so this also shows that case is ignored in key names.
    EXPECT_TRUE(Input::GetKeyDown("space"));
    // Jump follows Space without a BindButton call in this test.
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    Frame();
    EXPECT_TRUE(Input::GetKey("Space"));
    EXPECT_FALSE(Input::GetKeyDown("Space"));
    EXPECT_TRUE(Input::GetButton("Jump"));
    Input::InjectKey("Space", false);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp("Space"));
    EXPECT_TRUE(Input::GetButtonUp("Jump"));
    // Unknown names are refused when injected and read as not pressed.
    EXPECT_FALSE(Input::InjectKey("NoSuchKey", true));
    EXPECT_FALSE(Input::GetKey("NoSuchKey"));
}

TEST_F(Inputs, AxesTakeTheStrongestOfStickAndKeys) {
    struct Case {
        const char* key;
        Vector2 stick;
        float horizontal, vertical;
    };
    // An empty key means stick only. With A held and the stick at 0.5 the key wins, since -1 is
    // larger in size; a stick at (3, -3) is clamped to (1, -1).
    const Case cases[] = {
        {"D", {0, 0}, 1, 0},     {"Left", {0, 0}, -1, 0},
        {"W", {0, 0}, 0, 1},     {"", {0.4f, -0.7f}, 0.4f, -0.7f},
        {"A", {0.5f, 0}, -1, 0}, {"", {3, -3}, 1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        if (*c.key) Input::InjectKey(c.key, true);
        Input::SetStick(c.stick.x, c.stick.y);
        Frame();
        EXPECT_NEAR(Input::GetAxis("Horizontal"), c.horizontal, 1e-6f);
        EXPECT_NEAR(Input::GetAxis("Vertical"), c.vertical, 1e-6f);
        // Key and stick are released and a frame is run, so that no case carries over into the
        // next.
        if (*c.key) Input::InjectKey(c.key, false);
        Input::SetStick(0, 0);
        Frame();
    }
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0);
}

TEST_F(Inputs, GamePadStickDirectionsAndButtons) {
    const auto axis = [](SDL_GameControllerAxis a, Sint16 v) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = static_cast<Uint8>(a);
        e.caxis.value = v;
        Input::Inject(e);
    };
    const auto button = [](SDL_GameControllerButton b, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.button = static_cast<Uint8>(b);
        Input::Inject(e);
    };
    axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    axis(SDL_CONTROLLER_AXIS_LEFTY, -16384);  // pads count y downwards
    Frame();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 1, 1e-4f);
    // The raw -16384 is about half of 32767, and its sign is turned round so that up is positive.
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.5f, 1e-3f);
    axis(SDL_CONTROLLER_AXIS_LEFTX, 3000);  // inside the dead zone
    button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    button(SDL_CONTROLLER_BUTTON_A, true);
    Frame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
    // The left stick's y still stands at 0.5 from the earlier event, but the pad's -1 is stronger.
    EXPECT_EQ(Input::GetAxis("Vertical"), -1);
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    Input::SetTiltSteering(true);
    axis(SDL_CONTROLLER_AXIS_LEFTX, -32767);
    Frame();
    // With tilt steering on, the left stick also drives the acceleration.
    EXPECT_NEAR(Input::acceleration().x, -1, 1e-4f);
}

TEST_F(Inputs, BoundButtonsFollowTheirKeyAndPadButton) {
    ASSERT_TRUE(Input::BindButton("Boost", "Left Shift", "x"));
    // A bad key or pad button name is refused, and the checks below show that the earlier binding
    // still works.
    EXPECT_FALSE(Input::BindButton("Boost", "No Such Key", "x"));
    EXPECT_FALSE(Input::BindButton("Boost", "Left Shift", "nosuchbutton"));
    Input::InjectKey("Left Shift", true);
    Frame();
    EXPECT_TRUE(Input::GetButton("Boost"));
    Input::InjectKey("Left Shift", false);
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = SDL_CONTROLLER_BUTTON_X;
    Input::Inject(e);
    Frame();
    EXPECT_TRUE(Input::GetButton("Boost"));
    // The same event is sent again with just its type changed, so the button field still names the
    // X button.
    e.type = SDL_CONTROLLERBUTTONUP;
    Input::Inject(e);
    Frame();
    EXPECT_FALSE(Input::GetButton("Boost"));
}

TEST_F(Inputs, VirtualButtonsHaveEdgesToo) {
    Input::SetVirtualButton("Brake", true);
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Brake"));
    Frame();
    EXPECT_TRUE(Input::GetButton("Brake"));
    EXPECT_FALSE(Input::GetButtonDown("Brake"));
    Input::SetVirtualButton("Brake", false);
    Frame();
    EXPECT_TRUE(Input::GetButtonUp("Brake"));
}

TEST_F(Inputs, TiltFromScriptOrFromKeysWhenTiltSteering) {
    Input::InjectKey("Right", true);
    Frame();
    EXPECT_EQ(Input::acceleration().x, 0);  // arrows steer by tilt only when chosen
    Input::SetTiltSteering(true);
    // No Frame runs between the switch and this read, so the change shows at once.
    EXPECT_EQ(Input::acceleration().x, 1);
    Input::SetTilt(-0.4f);
    // Right is still held and would give 1, so a tilt set by script takes the place of the keys.
    EXPECT_NEAR(Input::acceleration().x, -0.4f, 1e-6f);
    Input::SetTilt(7);
    // The 7 is clamped to 1.
    EXPECT_EQ(Input::acceleration().x, 1);
    EXPECT_EQ(Input::acceleration().z, -1);
}

TEST_F(Inputs, TypedTextLastsOneFrame) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // This letter takes more than one byte in UTF-8, so the text has to come through whole.
    std::strcpy(e.text.text, "ğ");
    Input::Inject(e);
    Frame();
    EXPECT_EQ(Input::inputString(), "ğ");
    Frame();
    EXPECT_EQ(Input::inputString(), "");
}

}  // namespace
}  // namespace tv
