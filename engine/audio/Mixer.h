#pragma once
// The software mixer: voices playing clips, summed into 48 kHz stereo float frames. It holds no
// lock and knows no device; the audio system guards it and feeds it to the output.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace tv {

class AudioClip;

struct Voice {
    std::shared_ptr<const AudioClip> clip;
    double position = 0;  // in clip frames from the start
    float volume = 1;     // 0..1
    float pitch = 1;      // playback rate; 0 holds the voice where it is
    bool loop = false;
    bool paused = false;
    bool playing = false;  // cleared when a non-looping voice runs past its clip's end
};

class Mixer {
public:
    static constexpr int kFrequency = 48000;
    static constexpr int kChannels = 2;
    using VoiceId = uint32_t;

    // A new, silent voice; ids of removed voices are reused.
    VoiceId Add();
    void Remove(VoiceId id);
    Voice& voice(VoiceId id) { return slots_[id].voice; }
    size_t voiceCount() const { return slots_.size() - free_.size(); }

    float masterVolume = 1;  // 0..1, applied after the sum
    bool paused = false;     // silence, and no voice moves on

    // Overwrites `out` (interleaved stereo, size / 2 frames) with the sum of every playing
    // voice, scaled by the master volume and clamped to -1..1; the voices move on by as much.
    void Mix(std::span<float> out);
    // Moves every playing voice on by `seconds` of output without making sound (no device).
    void Advance(double seconds);

private:
    struct Slot {
        Voice voice;
        bool used = false;
    };
    static bool Audible(const Voice& v);
    static void MixVoice(Voice& v, float* out, int frames);
    // What happens at the clip's end: a looping voice wraps, any other stops and rewinds.
    static void PassEnd(Voice& v);

    std::vector<Slot> slots_;
    std::vector<VoiceId> free_;
};

}  // namespace tv
