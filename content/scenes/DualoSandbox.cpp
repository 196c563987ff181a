// A room for the phone's mini-game: its frame in the middle of the screen, as tall as the screen
// and 9 : 16 like a phone held upright, with the game built into it as the phone builds it.
#include "content/scenes/DualoBuilder.h"
#include "content/scenes/MenuWidgets.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace {

using namespace menu_widgets;

void Build(tv::Scene&) {
    tv::GameObject* camera = tv::GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    auto* view = camera->AddComponent<tv::Camera>();
    view->clearFlags = tv::CameraClearFlags::SolidColor;
    view->backgroundColor = {0.04f, 0.04f, 0.06f, 1};
    camera->AddComponent<tv::AudioListener>();
    tv::GameObject* canvas = MakeCanvas();
    tv::GameObject* screen = Widget("PhoneScreen", canvas, kCentre, {0, 0}, {405, 720});
    tv::Transform* games = FullScreen("Games", screen)->transform();
    tv::Transform* ui = FullScreen("DualoUI", screen)->transform();
    BuildDualo({games, tv::GameObject::Create("DualoGame")->transform(), ui});
}

const bool registered = [] {
    tv::Engine::RegisterScene("DualoSandbox", Build);
    return true;
}();

}  // namespace
