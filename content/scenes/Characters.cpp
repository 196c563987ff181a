// The opening scene. For now it holds the camera's sky and the world's ground; the character,
// the wardrobe and the menus are added to it as they are built.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {
const bool registered = [] {
    tv::Engine::RegisterScene("Characters", [](tv::Scene&) {
        tv::GameObject::Create("Main Camera")->tag = "MainCamera";
        tv::GameObject::Create("Ground");
    });
    return true;
}();
}  // namespace
