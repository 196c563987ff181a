#pragma once
// A sound held in memory: interleaved samples of one or two channels, kept as 16-bit integers
// (half the room of floats, and what OpenAL is handed). Levels go in and out as floats (-1..1);
// a level past full scale is held at it.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace tv {

class AudioClip {
public:
    // A silent clip of `frames` samples per channel; null (and a log line) for a length, a channel
    // count (1 or 2) or a frequency (1 Hz .. 192 kHz) that is out of range.
    static std::shared_ptr<AudioClip> Create(std::string name, int frames, int channels, int frequency);

    // Copies interleaved levels in at frame `offsetFrames`; false when they don't fit, the
    // clip is left unchanged then. Fill a clip before it plays.
    bool SetData(std::span<const float> data, int offsetFrames);
    bool GetData(std::span<float> data, int offsetFrames) const;

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Samples per channel.
    int samples() const { return frames_; }
    // Seconds.
    float length() const { return static_cast<float>(frames_) / static_cast<float>(frequency_); }
    // The stored samples: a level of s / 32768, as OpenAL reads 16-bit sound.
    const int16_t* pcm() const { return data_.data(); }

private:
    AudioClip(std::string name, int frames, int channels, int frequency);
    bool Fits(size_t count, int offsetFrames) const;

    std::string name_;
    int frames_, channels_, frequency_;
    std::vector<int16_t> data_;
};

}  // namespace tv
