/*
 * Sums tones and decaying noise into a float buffer and turns it into an audio clip. A start in
 * seconds becomes a frame, Fit checks it against the track and the window, and the sound is added
 * at that frame minus origin_, so overlapping sounds mix. Tones pass from AddAt through RenderWave
 * to Render. Normalize, FoldLoop and ToClip work on the whole buffer, so they come after the last
 * sound, with Finish at the end.
 */
#include "content/sounds/Synth.h"

#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

namespace tv::synth {

namespace {

// Waves over a phase in [0, 1); the sine is a corrected parabola (error < 0.1 %), far cheaper
// than std::sin in the inner loops.
template <Wave W>
float Osc(float p) {
    if constexpr (W == Wave::Square) return p < 0.5f ? 1.f : -1.f;
    if constexpr (W == Wave::Saw) return 2.f * p - 1.f;
    if constexpr (W == Wave::Triangle) return 4.f * std::fabs(p - 0.5f) - 1.f;
    // x is the phase moved by half a period, which flips the sign, hence the final minus: p = 0.25
    // gives x = -0.5, y = -1 and a result of 1.
    const float x = 2.f * p - 1.f;
    float y = 4.f * x * (1.f - std::fabs(x));
    y = 0.225f * (y * std::fabs(y) - y) + y;
    return -y;
}

// The share of the gap to its input that a one-pole filter closes each sample: 1000 Hz at a rate
// of 44100 gives about 0.13.
float PoleCoefficient(float hz, int rate) {
    return 1.f - std::exp(-2.f * std::numbers::pi_v<float> * hz / static_cast<float>(rate));
}

// The tone at every pitch of `hz`, summed before the filter and the envelope they share.
template <Wave W, size_t N>
void Render(float* out, int count, int held, int rate, const Tone& t, const std::array<float, N>& hz) {
    std::array<float, N> phase{}, inc;
    for (size_t j = 0; j < N; ++j) inc[j] = hz[j] / static_cast<float>(rate);
    float glide = t.hzEnd > 0.f && held > 0 ? std::pow(t.hzEnd / t.hz, 1.f / static_cast<float>(held)) : 1.f;
    const float a = t.lowpassHz > 0.f ? PoleCoefficient(t.lowpassHz, rate) : 1.f;
    float level = 0.f, y = 0.f;
    int i = 0;
    // One loop per envelope stage keeps the per-sample work free of branches.
    auto stage = [&](int end, auto next) {
        for (; i < end; ++i) {
            level = next(level, i);
            float x = 0.f;
            for (size_t j = 0; j < N; ++j) {
                x += Osc<W>(phase[j]);
                phase[j] += inc[j];
                if (phase[j] >= 1.f) phase[j] -= 1.f;
                inc[j] *= glide;
            }
            y += a * (x - y);
            out[i] += y * level * t.gain;
        }
    };
    const int attack = std::min(held, static_cast<int>(t.env.attack * static_cast<float>(rate)));
    const float rise = 1.f / static_cast<float>(std::max(1, attack));
    // With k + 1 the last attack sample reaches full level. An attack longer than the tone was cut
    // to `held`, so it climbs faster instead of stopping short.
    stage(attack, [rise](float, int k) { return static_cast<float>(k + 1) * rise; });
    if (attack == 0 && held > 0) level = 1.f;
    const float s = t.env.sustain;
    const float k = std::exp(-1.f / std::max(1.f, t.env.decay * static_cast<float>(rate)));
    stage(held, [s, k](float l, int) { return s + (l - s) * k; });
    // The release starts from the level the hold left and spreads it over the remaining samples,
    // so it ends in silence. With nothing held the level is still 0 and the tone is silent.
    const float fall = level / static_cast<float>(std::max(1, count - held));
    // The stages read glide by reference, so the pitch now stays where the sweep ended.
    glide = 1.f;
    stage(count, [fall](float l, int) { return std::max(0.f, l - fall); });
}

template <size_t N>
void RenderWave(float* out, int count, int held, int rate, const Tone& t, const std::array<float, N>& hz) {
    switch (t.wave) {
        case Wave::Sine:
            return Render<Wave::Sine>(out, count, held, rate, t, hz);
        case Wave::Square:
            return Render<Wave::Square>(out, count, held, rate, t, hz);
        case Wave::Saw:
            return Render<Wave::Saw>(out, count, held, rate, t, hz);
        case Wave::Triangle:
            return Render<Wave::Triangle>(out, count, held, rate, t, hz);
    }
}

}  // namespace

float NoteHz(int midi) { return 440.f * std::exp2(static_cast<float>(midi - 69) / 12.f); }

Track::Track(int rate, float seconds) : Track(rate, seconds, seconds) {}

long Track::Frames(int rate, float seconds) {
    return static_cast<long>(std::max(1.f, seconds * static_cast<float>(rate)));
}

Track::Track(int rate, float seconds, float window)
    : rate_(rate),
      frames_(Frames(rate, seconds)),
      s_(static_cast<size_t>(std::min(frames_, Frames(rate, window))), 0.f) {}

void Track::Slide(long origin) {
    // With origin_ 100 and 50 samples, Slide(120) moves samples 20 to 49 to the front and clears
    // the last 20. A step back moves nothing.
    const size_t by = static_cast<size_t>(std::clamp(origin - origin_, 0L, static_cast<long>(s_.size())));
    std::move(s_.begin() + static_cast<ptrdiff_t>(by), s_.end(), s_.begin());
    std::fill(s_.end() - static_cast<ptrdiff_t>(by), s_.end(), 0.f);
    origin_ = std::max(origin_, origin);
}

// Gives 0 for a start before the window or past the track, and 0 or less for one beyond the
// window's end, so callers must test for more than 0.
int Track::Fit(long first, long count) const {
    if (first < origin_ || first >= frames_) return 0;
    return static_cast<int>(
        std::min({count, frames_ - first, origin_ + static_cast<long>(s_.size()) - first}));
}

void Track::Add(double start, const Tone& t) { AddAt(start, t, std::array<float, 1>{t.hz}); }

void Track::AddChord(double start, const Tone& t, const std::array<float, 3>& hz) { AddAt(start, t, hz); }

template <size_t N>
void Track::AddAt(double start, const Tone& t, const std::array<float, N>& hz) {
    const long first = std::lround(start * rate_);
    const int held = static_cast<int>(t.seconds * static_cast<float>(rate_));
    const int count = Fit(first, held + static_cast<long>(t.env.release * static_cast<float>(rate_)));
    if (count > 0) RenderWave(s_.data() + (first - origin_), count, held, rate_, t, hz);
}

// Each frame written takes one draw, so noiseState_ moves on by `count`. A state of 0 would stay
// 0, so SetNoise needs a nonzero value.
void Track::Add(double start, const Noise& n) {
    const long first = std::lround(start * rate_);
    const int count = Fit(first, static_cast<long>(n.seconds * static_cast<float>(rate_)));
    if (count <= 0) return;
    const float k = std::exp(-1.f / std::max(1.f, n.decay * static_cast<float>(rate_)));
    const float a = n.lowpassHz > 0.f ? PoleCoefficient(n.lowpassHz, rate_) : 1.f;
    float level = n.gain, y = 0.f;
    for (int i = 0; i < count; ++i) {
        // xorshift32: the game's own random draws are not touched by sound making
        noiseState_ ^= noiseState_ << 13;
        noiseState_ ^= noiseState_ >> 17;
        noiseState_ ^= noiseState_ << 5;
        const float x = static_cast<float>(noiseState_) * (2.f / 4294967296.f) - 1.f;
        y += a * (x - y);
        // The high-pass is the input less its low-passed part. Without a cut-off y equals x, and
        // highpass leaves silence.
        s_[static_cast<size_t>(first - origin_ + i)] += (n.highpass ? x - y : y) * level;
        level *= k;
    }
}

void Track::Normalize(float peak) {
    float top = 0.f;
    for (float x : s_) top = std::max(top, std::fabs(x));
    if (top <= 0.f) return;
    const float g = peak / top;
    for (float& x : s_) x *= g;
}

void Track::FoldLoop(float seconds) {
    const size_t n = std::min(s_.size() / 2, static_cast<size_t>(seconds * static_cast<float>(rate_)));
    const size_t body = s_.size() - n;
    for (size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        // With 1000 samples and a fold of 100, s_[0] takes the value of s_[900], which used to
        // follow s_[899], the new last sample. The wrap therefore runs on as the sound once did.
        s_[i] = s_[i] * t + s_[body + i] * (1.f - t);
    }
    s_.resize(body);
}

std::shared_ptr<AudioClip> Track::ToClip(std::string name) const {
    auto clip = AudioClip::Create(std::move(name), static_cast<int>(s_.size()), 1, rate_);
    clip->SetData(s_, 0);
    return clip;
}

std::shared_ptr<AudioClip> Track::Finish(const char* path, float peak) {
    Normalize(peak);
    const std::string_view name(path), folder("Sounds/");
    return ToClip(std::string(name.starts_with(folder) ? name.substr(folder.size()) : name));
}

}  // namespace tv::synth
