/*
 * Drives the music source from a play list, with `orderMusic` as the current index. Start takes
 * the source and the stored values, then repeats TimeMusic, which updates the progress slider and
 * calls ChangeMusic when a song ends. Buttons and the timer thus share ChangeMusic, which also
 * stores the new index. `isMusicOn` tells a song that ran out from one the player stopped.
 */
#include "game/phone/PhoneMusic.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ambience/MainMusic.h"
#include "game/profile/Profile.h"
#include "game/profile/ProfileKeys.h"

void PhoneMusic::Start() {
    audioSource = MainMusic::Source();
    StartingValuesMusic();
    ChangeSongName();
    InvokeRepeating([this] { TimeMusic(); }, 0, kProgressPeriod);
}

void PhoneMusic::StartingValuesMusic() {
    // Set before anything calls Song, which indexes the play list without checking the range
    // itself.
    orderMusic = StoredOrder(static_cast<int>(musics.size()));
    if (Profile::GetBool(ProfileKeys::musicVolumeBool)) {
        const float volume = Profile::GetFloat(ProfileKeys::musicVolume);
        if (audioSource) audioSource->SetVolume(volume);
        if (volumeSlider) volumeSlider->SetValueWithoutNotify(volume);
    } else {
        Profile::Transaction tx;
        Profile::SetBool(ProfileKeys::musicVolumeBool, true);
        Profile::SetFloat(ProfileKeys::musicVolume, 0.2f);
    }
    // PlayMusic is a toggle, so calling it again in a later scene would stop a song that is still
    // playing.
    if (!playedJustOne) {
        ChangeSongName();
        PlayMusic();
        playedJustOne = true;
    }
    // The source may be playing on from an earlier scene, so the button's face is taken from it.
    if (audioSource) ShowFace(audioSource->isPlaying());
}

int PhoneMusic::StoredOrder(int songs) {
    if (!Profile::GetBool(ProfileKeys::musicVolumeBool)) return 0;
    const int stored = Profile::GetInt(ProfileKeys::orderMusic);
    // A song index the play list no longer has starts again at the first song.
    return stored >= 0 && stored < songs ? stored : 0;
}

int PhoneMusic::SongToStart(int songs) { return playedJustOne || songs <= 0 ? -1 : StoredOrder(songs); }

void PhoneMusic::MakeNextAhead() const {
    // The index wraps: in a list of five, starting song 4 announces song 0.
    if (makeAhead && !musics.empty()) makeAhead((orderMusic + 1) % static_cast<int>(musics.size()));
}

std::shared_ptr<tv::AudioClip> PhoneMusic::Song() const {
    return musics.empty() ? nullptr
                          : tv::Resources::Load<tv::AudioClip>(musics[static_cast<size_t>(orderMusic)]);
}

void PhoneMusic::ShowFace(bool playing) {
    if (playPauseButton) playPauseButton->sprite.texture = playing ? isPauseSprite : isPlaySprite;
}

void PhoneMusic::PlayMusic() {
    if (!audioSource || !Song()) return;
    audioSource->SetClip(Song());
    if (audioSource->isPlaying())
        audioSource->Stop();
    else
        audioSource->Play();
    // Taken from the source after the toggle, so a stop by the player clears the flag and
    // TimeMusic does not move on to the next song.
    isMusicOn = audioSource->isPlaying();
    ShowFace(isMusicOn);
    if (isMusicOn) MakeNextAhead();
}

void PhoneMusic::ChangeMusic(bool RightLeft) {
    if (!audioSource || musics.empty()) return;
    audioSource->SetTime(0);
    if (timeMusicSlider) timeMusicSlider->SetValueWithoutNotify(0);
    const int count = static_cast<int>(musics.size());
    // Adding count - 1 steps back without a negative remainder: with five songs, going back from 0
    // gives (0 + 4) % 5 = 4.
    orderMusic = (orderMusic + (RightLeft ? 1 : count - 1)) % count;
    if (!RightLeft) tv::Log::Info("Previous song: {}", orderMusic);
    audioSource->SetClip(Song());
    Profile::SetInt(ProfileKeys::orderMusic, orderMusic);
    ChangeSongName();
    if (timeMusicSlider) timeMusicSlider->maxValue = Song()->length();
    audioSource->Play();
    isMusicOn = audioSource->isPlaying();
    ShowFace(isMusicOn);
    MakeNextAhead();
}

void PhoneMusic::ChangeSongName() {
    if (songNameText && Song()) songNameText->text = Song()->name();
}

void PhoneMusic::TimeMusic() {
    if (!audioSource || !Song() || !timeMusicSlider) return;
    const float length = Song()->length();
    timeMusicSlider->maxValue = length;
    // Set without notifying, so that a tick is not taken for the player dragging the slider, which
    // would seek through ChangeTimeMusic.
    timeMusicSlider->SetValueWithoutNotify(audioSource->time());
    const bool endedUnheard = isMusicOn && !audioSource->isPlaying();
    // A 180 s song moves on once its position is past 179 s; ticks 0.75 s apart normally land
    // inside that last second.
    if (timeMusicSlider->value() > length - 1 || endedUnheard) {
        timeMusicSlider->SetValueWithoutNotify(0);
        ChangeMusic(true);
    }
}

void PhoneMusic::ChangeTimeMusic() {
    if (audioSource && timeMusicSlider) audioSource->SetTime(timeMusicSlider->value());
}

void PhoneMusic::ChangeVolume() {
    if (!audioSource || !volumeSlider) return;
    audioSource->SetVolume(volumeSlider->value());
    Profile::SetFloat(ProfileKeys::musicVolume, volumeSlider->value());
}

void PhoneMusic::VisitFields(tv::FieldVisitor& v) const {
    v.Field("orderMusic", orderMusic);
    v.Field("songLength", Song() ? Song()->length() : 0.f);
}
