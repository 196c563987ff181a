// Every button of the game clicks: the click plays on "ButtonClick", a child of the persistent
// music object "AudioSource", so it is there in every scene and survives scene loads with it.
#include "content/sounds/Sounds.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/ambience/MainMusic.h"
#include "game/ambience/ShortSoundPlay.h"

namespace {

constexpr const char* kClickObject = "ButtonClick";

ShortSoundPlay* Clicker() {
    tv::Transform* music = MainMusic::Music()->transform();
    if (tv::Transform* t = music->Find(kClickObject)) return t->gameObject()->GetComponent<ShortSoundPlay>();
    tv::GameObject* g = tv::GameObject::Create(kClickObject, music);
    auto* source = g->AddComponent<tv::AudioSource>();
    source->playOnAwake = false;
    source->SetClip(tv::Resources::Load<tv::AudioClip>(tv::Sounds::kClick));
    return g->AddComponent<ShortSoundPlay>();
}

const bool registered = [] {
    tv::Button::anyClick = [](tv::Button&) {
        if (ShortSoundPlay* s = Clicker()) s->Play();
    };
    return true;
}();

}  // namespace
