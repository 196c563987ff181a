#pragma once
// A sound: interleaved samples of one or two channels, held in memory as 16-bit integers (half
// the room of floats, and what OpenAL is handed), or made as they are read (a long song). Levels
// go in and out as floats (-1..1); a level past full scale is held at it.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace tv {

// Where a made clip's samples come from, for one reader at a time. Reads mostly follow each
// other; one elsewhere may cost more.
class ClipMaker {
public:
    virtual ~ClipMaker() = default;
    // Writes the mono samples from frame `offset` on; the range lies inside the clip.
    virtual void Read(std::span<float> out, int offset) = 0;
};

class AudioClip {
public:
    // A silent clip of `frames` samples per channel; null (and a log line) for a length, a channel
    // count (1 or 2) or a frequency (1 Hz .. 192 kHz) that is out of range.
    static std::shared_ptr<AudioClip> Create(std::string name, int frames, int channels, int frequency);
    // A mono clip whose samples `maker` makes as they are read; none are held. Null as Create.
    static std::shared_ptr<AudioClip> Made(std::string name, int frames, int frequency,
                                           std::unique_ptr<ClipMaker> maker);

    // Copies interleaved levels in at frame `offsetFrames`; false when they don't fit, the
    // clip is left unchanged then (and always for a made clip). Fill a clip before it plays.
    bool SetData(std::span<const float> data, int offsetFrames);
    bool GetData(std::span<float> data, int offsetFrames) const;

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Samples per channel.
    int samples() const { return frames_; }
    // Seconds.
    float length() const { return static_cast<float>(frames_) / static_cast<float>(frequency_); }
    // The stored samples: a level of s / 32768, as OpenAL reads 16-bit sound; null for a made clip.
    const int16_t* pcm() const { return maker_ ? nullptr : data_.data(); }
    bool made() const { return maker_ != nullptr; }

private:
    AudioClip(std::string name, int frames, int channels, int frequency);
    bool Fits(size_t count, int offsetFrames) const;

    std::string name_;
    int frames_, channels_, frequency_;
    std::vector<int16_t> data_;
    std::unique_ptr<ClipMaker> maker_;
};

}  // namespace tv
