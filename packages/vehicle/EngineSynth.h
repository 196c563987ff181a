#pragma once
// An engine's voice, made as it plays: the firing of `cylinders` cylinders at a base speed (the
// source's pitch carries it to the real rpm), a few harmonics of the firing, the uneven pulse
// of a crossplane V8 and more, and a rasp of noise in every firing that grows with the load.
#include "engine/audio/AudioGenerator.h"

#include <cstdint>

namespace tv {

class EngineSynth : public AudioGenerator {
public:
    static constexpr int kRate = 16000;  // an engine has little above 8 kHz before the pitch

    // `baseRPM`: the engine speed heard at pitch 1.
    EngineSynth(int cylinders, float baseRPM);
    int rate() const override { return kRate; }
    std::string name() const override;
    // 0..1; the sound glides there within a few milliseconds.
    void SetLoad(float load) { loadTarget_ = load; }
    void Generate(std::span<float> out) override;

    int cylinders() const { return cylinders_; }
    float firingHz() const { return firingHz_; }

private:
    int cylinders_;
    float firingHz_;
    float loadTarget_ = 0, load_ = 0;
    float phase_ = 0;  // of one engine cycle (two turns of the crank), 0..1
    float low_ = 0;    // the low-pass's state
    uint32_t noise_ = 0x2545F491u;
};

}  // namespace tv
