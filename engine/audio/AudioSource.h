#pragma once
// Plays a clip (and one-shots), or the sound of a generator, on OpenAL sources of the app's audio
// system. Changes made during a frame reach OpenAL at the end of that frame; what it played comes
// back at the same point, so the values read here are steady within a frame.
#include "engine/audio/Voice.h"
#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace tv {

class AudioClip;
class AudioGenerator;
class AudioSystem;

class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // A different clip stops the source and rewinds it; the clip it already has changes nothing.
    void SetClip(std::shared_ptr<AudioClip> clip);
    // Plays made sound instead of the clip while set (null goes back to the clip); stops the source.
    void SetGenerator(std::shared_ptr<AudioGenerator> generator);
    const std::shared_ptr<AudioGenerator>& generator() const { return generator_; }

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
    // What it plays, by name: the generator's, else the clip's, else the latest one-shot's.
    std::string soundName() const;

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
    // 0: heard flat wherever it is (interface, music, the phone); 1: heard from where its object
    // is, quieter with distance (inverse distance from minDistance, held from maxDistance on),
    // panned by direction and pitched by motion. In between the two mix.
    float spatialBlend = 0;
    float minDistance = 1;    // metres
    float maxDistance = 500;  // metres

    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(FieldVisitor& v) const override;

private:
    friend class AudioSystem;
    struct Shot {
        std::unique_ptr<Voice> voice;
        std::shared_ptr<AudioClip> clip;  // kept while its buffer plays
        float scale;
    };
    struct PendingShot {
        std::shared_ptr<AudioClip> clip;
        float scale;
    };
    // Stopped at the start; OpenAL hears of it at the next push.
    void Rewind();
    bool Usable(const char* what) const;
    bool ShotsSounding() const;
    // Joins the audio system (made on first use) to be heard.
    void MarkSounding();
    // End of the frame, before the mix: hands this frame's changes to OpenAL. `lead` is the
    // seconds of sound a stream must have queued.
    void Push(AudioSystem& sys, const ListenerPose& ears, float dt, float lead);
    void Feed(float lead);
    // Sound is handed to OpenAL in pieces: a generator, or a long mono clip.
    bool Streams() const;
    // Copies the clip on from `fed_` (wrapping when looping); the samples written.
    int ReadClip(std::span<float> out);
    // After the mix: reads back where the voices are.
    void Pull();
    void Release();

    AudioSystem* system_ = nullptr;
    std::unique_ptr<Voice> voice_;
    std::shared_ptr<AudioClip> clip_;
    std::shared_ptr<AudioGenerator> generator_;
    float volume_ = 1.f, pitch_ = 1.f;
    bool playing_ = false, paused_ = false;
    double position_ = 0;        // clip frames
    int fed_ = 0;                // a streamed clip: the next frame to hand over
    int streamStart_ = 0;        // and where the stream began
    bool transportSet_ = false;  // clip, playing or position changed here since the last push
    bool stopShots_ = false;
    Vector3 lastPosition_{0, 0, 0};
    bool placed_ = false;
    std::vector<Shot> shots_;
    std::vector<PendingShot> newShots_;
};

}  // namespace tv
