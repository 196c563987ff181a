/*
 * Wraps one OpenAL source, which plays either a whole clip buffer or a queue of short stream
 * pieces. Set hands over level and placement. For streams, Queue takes a piece from free_ and
 * Reclaim returns it once played, while streamedBase_ keeps the running count. queued_ and
 * queuedFrames_ are parallel, oldest first, and must change together.
 */
#include "engine/audio/Voice.h"

#include <AL/al.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include <algorithm>
#include <numeric>

namespace tv {

namespace {
// The most buffers one stream may own; Queue makes them as needed and then reuses them.
constexpr int kStreamPieces = 32;

// OpenAL's axes are right-handed: the engine's forward (+z) is OpenAL's -z.
void SetVector(ALuint id, ALenum what, const Vector3& v) { alSource3f(id, what, v.x, v.y, -v.z); }
}  // namespace

// With minDistance 2 and maxDistance 50, distance 10 gives 0.2 and distance 100 is held at 2 / 50
// = 0.04. The floor of 1e-3 prevents a division by zero.
float DistanceGain(float distance, float minDistance, float maxDistance) {
    const float lo = std::max(minDistance, 1e-3f);
    const float d = std::clamp(distance, lo, std::max(lo, maxDistance));
    return lo / d;
}

Voice::Voice() {
    alGetError();
    alGenSources(1, &id_);
    // Running out of sources leaves id_ at 0, which valid() reports.
    if (alGetError() != AL_NO_ERROR) id_ = 0;
}

Voice::~Voice() {
    if (!id_) return;
    alSourceStop(id_);
    // Detaches the buffers first, since OpenAL does not delete one in use. A clip's buffer is not
    // deleted here: the audio system owns it.
    alSourcei(id_, AL_BUFFER, 0);
    alDeleteSources(1, &id_);
    std::vector<unsigned> pieces = free_;
    pieces.insert(pieces.end(), queued_.begin(), queued_.end());
    if (!pieces.empty()) alDeleteBuffers(static_cast<ALsizei>(pieces.size()), pieces.data());
}

void Voice::SetBuffer(unsigned buffer) {
    // OpenAL accepts a new buffer only on a source that is not playing or paused. Setting it also
    // empties the queue, so all pieces become free at once.
    alSourceStop(id_);
    alSourcei(id_, AL_BUFFER, static_cast<ALint>(buffer));
    free_.insert(free_.end(), queued_.begin(), queued_.end());
    queued_.clear();
    queuedFrames_.clear();
    streamedBase_ = 0;
}

void Voice::Play() { alSourcePlay(id_); }
void Voice::Pause() { alSourcePause(id_); }
void Voice::Stop() { alSourceStop(id_); }

Voice::State Voice::state() const {
    ALint s = AL_STOPPED;
    alGetSourcei(id_, AL_SOURCE_STATE, &s);
    return s == AL_PLAYING ? State::Playing : s == AL_PAUSED ? State::Paused : State::Stopped;
}

double Voice::offset() const {
    ALfloat frames = 0;
    alGetSourcef(id_, AL_SAMPLE_OFFSET, &frames);
    return frames;
}

void Voice::Seek(double frames) { alSourcef(id_, AL_SAMPLE_OFFSET, static_cast<ALfloat>(frames)); }

void Voice::Set(float gain, float pitch, bool loop, const Placement& p, const ListenerPose& ears,
                unsigned send) {
    // Send 0 is the only one the context is made with; slot 0 disconnects it.
    if (send != send_) {
        alSource3i(id_, AL_AUXILIARY_SEND_FILTER, static_cast<ALint>(send), 0, AL_FILTER_NULL);
        send_ = send;
    }
    // What seldom changes is handed over only when it does.
    const Settled now{pitch, loop, p.minDistance, p.maxDistance, p.blend >= 0.999f};
    // settled_ starts with a pitch and distances of -1, so the first call with ordinary values
    // hands everything over.
    if (!(now == settled_)) {
        alSourcef(id_, AL_PITCH, pitch);
        alSourcei(id_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        alSourcef(id_, AL_REFERENCE_DISTANCE, std::max(p.minDistance, 1e-3f));
        alSourcef(id_, AL_MAX_DISTANCE, std::max(p.minDistance, p.maxDistance));
        alSourcei(id_, AL_SOURCE_RELATIVE, now.inWorld ? AL_FALSE : AL_TRUE);
        // Rolloff 0 turns off OpenAL's own attenuation, as the gain below already includes the
        // distance.
        alSourcef(id_, AL_ROLLOFF_FACTOR, now.inWorld ? 1.f : 0.f);
        settled_ = now;
    }
    if (now.inWorld) {
        // Fully in the world: OpenAL attenuates, pans and shifts the pitch for motion.
        SetVector(id_, AL_POSITION, p.position);
        SetVector(id_, AL_VELOCITY, p.velocity);
        alSourcef(id_, AL_GAIN, gain);
        return;
    }
    // Partly flat: the direction and the distance's fall both shrink with the blend.
    const float blend = std::max(p.blend, 0.f);
    const Vector3 rel = p.position - ears.position;
    // Up cross forward points right in the engine's axes: (0,1,0) x (0,0,1) = (1,0,0).
    const Vector3 right = glm::normalize(glm::cross(ears.up, ears.forward));
    const Vector3 local{glm::dot(rel, right), glm::dot(rel, ears.up), glm::dot(rel, ears.forward)};
    const float fall = DistanceGain(glm::length(rel), p.minDistance, p.maxDistance);
    SetVector(id_, AL_POSITION, local * blend);
    SetVector(id_, AL_VELOCITY, Vector3{0, 0, 0});
    // With a fall of 0.2 and a blend of 0.5, the gain is scaled by 1 - 0.8 * 0.5 = 0.6.
    alSourcef(id_, AL_GAIN, gain * (1.f + (fall - 1.f) * blend));
}

void Voice::Reclaim() {
    ALint done = 0;
    alGetSourcei(id_, AL_BUFFERS_PROCESSED, &done);
    for (ALint i = 0; i < done && !queued_.empty(); ++i) {
        ALuint b = queued_.front();
        alSourceUnqueueBuffers(id_, 1, &b);
        queued_.erase(queued_.begin());
        // OpenAL counts its offset from the start of the queue, so unqueuing a piece lowers it by
        // that piece's frames. Adding them here keeps streamed() from jumping back.
        streamedBase_ += queuedFrames_.front();
        queuedFrames_.erase(queuedFrames_.begin());
        free_.push_back(b);
    }
}

int Voice::StreamAhead() {
    Reclaim();
    const int queued = std::accumulate(queuedFrames_.begin(), queuedFrames_.end(), 0);
    // Two queued pieces of 1000 frames with 200 played leave 1800.
    return std::max(0, queued - static_cast<int>(offset()));
}

bool Voice::Queue(std::span<const float> mono, int rate) {
    if (free_.empty() && queued_.size() + free_.size() < kStreamPieces) {
        ALuint b = 0;
        alGenBuffers(1, &b);
        if (b) free_.push_back(b);
    }
    // Empty input is refused as well, without using up a piece.
    if (free_.empty() || mono.empty()) return false;
    const ALuint b = free_.back();
    free_.pop_back();
    alBufferData(b, AL_FORMAT_MONO_FLOAT32, mono.data(), static_cast<ALsizei>(mono.size_bytes()), rate);
    alSourceQueueBuffers(id_, 1, &b);
    queued_.push_back(b);
    queuedFrames_.push_back(static_cast<int>(mono.size()));
    return true;
}

}  // namespace tv
