/*
 * Stores sound as 16-bit samples, or fronts a maker that produces them on demand, and converts to
 * and from float levels. Create checks the format before anything is allocated, and Made builds on
 * it. SetData and GetData both let Fits check the range first, then turn a frame offset into a
 * sample index.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace tv {

namespace {
constexpr int kMaxFrequency = 192000;
constexpr float kFullScale = 32768.f;

// Examples: 0.5 becomes 16384, -1 becomes -32768, and +1 would be 32768, so it is held at 32767.
int16_t ToPcm(float level) {
    const float s = std::nearbyint(std::clamp(level, -1.f, 1.f) * kFullScale);
    return static_cast<int16_t>(std::min(s, kFullScale - 1.f));  // +1.0 is the top step, not a wrap
}

float FromPcm(int16_t s) { return static_cast<float>(s) / kFullScale; }
}  // namespace

AudioClip::AudioClip(std::string name, int frames, int channels, int frequency)
    : name_(std::move(name)),
      frames_(frames),
      channels_(channels),
      frequency_(frequency),
      data_(static_cast<size_t>(frames) * static_cast<size_t>(channels), 0) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int frames, int channels, int frequency) {
    if (frames <= 0 || channels < 1 || channels > 2 || frequency <= 0 || frequency > kMaxFrequency) {
        Log::Error("Audio clip '{}' not created: {} frames, {} channels, {} Hz", name, frames, channels,
                   frequency);
        return nullptr;
    }
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), frames, channels, frequency));
}

std::shared_ptr<AudioClip> AudioClip::Made(std::string name, int frames, int frequency,
                                           std::unique_ptr<ClipMaker> maker) {
    // Any positive length is passed as 1, so Create checks the frequency without allocating a long
    // song; 0 or less goes through as it is and is refused there.
    auto clip = Create(std::move(name), std::min(frames, 1), 1, frequency);  // holds one sample only
    if (!clip || !maker || frames <= 0) return nullptr;
    // From here frames_ is larger than data_, so stored samples must not be read without checking
    // maker_ first.
    clip->frames_ = frames;
    clip->maker_ = std::move(maker);
    return clip;
}

// The count is in samples, the offset in frames: in a stereo clip of 100 frames, offset 90 leaves
// room for 20 samples. An offset at the very end fits only an empty span.
bool AudioClip::Fits(size_t count, int offsetFrames) const {
    if (offsetFrames < 0 || offsetFrames > frames_) return false;
    return count <= static_cast<size_t>(frames_ - offsetFrames) * static_cast<size_t>(channels_);
}

bool AudioClip::SetData(std::span<const float> data, int offsetFrames) {
    if (maker_ || !Fits(data.size(), offsetFrames)) return false;
    // Widened before multiplying, so a late offset in a stereo clip can't overflow an int.
    std::transform(data.begin(), data.end(), data_.begin() + static_cast<ptrdiff_t>(offsetFrames) * channels_,
                   ToPcm);
    return true;
}

bool AudioClip::GetData(std::span<float> data, int offsetFrames) const {
    if (!Fits(data.size(), offsetFrames)) return false;
    if (maker_) {
        // An empty read succeeds without troubling the maker.
        if (!data.empty()) maker_->Read(data, offsetFrames);
        return true;
    }
    const auto from = data_.begin() + static_cast<ptrdiff_t>(offsetFrames) * channels_;
    std::transform(from, from + static_cast<ptrdiff_t>(data.size()), data.begin(), FromPcm);
    return true;
}

}  // namespace tv
