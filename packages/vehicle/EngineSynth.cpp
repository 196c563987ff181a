#include "packages/vehicle/EngineSynth.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace tv {

namespace {

// sin(2π p) for p in [0, 1): a corrected parabola, far cheaper than std::sin per sample.
float Sine(float p) {
    const float x = 2.f * p - 1.f;
    float y = 4.f * x * (1.f - std::fabs(x));
    y = 0.225f * (y * std::fabs(y) - y) + y;
    return -y;
}

// For x >= 0; a truncation is far cheaper than std::floor without SSE4.
float Fract(float x) { return x - static_cast<float>(static_cast<int>(x)); }

// Levels of the firing's harmonics, the fundamental first.
constexpr float kHarmonics[] = {1.f, 0.55f, 0.3f, 0.16f};

}  // namespace

EngineSynth::EngineSynth(int cylinders, float baseRPM)
    : cylinders_(std::clamp(cylinders, 1, 16)),
      firingHz_(std::max(baseRPM, 1.f) / 60.f * static_cast<float>(cylinders_) / 2.f) {}

std::string EngineSynth::name() const { return "Engine" + std::to_string(cylinders_); }

void EngineSynth::Generate(std::span<float> out) {
    // Every cylinder fires once in a cycle of two crank turns.
    const float cycleStep = firingHz_ / static_cast<float>(cylinders_) / kRate;
    const float fires = static_cast<float>(cylinders_);
    // Engines of eight and more cylinders fire unevenly across the turn: a throb at the crank's speed.
    const float throb = cylinders_ >= 8 ? 0.45f : cylinders_ <= 2 ? 0.6f : 0.15f;
    const float glide = 1.f - std::exp(-1.f / (0.02f * kRate));
    for (float& s : out) {
        load_ += (loadTarget_ - load_) * glide;
        phase_ = Fract(phase_ + cycleStep);
        const float firing = Fract(phase_ * fires);
        // The harmonics by the recurrence sin((k+1)t) = 2 cos(t) sin(kt) - sin((k-1)t).
        const float c2 = 2.f * Sine(Fract(firing + 0.25f));
        float prev = 0, h = Sine(firing), x = 0;
        for (float level : kHarmonics) {
            x += level * h;
            const float next = c2 * h - prev;
            prev = h;
            h = next;
        }
        x += throb * Sine(Fract(phase_ * 2.f));
        // The rasp: a burst of noise at each firing, louder and brighter under load.
        noise_ ^= noise_ << 13;
        noise_ ^= noise_ >> 17;
        noise_ ^= noise_ << 5;
        const float n = static_cast<float>(noise_) * (2.f / 4294967296.f) - 1.f;
        const float burst = (1.f - firing) * (1.f - firing);
        x += n * burst * (0.25f + 1.2f * load_);
        const float cutoff = 0.17f + 0.45f * load_;  // share of each sample the low-pass follows
        low_ += cutoff * (x - low_);
        s = 0.32f * low_;
    }
}

}  // namespace tv
