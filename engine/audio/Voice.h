#pragma once
// One OpenAL source of the audio system's context: a clip's buffer played whole, or a stream
// of sound queued in pieces. Used by the audio system and its sources only; OpenAL's headers
// stay in the .cpp.
#include "engine/math/Math.h"

#include <span>
#include <vector>

namespace tv {

// Where a voice is heard from. `blend` 0 plays it flat (as from inside the head), 1 from
// `position` with distance, direction and doppler; in between the two mix.
struct Placement {
    float blend = 0;
    Vector3 position{0, 0, 0}, velocity{0, 0, 0};
    float minDistance = 1, maxDistance = 500;
};

// The ears: where the listener stands and looks (engine axes).
struct ListenerPose {
    Vector3 position{0, 0, 0}, forward{0, 0, 1}, up{0, 1, 0}, velocity{0, 0, 0};
};

class Voice {
public:
    enum class State { Stopped, Playing, Paused };

    Voice();
    ~Voice();
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;

    bool valid() const { return id_ != 0; }
    // Stops and plays `buffer` (0: nothing, or a stream from now on, started afresh).
    void SetBuffer(unsigned buffer);
    void Play();
    void Pause();
    void Stop();
    State state() const;
    // In frames of what plays (the clip's rate for a buffer, the stream's for a stream).
    double offset() const;
    void Seek(double frames);

    // Level 0..1 before the distance, playback rate, looping, and where it is heard from.
    // `send`: the effect slot it also feeds (0 none).
    void Set(float gain, float pitch, bool loop, const Placement& p, const ListenerPose& ears, unsigned send);

    // --- streams: pieces queued behind each other; played ones are taken back
    // Frames queued and not yet heard.
    int StreamAhead();
    // Queues `mono` at `rate`; false when every piece is in use.
    bool Queue(std::span<const float> mono, int rate);
    // Frames of the stream heard so far.
    double streamed() {
        Reclaim();
        return streamedBase_ + offset();
    }

private:
    void Reclaim();

    struct Settled {
        float pitch = -1;
        bool loop = false;
        float minDistance = -1, maxDistance = -1;
        bool inWorld = false;  // OpenAL places it (else it is placed relative to the listener)
        bool operator==(const Settled&) const = default;
    };

    unsigned id_ = 0;
    unsigned send_ = 0;
    Settled settled_;
    std::vector<unsigned> free_, queued_;  // stream pieces
    std::vector<int> queuedFrames_;
    double streamedBase_ = 0;
};

// Inverse distance, clamped: full level up to `minDistance`, then minDistance / distance, held
// from `maxDistance` on.
float DistanceGain(float distance, float minDistance, float maxDistance);

}  // namespace tv
