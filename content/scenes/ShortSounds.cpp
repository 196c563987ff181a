// Every button of the game clicks, and every panel that slides or animates in or out whooshes:
// each sound plays on a child of the persistent music object "AudioSource" ("ButtonClick",
// "PanelWhoosh"), so it is there in every scene and survives scene loads with it.
#include "content/sounds/Sounds.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/PanelMotion.h"
#include "engine/ui/RectTransform.h"
#include "game/ambience/MainMusic.h"
#include "game/ambience/ShortSoundPlay.h"

namespace {

// The short sound on the music object's child `name`, made on first use.
ShortSoundPlay* Player(const char* name, const char* clip) {
    tv::Transform* music = MainMusic::Music()->transform();
    if (tv::Transform* t = music->Find(name)) return t->gameObject()->GetComponent<ShortSoundPlay>();
    tv::GameObject* g = tv::GameObject::Create(name, music);
    auto* source = g->AddComponent<tv::AudioSource>();
    source->playOnAwake = false;
    source->SetClip(tv::Resources::Load<tv::AudioClip>(clip));
    return g->AddComponent<ShortSoundPlay>();
}

void Play(const char* name, const char* clip) {
    if (ShortSoundPlay* s = Player(name, clip)) s->Play();
}

const bool registered = [] {
    tv::Button::anyClick = [](tv::Button&) { Play("ButtonClick", tv::Sounds::kClick); };
    tv::PanelMotion::anyStart = [](tv::GameObject&) { Play("PanelWhoosh", tv::Sounds::kWhoosh); };
    // An animator on a widget moves a panel of the UI; one on a figure or a bird does not.
    tv::Animator::anyStateChange = [](tv::Animator& a) {
        if (a.GetComponent<tv::RectTransform>()) tv::PanelMotion::Started(*a.gameObject());
    };
    return true;
}();

}  // namespace
