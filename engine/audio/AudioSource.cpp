#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLevels.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace tv {

namespace {
constexpr float kMaxPitch = 3.f;
}

AudioSource::~AudioSource() {
    if (system_) system_->Detach(*this);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    clip_ = std::move(clip);
    playing_ = paused_ = false;
    position_ = 0;
    MarkTransport();
}

bool AudioSource::Usable(const char* what) const {
    if (isActiveAndEnabled()) return true;
    Log::Warn("Audio source on '{}' is disabled; {} ignored", name(), what);
    return false;
}

void AudioSource::MarkTransport() { transportSet_ = true; }

void AudioSource::MarkSounding() {
    MarkTransport();
    if (!system_) AudioSystem::Get().Attach(*this);
}

void AudioSource::Play() {
    if (!clip_ || !Usable("Play")) return;
    if (playing_ && !paused_) position_ = 0;
    playing_ = true;
    paused_ = false;
    MarkSounding();
}

void AudioSource::Stop() {
    playing_ = paused_ = false;
    position_ = 0;
    stopShots_ = true;
    newShots_.clear();
    MarkTransport();
}

void AudioSource::Pause() {
    if (playing_ || ShotsSounding()) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip || !Usable("PlayOneShot")) return;
    newShots_.push_back({std::move(clip), ClampLevel(volumeScale, 1.f)});
    MarkSounding();
}

bool AudioSource::isPlaying() const { return !paused_ && (playing_ || ShotsSounding()); }

bool AudioSource::ShotsSounding() const { return !newShots_.empty() || (!stopShots_ && !shots_.empty()); }

float AudioSource::time() const { return clip_ ? static_cast<float>(position_ / clip_->frequency()) : 0.f; }

void AudioSource::SetTime(float seconds) {
    if (clip_) SetTimeSamples(static_cast<int>(ClampLevel(seconds, clip_->length()) * clip_->frequency()));
}

int AudioSource::timeSamples() const { return static_cast<int>(position_); }

void AudioSource::SetTimeSamples(int samples) {
    if (!clip_) return;
    position_ = std::clamp(samples, 0, clip_->samples());
    MarkTransport();
}

void AudioSource::SetVolume(float v) { volume_ = ClampLevel(v, 1.f); }
void AudioSource::SetPitch(float p) { pitch_ = ClampLevel(p, kMaxPitch); }

void AudioSource::OnEnable() {
    if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::VisitFields(FieldVisitor& v) const {
    v.Field("clip", clip_ ? clip_->name() : std::string());
    v.Field("isPlaying", isPlaying());
    v.Field("time", time());
    v.Field("volume", volume_);
    v.Field("pitch", pitch_);
    v.Field("loop", loop);
    v.Field("mute", mute);
}

void AudioSource::Sync(Mixer& mixer) {
    Voice& v = mixer.voice(voice_);
    if (transportSet_) {
        v.clip = clip_;
        v.position = position_;
        v.playing = playing_;
        transportSet_ = false;
    } else {
        position_ = v.position;
        playing_ = playing_ && v.playing;
    }
    const float level = mute ? 0.f : volume_;
    v.volume = level;
    v.pitch = pitch_;
    v.loop = loop;
    v.paused = paused_;

    if (stopShots_) {
        for (const Shot& s : shots_) mixer.Remove(s.voice);
        shots_.clear();
        stopShots_ = false;
    }
    for (PendingShot& p : newShots_) {
        const Mixer::VoiceId id = mixer.Add();
        Voice& shot = mixer.voice(id);
        shot.clip = std::move(p.clip);
        shot.playing = true;
        shots_.push_back({id, p.scale});
    }
    newShots_.clear();
    std::erase_if(shots_, [&](const Shot& s) {
        Voice& shot = mixer.voice(s.voice);
        if (!shot.playing) {
            mixer.Remove(s.voice);
            return true;
        }
        shot.volume = level * s.scale;
        shot.pitch = pitch_;
        shot.paused = paused_;
        return false;
    });
    if (!playing_ && shots_.empty()) paused_ = false;
}

void AudioSource::Release(Mixer& mixer) {
    mixer.Remove(voice_);
    for (const Shot& s : shots_) mixer.Remove(s.voice);
    shots_.clear();
}

}  // namespace tv
