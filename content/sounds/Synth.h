#pragma once
// A small synthesiser for the game's sounds: tones of simple waves with envelopes, pitch sweeps and
// a one-pole low-pass, and filtered noise for drums and knocks, added into a mono buffer.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tv {
class AudioClip;
}

namespace tv::synth {

enum class Wave { Sine, Square, Saw, Triangle };

// Equal temperament, A4 (69) = 440 Hz.
float NoteHz(int midi);

struct Envelope {
    float attack = 0.005f;  // seconds, linear rise
    float decay = 0.1f;     // seconds, time constant of the fall towards `sustain`
    float sustain = 1.f;    // level while held
    float release = 0.05f;  // seconds, linear fall after the tone's length
};

struct Tone {
    Wave wave = Wave::Sine;
    float hz = 440.f;
    float hzEnd = 0.f;     // > 0: the pitch glides there (exponentially) over the tone's length
    float seconds = 0.1f;  // held length; the release follows
    Envelope env;
    float gain = 1.f;
    float lowpassHz = 0.f;  // > 0: a one-pole low-pass
};

struct Noise {
    float seconds = 0.1f;
    float decay = 0.05f;  // seconds, time constant of the exponential fall
    float gain = 1.f;
    float lowpassHz = 0.f;  // > 0: keep what is below
    bool highpass = false;  // keep what is above `lowpassHz` instead
};

// A mono buffer being written at `rate` samples a second; sounds are added at a start in seconds.
// A track may keep only a window of its frames (a song made as it plays): sounds then start at or
// after its origin and end inside it, and Slide moves it on.
class Track {
public:
    Track(int rate, float seconds);
    Track(int rate, float seconds, float window);
    // The frames of a track `seconds` long.
    static long Frames(int rate, float seconds);
    int rate() const { return rate_; }
    // Moves the window's start to frame `origin` (forward only): what was before it is dropped,
    // what comes in is silent.
    void Slide(long origin);
    // The sample at frame `frame` inside the window.
    float At(long frame) const { return s_[static_cast<size_t>(frame - origin_)]; }
    // Where the noise's draws stand: a window made again from a point draws as it did there.
    uint32_t noise() const { return noiseState_; }
    void SetNoise(uint32_t state) { noiseState_ = state; }
    void Add(double start, const Tone& t);
    // The tone at three pitches at once (`t.hz` only sets the glide's start).
    void AddChord(double start, const Tone& t, const std::array<float, 3>& hz);
    void Add(double start, const Noise& n);
    // The rest is for whole tracks. Scales so the loudest sample reaches `peak`.
    void Normalize(float peak);
    // Makes the track loop without a seam: its last `seconds` are faded over its start and cut off.
    void FoldLoop(float seconds);
    std::shared_ptr<AudioClip> ToClip(std::string name) const;
    // Normalised to `peak` and made a clip named after its resource `path` ("Sounds/Click" → "Click").
    std::shared_ptr<AudioClip> Finish(const char* path, float peak);
    std::vector<float>& samples() { return s_; }

private:
    template <size_t N>
    void AddAt(double start, const Tone& t, const std::array<float, N>& hz);

    // Frames [first, first + count) of a sound, kept to the track's end and the window.
    int Fit(long first, long count) const;

    int rate_;
    long frames_;
    long origin_ = 0;
    std::vector<float> s_;  // frames from origin_ on
    uint32_t noiseState_ = 0x9E3779B9u;
};

}  // namespace tv::synth
