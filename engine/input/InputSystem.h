#pragma once
// Turns window and synthetic events into the frame's input state (see Input.h); everything runs
// on the main thread (the window hands its events over as it polls them). Events queue up
// between frames and are applied at the start of a frame; an event that would press or release
// the same key or finger a second time in one frame waits for the next frame (with everything
// after it), so a press and a release never fall into one frame.
#include "engine/core/Engine.h"
#include "engine/input/Touch.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

union SDL_Event;

namespace tv {

class InputSystem : public EngineSystem {
public:
    InputSystem();
    ~InputSystem() override;

    // The current engine's input system, made on first use; null outside an engine.
    static InputSystem* Get();

    void Push(const SDL_Event& e);
    void BeginFrame() override;

private:
    friend class Input;
    struct Queue;
    struct Pads;
    struct Held {
        bool now = false, before = false;
    };
    // False when the event must wait for the next frame.
    bool Apply(const SDL_Event& e);
    bool Press(int finger, Vector2 at);
    bool Move(int finger, Vector2 at);
    bool Release(int finger, Vector2 at, bool canceled);
    bool KeyChange(int keycode, bool down);
    Touch* Find(int finger);
    // The held state of a named button; one asked about for the first time has its edges
    // counted from the next frame on.
    const Held& Track(std::string_view name);
    // -1, 0 or 1 on each axis from WASD, the arrow keys and the pad's direction buttons.
    Vector2 digitalAxes() const;

    std::unique_ptr<Queue> queue_;
    std::unique_ptr<Pads> pads_;
    std::vector<Touch> touches_;
    std::vector<double> touchChanged_;  // unscaled time of each touch's last change
    std::set<int> changedThisFrame_;    // fingers and keys (as ~keycode) pressed or released
    std::set<int> keys_, keysDown_, keysUp_;
    std::string text_;
    Vector2 mouse_{-1, -1};
    bool mouseHeld_ = false;
    Vector2 stick_{0, 0};
    Vector2 padStick_{0, 0};
    std::set<int> padButtons_;
    std::map<std::string, bool, std::less<>> virtualButtons_;
    std::map<std::string, Held, std::less<>> buttons_;  // every named button asked about so far
    float tilt_ = 0;
    bool tiltSet_ = false;
    bool tiltSteering_ = false;
};

}  // namespace tv
