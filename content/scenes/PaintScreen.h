#pragma once
// The garage's painting screen, hidden until the car view's PAINT opens it, and the texture
// painter with its painting space and canvas camera.
class Admob_Button;
class Menu;
namespace tv {
class GameObject;
}

namespace paint_screen {

// Builds the screen into the garage's canvas (on top of what is there), the gold video with it,
// and hands the screen's controller to the menu and the ads. `pivot` is the car viewing rig,
// `mainCamera` the garage camera.
void Build(tv::GameObject* canvas, Menu* menu, Admob_Button* ads, tv::GameObject* pivot,
           tv::GameObject* mainCamera);

}  // namespace paint_screen
