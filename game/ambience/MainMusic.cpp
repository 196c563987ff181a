/*
 * Keeps one music object for the process and hands out its audio source. Music returns the
 * registered instance's object, or else equips the shared object from Admob_Ads; Awake registers
 * the first instance and discards later ones.
 */
#include "game/ambience/MainMusic.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/ads/Admob_Ads.h"

namespace {
// The music's volume before the profile has one (the player's first start).
constexpr float kSceneVolume = 0.2f;
}  // namespace

tv::GameObject* MainMusic::Music() {
    if (const MainMusic* m = _instance->get()) return m->gameObject();
    tv::GameObject* g = Admob_Ads::AudioSource();
    if (!g->GetComponent<MainMusic>()) g->AddComponent<MainMusic>();
    return g;
}

tv::AudioSource* MainMusic::Source() { return Music()->GetComponent<tv::AudioSource>(); }

void MainMusic::Awake() {
    if (const MainMusic* first = _instance->get(); first && first != this) {
        tv::Destroy(gameObject());
        return;
    }
    _instance = tv::Ref<MainMusic>(this);
    tv::DontDestroyOnLoad(gameObject());
    // The volume and playOnAwake are set only on a source made here; one already on the object
    // keeps its own settings.
    if (!GetComponent<tv::AudioSource>()) {
        auto* source = gameObject()->AddComponent<tv::AudioSource>();
        source->playOnAwake = false;
        source->SetVolume(kSceneVolume);
    }
}
