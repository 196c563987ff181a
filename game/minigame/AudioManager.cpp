/*
 * Plays the mini-game's effects and music on separate sources, so an effect does not interrupt the
 * music unless the game is won or lost. A source that is not set is skipped silently.
 */
#include "game/minigame/AudioManager.h"

#include "engine/audio/AudioSource.h"

namespace {
// A step that would leave 0..1 is dropped, not clamped: 0.75 plus 0.5 stays at 0.75.
void AddVolume(tv::AudioSource* source, float value) {
    if (!source) return;
    const float v = source->volume() + value;
    if (v >= 0 && v <= 1) source->SetVolume(v);
}
}  // namespace

void AudioManager::PlayEffect(const std::shared_ptr<tv::AudioClip>& clip) {
    if (!soundSource) return;
    soundSource->Stop();
    soundSource->SetClip(clip);
    soundSource->Play();
}

void AudioManager::PlayCollectSound() { PlayEffect(collect); }
void AudioManager::PlayUIClick() { PlayEffect(uiClick); }

void AudioManager::PlayLoseSound() {
    // The music has its own source, so it must be stopped for the sound to play alone.
    StopGameMusic();
    PlayEffect(loseSound);
}

void AudioManager::PlayWinSound() {
    StopGameMusic();
    PlayEffect(winSound);
}

void AudioManager::PlayGameMusic() {
    if (!musicSource) return;
    musicSource->SetClip(gameMusic);
    musicSource->loop = true;
    musicSource->Play();
}

void AudioManager::StopGameMusic() {
    if (musicSource) musicSource->Stop();
}

void AudioManager::SetSoundFxVolume(float value) { AddVolume(soundSource.get(), value); }
void AudioManager::SetSoundMusicVolume(float value) { AddVolume(musicSource.get(), value); }
