/*
 * Toggles the master volume and shows the matching face, which Update also refreshes from the
 * volume every frame.
 */
#include "game/minigame/SoundButton.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/minigame/AudioManager.h"
#include "game/minigame/Managers.h"

void SoundButton::Update() { ShowFace(tv::AudioListener::volume() != 0); }

void SoundButton::TurnUpDownSound() {
    const float volume = tv::AudioListener::volume();
    if (volume != 0 && volume != 1) return;
    Managers::Audio()->PlayUIClick();
    // The face changes with the press itself, using the old volume: 0 before the press means
    // sounding after it.
    ShowFace(volume == 0);
    tv::AudioListener::SetVolume(volume == 0 ? 1.f : 0.f);
}

void SoundButton::ShowFace(bool sounding) {
    if (auto* image = GetComponent<tv::Image>()) image->sprite.texture = sounding ? on : off;
}
