// A scene saved with a background-music object of its own, as a scene made alone would carry:
// loaded after another scene, the music of the run plays on and this object destroys itself.
#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/ads/Admob_Ads.h"
#include "game/ambience/MainMusic.h"

namespace {

const bool registered = [] {
    tv::Engine::RegisterScene("MusicSandbox", [](tv::Scene&) {
        tv::GameObject* camera = tv::GameObject::Create("Main Camera");
        camera->tag = "MainCamera";
        camera->AddComponent<tv::AudioListener>();
        tv::GameObject::Create(Admob_Ads::kObjectName)->AddComponent<MainMusic>();
    });
    return true;
}();

}  // namespace
