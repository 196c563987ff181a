#pragma once
// The game's input, read anywhere through static calls; the InputSystem updates it at the start
// of every frame. Touches are the one pointer model: the mouse's left button is finger 0, a touch
// screen's fingers are 1, 2, ... Keys are named as SDL names them ("Space", "A", "Left", "Return";
// any letter case). Axes and virtual buttons merge the keyboard, a game pad and the on-screen
// widgets; scripts feed the same paths.
#include "engine/input/Touch.h"

#include <string>
#include <string_view>
#include <vector>

union SDL_Event;

namespace tv {

class Input {
public:
    // --- touches
    static int touchCount();
    static Touch GetTouch(int index);  // a default Touch for an index out of range
    static const std::vector<Touch>& touches();
    static Vector2 mousePosition();

    // --- keyboard
    static bool GetKey(std::string_view name);      // held
    static bool GetKeyDown(std::string_view name);  // went down this frame
    static bool GetKeyUp(std::string_view name);    // went up this frame
    // UTF-8 text typed this frame (while text input is on).
    static const std::string& inputString();

    // --- axes and virtual buttons
    // "Horizontal" / "Vertical": of the on-screen stick, WASD and arrows, and the game pad's left
    // stick and direction buttons, the one furthest from rest, clamped to -1..1. Other names read 0.
    static float GetAxis(std::string_view name);
    // "Jump" (Space, pad A), "Submit" (Return, pad A), "Cancel" (Escape, pad B) and the names
    // bound below; any name is also fed by the on-screen buttons.
    static bool GetButton(std::string_view name);
    // Feeds the named button from a key and a pad button as well (SDL names: "Left Shift", "x");
    // for the program's run. False, nothing bound, when either name is unknown.
    static bool BindButton(const std::string& name, const std::string& key, const std::string& padButton);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    // What the on-screen stick and buttons (or a script) hold.
    static void SetStick(float horizontal, float vertical);
    static Vector2 stick();
    static void SetVirtualButton(const std::string& name, bool held);

    // --- tilt: x is the left/right tilt (-1..1); y and z read a device lying flat (0, -1).
    // With tilt steering on, the arrow keys and the pad's left stick tilt it; a script's value
    // wins while set.
    static Vector3 acceleration();
    static void SetTiltSteering(bool on);
    static bool tiltSteering();
    static void SetTilt(float x);

    // A synthetic event, handled at the start of the next frame exactly like the window's.
    static void Inject(const SDL_Event& e);
    // A touch as the device would report it: finger 0 as the mouse's left button, others as
    // touch-screen fingers. Stationary needs no event (a touch rests until moved). False for a
    // negative finger or a phase a device can't report.
    static bool InjectTouch(int fingerId, TouchPhase phase, Vector2 screen);
    // A key by SDL name; false for a name SDL doesn't know.
    static bool InjectKey(std::string_view name, bool down);

    // Whether typed text is delivered (the desktop's input method, a phone's keyboard).
    static void SetTextInput(bool on);
};

}  // namespace tv
