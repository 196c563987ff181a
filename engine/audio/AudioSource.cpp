/*
 * Plays a clip or generator on one voice and each one-shot on a voice of its own. Calls such as
 * Play, Stop and SetTime only change fields here; Push later carries them to the voices, and Pull
 * reads back positions and notices what has ended. transportSet_ tells Push to set the main voice
 * up anew rather than just follow pause and pitch. Long or generated sound goes through Feed,
 * which keeps a short stretch queued ahead.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioGenerator.h"
#include "engine/audio/AudioLevels.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Voice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace tv {

namespace {
constexpr float kMaxPitch = 3.f;
constexpr float kMaxFeed = 0.5f;  // seconds a stream is handed at most in one frame
// Made clips (songs), and mono clips longer than this, are streamed: handed to OpenAL a little
// ahead of what plays instead of all at once.
constexpr float kStreamAbove = 20.f;
}  // namespace

AudioSource::AudioSource() = default;

AudioSource::~AudioSource() {
    if (system_) system_->Detach(*this);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    clip_ = std::move(clip);
    Rewind();
}

// Leaves the voice alone; Push sees transportSet_ and resets it.
void AudioSource::Rewind() {
    playing_ = paused_ = false;
    position_ = 0;
    transportSet_ = true;
}

void AudioSource::SetGenerator(std::shared_ptr<AudioGenerator> generator) {
    if (generator == generator_) return;
    generator_ = std::move(generator);
    Rewind();
}

bool AudioSource::Usable(const char* what) const {
    if (isActiveAndEnabled()) return true;
    Log::Warn("Audio source on '{}' is disabled; {} ignored", name(), what);
    return false;
}

void AudioSource::MarkSounding() {
    transportSet_ = true;
    if (!system_) AudioSystem::Get().Attach(*this);
}

void AudioSource::Play() {
    if ((!clip_ && !generator_) || !Usable("Play")) return;
    // Only a source already sounding goes back to the start. A paused or stopped one keeps
    // position_, which is how a SetTime before Play takes effect.
    if (playing_ && !paused_) position_ = 0;
    playing_ = true;
    paused_ = false;
    MarkSounding();
}

// Sounding one-shots have voices, so they wait for Push to end them; pending ones have none yet
// and are dropped at once.
void AudioSource::Stop() {
    Rewind();
    stopShots_ = true;
    newShots_.clear();
}

void AudioSource::Pause() {
    // Ignored when nothing sounds, or a one-shot played later would begin held.
    if (playing_ || ShotsSounding()) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip || !Usable("PlayOneShot")) return;
    newShots_.push_back({std::move(clip), ClampLevel(volumeScale, 1.f)});
    MarkSounding();
}

// Muting or a pitch of 0 doesn't count as stopped.
bool AudioSource::isPlaying() const { return !paused_ && (playing_ || ShotsSounding()); }

std::string AudioSource::soundName() const {
    if (generator_) return generator_->name();
    if (clip_) return clip_->name();
    if (!newShots_.empty()) return newShots_.back().clip->name();
    return shots_.empty() ? std::string() : shots_.back().clip->name();
}

// After Stop the old shots no longer count, although their voices last until the next Push.
bool AudioSource::ShotsSounding() const { return !newShots_.empty() || (!stopShots_ && !shots_.empty()); }

float AudioSource::time() const {
    return clip_ && !generator_ ? static_cast<float>(position_ / clip_->frequency()) : 0.f;
}

void AudioSource::SetTime(float seconds) {
    // For a 2 second clip at 44100 Hz, 5 is held at 2 and gives sample 88200, the very end.
    if (clip_) SetTimeSamples(static_cast<int>(ClampLevel(seconds, clip_->length()) * clip_->frequency()));
}

int AudioSource::timeSamples() const { return generator_ ? 0 : static_cast<int>(position_); }

void AudioSource::SetTimeSamples(int samples) {
    if (!clip_) return;
    position_ = std::clamp(samples, 0, clip_->samples());
    transportSet_ = true;
}

void AudioSource::SetVolume(float v) { volume_ = ClampLevel(v, 1.f); }
void AudioSource::SetPitch(float p) { pitch_ = ClampLevel(p, kMaxPitch); }

void AudioSource::OnEnable() {
    if (playOnAwake && (clip_ || generator_)) Play();
}

// Stop also rewinds, so a source enabled again with playOnAwake starts from the beginning.
void AudioSource::OnDisable() { Stop(); }

void AudioSource::VisitFields(FieldVisitor& v) const {
    v.Field("clip", clip_ ? clip_->name() : std::string());
    v.Field("isPlaying", isPlaying());
    v.Field("time", time());
    v.Field("volume", volume_);
    v.Field("pitch", pitch_);
    v.Field("loop", loop);
    v.Field("mute", mute);
    v.Field("spatialBlend", spatialBlend);
}

// A stored stereo clip goes over whole at any length: 25 seconds of mono stream, 25 seconds of
// stereo don't.
bool AudioSource::Streams() const {
    return generator_ ||
           (clip_ && (clip_->made() || (clip_->channels() == 1 && clip_->length() > kStreamAbove)));
}

void AudioSource::Push(AudioSystem& sys, const ListenerPose& ears, float dt, float lead) {
    if (!voice_) voice_ = std::make_unique<Voice>();
    Voice& v = *voice_;
    // A pitch of 0 holds the sound where it is.
    const bool sounding = playing_ && !paused_ && pitch_ > 0;
    if (transportSet_) {
        const bool stream = Streams();
        // Buffer 0 is OpenAL's name for none: a stream starts empty and Feed queues its pieces.
        v.SetBuffer(stream ? 0 : sys.BufferOf(clip_));
        // Pull adds what the stream has played to streamStart_, so both must begin at the same
        // frame.
        fed_ = streamStart_ = static_cast<int>(position_);
        if (playing_) {
            v.Play();
            // A seek to the very end plays its last sample, so the clip ends in the next mix.
            if (!stream) v.Seek(std::min(position_, static_cast<double>(clip_->samples() - 1)));
            // Started and then paused, because a stopped voice would look like an ended clip to
            // Pull.
            if (!sounding) v.Pause();
        }
        transportSet_ = false;
    } else if (playing_) {
        // A stopped voice is left alone here: Feed restarts a stream, and Pull ends a clip.
        const Voice::State s = v.state();
        if (sounding && s == Voice::State::Paused) v.Play();
        if (!sounding && s == Voice::State::Playing) v.Pause();
    }

    Placement place;
    place.blend = std::clamp(spatialBlend, 0.f, 1.f);
    place.minDistance = minDistance;
    place.maxDistance = maxDistance;
    place.position = transform()->position();
    // The first push has no earlier position, so it gives no speed; otherwise a source would seem
    // to have raced in from the origin. A dt of 0 gives none either.
    place.velocity = placed_ && dt > 0 ? (place.position - lastPosition_) / dt : Vector3{0, 0, 0};
    lastPosition_ = place.position;
    placed_ = true;
    const float level = mute ? 0.f : volume_;
    const unsigned send = place.blend > 0 ? sys.RoomSend() : 0;
    // OpenAL wants a pitch above 0, so 0 is sent as a tiny value while the pause does the holding.
    // A stream isn't looped by the voice, since ReadClip wraps it.
    v.Set(level, std::max(pitch_, 1e-3f), loop && !Streams(), place, ears, send);
    if (playing_ && Streams()) Feed(lead);

    // Done before the new shots start, so a PlayOneShot that follows Stop in the same frame is
    // still heard.
    if (stopShots_) {
        shots_.clear();
        stopShots_ = false;
    }
    for (PendingShot& p : newShots_) {
        auto shot = std::make_unique<Voice>();
        // A shot that gets no valid voice is dropped, not tried again next frame.
        if (!shot->valid()) continue;
        shot->SetBuffer(sys.BufferOf(p.clip));
        shot->Play();
        shots_.push_back({std::move(shot), std::move(p.clip), p.scale});
    }
    newShots_.clear();
    for (Shot& s : shots_) {
        s.voice->Set(level * s.scale, std::max(pitch_, 1e-3f), false, place, ears, send);
        const Voice::State st = s.voice->state();
        if (!paused_ && pitch_ > 0 && st == Voice::State::Paused) s.voice->Play();
        // Also catches shots started just above while the source is held.
        if ((paused_ || pitch_ <= 0) && st == Voice::State::Playing) s.voice->Pause();
    }
}

void AudioSource::Feed(float lead) {
    // Held: what is queued waits (OpenAL counts a stopped stream's pieces as played).
    if (paused_ || pitch_ <= 0) return;
    Voice& v = *voice_;
    // Taken back first: a stream that stopped has played all it had.
    const int rate = generator_ ? generator_->rate() : clip_->frequency();
    // A higher pitch uses up samples faster. With a lead of 0.25 s, pitch 2 and 48000 Hz, 24000
    // are wanted; if 10000 are queued, 14000 more are made.
    const int want = static_cast<int>(std::ceil(lead * pitch_ * static_cast<float>(rate)));
    const int ahead = v.StreamAhead();
    if (ahead < want) {
        const int n = std::min(want - ahead, static_cast<int>(kMaxFeed * static_cast<float>(rate)));
        // One scratch buffer serves the system's sources, so its contents don't outlast this call.
        std::vector<float>& scratch = system_->scratch_;
        scratch.resize(static_cast<size_t>(n));
        if (generator_) {
            generator_->Generate(scratch);
        } else {
            // At the end of a clip that doesn't loop, fewer samples come back, or none, and then
            // nothing is queued.
            scratch.resize(static_cast<size_t>(ReadClip(scratch)));
        }
        if (!scratch.empty()) v.Queue(scratch, rate);
    }
    // A stream that ran dry (a long frame), or has just begun, starts with what is queued now.
    if (v.state() == Voice::State::Stopped) v.Play();
}

// Looping example: with 1000 samples, fed_ at 900 and room for 300, it copies 100, wraps and
// copies 200, leaving fed_ at 200. Streamed clips are mono, so samples and frames are the same
// here.
int AudioSource::ReadClip(std::span<float> out) {
    const int n = clip_->samples();
    size_t done = 0;
    while (done < out.size()) {
        if (fed_ >= n) {
            if (!loop) break;
            fed_ = 0;
        }
        const size_t take = std::min(out.size() - done, static_cast<size_t>(n - fed_));
        clip_->GetData(out.subspan(done, take), fed_);
        fed_ += static_cast<int>(take);
        done += take;
    }
    return static_cast<int>(done);
}

void AudioSource::Pull() {
    std::erase_if(shots_, [](const Shot& s) { return s.voice->state() == Voice::State::Stopped; });
    // A generator has no end or position to read back.
    if (voice_ && clip_ && !generator_ && playing_) {
        const bool streamed = Streams();
        // A stream stops when it runs dry; it has ended only once all of the clip was handed over.
        const bool ended = voice_->state() == Voice::State::Stopped &&
                           (!streamed || (!loop && fed_ >= clip_->samples() && voice_->StreamAhead() == 0));
        if (ended) {
            playing_ = false;
            position_ = 0;
        } else if (streamed) {
            // A stream begun at 900 that has played 300 of a 1000-sample loop stands at 200.
            position_ = std::fmod(streamStart_ + voice_->streamed(), static_cast<double>(clip_->samples()));
        } else {
            position_ = voice_->offset();
        }
    }
    // With nothing left to hold, the pause is dropped, or it would silence the next one-shot.
    if (!playing_ && shots_.empty()) paused_ = false;
}

// The clip and settings stay; Push makes a new voice when there is none.
void AudioSource::Release() {
    shots_.clear();
    voice_.reset();
}

}  // namespace tv
