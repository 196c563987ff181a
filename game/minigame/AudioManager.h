#pragma once
// The mini-game's sounds: the music on one source, the effects on another (a new effect cuts
// the one still sounding).
#include "engine/core/Component.h"

#include <memory>

namespace tv {
class AudioClip;
class AudioSource;
}  // namespace tv

class AudioManager : public tv::Component {
public:
    tv::Ref<tv::AudioSource> musicSource, soundSource;
    std::shared_ptr<tv::AudioClip> gameMusic, uiClick, collect, winSound, loseSound;

    void PlayCollectSound();
    void PlayLoseSound();
    void PlayUIClick();
    void PlayWinSound();
    void PlayGameMusic();
    void StopGameMusic();
    // Adds `value` to that source's volume when the result stays within 0..1.
    void SetSoundFxVolume(float value);
    void SetSoundMusicVolume(float value);

private:
    void PlayEffect(const std::shared_ptr<tv::AudioClip>& clip);
};
