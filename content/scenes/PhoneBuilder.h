#pragma once
// The phone every garage and map carries: the phone button "OpenPhone" at the bottom of `canvas`
// and the panel "Phone" that slides up from under the screen, with its screens, status bar,
// quest list and badges. Built after the scene's controls, so that it draws over them.
namespace tv {
class GameObject;
}

namespace phone_builder {

void BuildPhone(tv::GameObject* canvas);

}  // namespace phone_builder
