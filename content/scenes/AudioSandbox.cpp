// A room to hear the sound system: the first song of the play list, and a click every second.
#include "content/sounds/Sounds.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"

namespace {

// Plays a click each second through the AudioSource on its own object, so that object needs one
// before Start runs.
class Metronome : public tv::Component {
public:
    void Start() override {
        auto* source = GetComponent<tv::AudioSource>();
        auto click = tv::Resources::Load<tv::AudioClip>(tv::Sounds::kClick);
        // The clip is loaded once and captured by copy, so a tick needs no new load. The source is
        // captured as a pointer and must outlive the repeats.
        InvokeRepeating([source, click] { source->PlayOneShot(click); }, 1.f, 1.f);
    }
};

// Only the registration happens at start-up; the objects are made when the lambda runs.
const bool registered = [] {
    tv::Engine::RegisterScene("AudioSandbox", [](tv::Scene&) {
        tv::GameObject* camera = tv::GameObject::Create("Main Camera");
        camera->tag = "MainCamera";
        camera->AddComponent<tv::AudioListener>();

        auto* music = tv::GameObject::Create("AudioSource")->AddComponent<tv::AudioSource>();
        music->SetClip(tv::Resources::Load<tv::AudioClip>(tv::Sounds::SongPath(tv::Sounds::kSongs[0])));
        music->loop = true;
        music->SetVolume(0.6f);

        tv::GameObject* metronome = tv::GameObject::Create("Metronome");
        // This source has no clip of its own and serves only the one-shot clicks.
        metronome->AddComponent<tv::AudioSource>()->playOnAwake = false;
        metronome->AddComponent<Metronome>();
    });
    return true;
}();

}  // namespace
