#pragma once
// The phone's music player, a component of the object "Phone". It plays the play list on the
// background music's source (the persistent "AudioSource"), which it takes again in every scene,
// so the song plays on across scene loads. It starts with the phone (its Start is the phone's):
// the stored song and volume are taken, and the song starts by itself once per process, at the
// first phone start; later scene loads neither restart nor stop it. A progress tick every
// 0.75 s keeps the progress slider with the song and moves on to the next song in the last second.
// Fields for automation: `orderMusic`, `songLength` (seconds).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/ProgramWide.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tv {
class AudioClip;
class AudioSource;
class Image;
class Slider;
class Text;
class Texture;
}  // namespace tv

class PhoneMusic : public tv::Component {
public:
    // --- scene settings
    // The play list: the songs' resource paths, each made when it is first played or ahead of that
    // (a song's name is its clip's).
    std::vector<std::string> musics;
    // Told the play-list index of the song after each one that begins, so that it can be made
    // ahead; may be empty.
    std::function<void(int)> makeAhead;
    std::shared_ptr<tv::Texture> isPauseSprite, isPlaySprite;  // the button's faces
    tv::Ref<tv::Image> playPauseButton;
    tv::Ref<tv::Slider> timeMusicSlider, volumeSlider;
    tv::Ref<tv::Text> songNameText;

    // --- state
    tv::Ref<tv::AudioSource> audioSource;
    int orderMusic = 0;
    // The music was started once in this run.
    static inline tv::ProgramWide<bool> playedJustOne{false};

    static constexpr float kProgressPeriod = 0.75f;

    // Bound to the play/stop, next (true) and previous (false) buttons and the two sliders.
    void PlayMusic();
    void ChangeMusic(bool RightLeft);
    void ChangeTimeMusic();
    void ChangeVolume();

    // The phone's start-up: the stored song and volume (or the first start's values), and the
    // song started once per process.
    void StartingValuesMusic();
    // The play-list index of the song the coming phone start plays, for a list of `songs`; -1
    // when it plays none (the song of an earlier scene plays on).
    static int SongToStart(int songs);
    void ChangeSongName();
    void TimeMusic();

    void Start() override;
    void VisitFields(tv::FieldVisitor& v) const override;

private:
    std::shared_ptr<tv::AudioClip> Song() const;
    // The stored song's index, kept within a list of `songs` (0 before the first start stored one).
    static int StoredOrder(int songs);
    void MakeNextAhead() const;
    void ShowFace(bool playing);
    // The song should be sounding: the player started it, or it moved on. A song that stopped
    // by itself (its end passed between two ticks, as in a long scene load) moves on at the next tick.
    static inline tv::ProgramWide<bool> isMusicOn{false};
};
