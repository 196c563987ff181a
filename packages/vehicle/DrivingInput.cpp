#include "packages/vehicle/DrivingInput.h"

#include "engine/app/ScriptRunner.h"
#include "engine/input/Input.h"

#include <algorithm>

namespace tv {

namespace {

float Pressed(bool b) { return b ? 1.f : 0.f; }

// `drive THROTTLE STEER [BRAKE [HANDBRAKE]]`: a negative throttle brakes (and reverses once
// stopped), like pulling the stick back.
void AddDriveCommand(ScriptRunner& r) {
    r.AddCommand("drive", {2, 4, [](ScriptRunner&, const ScriptRunner::Args& a) {
                               auto in = [](const std::string& word, float lo) {
                                   const double v = ScriptRunner::Number(word);
                                   if (v < lo || v > 1)
                                       throw ScriptRunner::Malformed("'" + word + "' is out of range");
                                   return static_cast<float>(v);
                               };
                               DriveValues v;
                               const float throttle = in(a[0], -1);
                               v.throttle = std::max(0.f, throttle);
                               v.brake = std::max(-throttle, a.size() > 2 ? in(a[2], 0) : 0.f);
                               v.steer = in(a[1], -1);
                               v.handbrake = a.size() > 3 ? in(a[3], 0) : 0.f;
                               DrivingInput::Hold(v);
                           }});
}

const bool registered = (ScriptRunner::AddExtension(&AddDriveCommand), true);
// Nitro: Left Shift or the pad's X, besides the on-screen "NOS" button.
const bool nosBound = Input::BindButton("NOS", "Left Shift", "x");

}  // namespace

void DrivingInput::SetTiltSteering(bool on) {
    tilt_ = on;
    Input::SetTiltSteering(on);
}

void DrivingInput::SetSteeringWheelValue(float v) { wheelValue_ = std::clamp(v, -1.f, 1.f); }

DriveValues DrivingInput::Read() {
    if (held_.get()) return *held_.get();
    DriveValues v;
    const float vertical = Input::GetAxis("Vertical");
    v.throttle = std::max({std::max(0.f, vertical), Pressed(Input::GetButton("Gas"))});
    v.brake = std::max({std::max(0.f, -vertical), Pressed(Input::GetButton("Brake"))});
    if (tilt_) {
        v.steer = Input::acceleration().x;
    } else if (wheel_) {
        v.steer = wheelValue_;
    } else {
        const float buttons = Pressed(Input::GetButton("Right")) - Pressed(Input::GetButton("Left"));
        v.steer = buttons != 0 ? buttons : Input::GetAxis("Horizontal");
    }
    v.steer = std::clamp(v.steer, -1.f, 1.f);
    // "Jump" is Space and the pad's A button: the same keys hold the handbrake while driving.
    v.handbrake = Pressed(Input::GetButton("Handbrake") || Input::GetButton("Jump"));
    v.nos = Input::GetButton("NOS");
    return v;
}

}  // namespace tv
