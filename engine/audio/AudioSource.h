#pragma once
// Plays a clip (and one-shots) through the app's audio system. Changes made during a frame reach
// the mixer at the end of that frame; what the mixer did comes back at the same point, so the
// values read here are steady within a frame.
#include "engine/audio/Mixer.h"
#include "engine/core/Component.h"

#include <memory>
#include <vector>

namespace tv {

class AudioClip;
class AudioSystem;

class AudioSource : public Component {
public:
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // A different clip stops the source and rewinds it; the clip it already has changes nothing.
    void SetClip(std::shared_ptr<AudioClip> clip);

    // Playing: starts over. Paused: goes on. Stopped: starts at `time` (0 after Stop or the end).
    // A source without a clip, or disabled, stays silent.
    void Play();
    // Stops the clip and every one-shot, and rewinds.
    void Stop();
    void Pause();
    void UnPause();
    // Plays `clip` once on a voice of its own, at this source's volume × `volumeScale` and pitch.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.f);
    // The clip or a one-shot is sounding (a paused source is not playing).
    bool isPlaying() const;

    // Position in the clip, in seconds and in samples; setting it seeks (kept within the clip).
    float time() const;
    void SetTime(float seconds);
    int timeSamples() const;
    void SetTimeSamples(int samples);

    float volume() const { return volume_; }
    void SetVolume(float v);  // 0..1
    float pitch() const { return pitch_; }
    void SetPitch(float p);  // 0..3, the playback rate; 2 plays twice as fast

    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;  // plays its clip whenever it becomes enabled

    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(FieldVisitor& v) const override;

private:
    friend class AudioSystem;
    struct Shot {
        Mixer::VoiceId voice;
        float scale;
    };
    struct PendingShot {
        std::shared_ptr<AudioClip> clip;
        float scale;
    };
    bool Usable(const char* what) const;
    bool ShotsSounding() const;
    void MarkTransport();
    // As MarkTransport, and joins the audio system (made on first use) to be heard.
    void MarkSounding();
    // With the system's lock held: hands this frame's changes to the mixer and reads back where
    // the voices are.
    void Sync(Mixer& mixer);
    void Release(Mixer& mixer);

    AudioSystem* system_ = nullptr;
    Mixer::VoiceId voice_ = 0;
    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.f, pitch_ = 1.f;
    bool playing_ = false, paused_ = false;
    double position_ = 0;        // clip frames
    bool transportSet_ = false;  // clip, playing or position changed here since the last sync
    bool stopShots_ = false;
    std::vector<Shot> shots_;
    std::vector<PendingShot> newShots_;
};

}  // namespace tv
