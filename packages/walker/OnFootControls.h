#pragma once
// The on-screen controls of a character on foot: the stick "Joystick" (its axes are "Horizontal"
// and "Vertical"), the "Jump" button held as a virtual button, and the enter/exit button
// "EnterExitFree", which the game binds.
namespace tv {

class GameObject;
class Transform;

namespace OnFootControls {

inline constexpr const char* kObjectName = "HumanControllers";

// The panel with its widgets, stretched over `canvas`.
GameObject* Build(Transform* canvas);

}  // namespace OnFootControls
}  // namespace tv
