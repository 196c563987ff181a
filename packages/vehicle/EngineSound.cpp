/*
 * Plays a synthesised engine that follows the EngineReadout found on a parent. Start prepares the
 * audio source and the synth; Update then takes a new reading, moves the fade level, and sets
 * load, pitch and volume from them. Without a readout Update does nothing.
 */
#include "packages/vehicle/EngineSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "packages/vehicle/EngineSynth.h"

#include <algorithm>
#include <cmath>

namespace tv {

namespace {
constexpr float kTopPitch = 3.f;
constexpr float kFadeIn = 0.3f;       // seconds from silence to the full idle when driven
constexpr float kLimiterAt = 0.97f;   // share of the top rpm where the limiter cuts in
constexpr float kLimiterCut = 0.05f;  // seconds of each cut and of each firing between cuts
}  // namespace

float EngineSound::PitchAt(float rpm, float maxRPM) {
    // 3500 rpm of 7000 plays at 1.5. The floor of 0.05 keeps the pitch above zero when the engine
    // stands still.
    return std::clamp(kTopPitch * rpm / std::max(maxRPM, 1.f), 0.05f, kTopPitch);
}

int EngineSound::CylindersFor(float peakTorque) {
    // The thresholds run from high to low and the first match wins: 350 N·m gives 6.
    if (peakTorque >= 900) return 16;
    if (peakTorque >= 600) return 12;
    if (peakTorque >= 420) return 8;
    if (peakTorque >= 300) return 6;
    return 4;
}

void EngineSound::Start() {
    source_ = GetComponent<AudioSource>();
    if (!source_) source_ = gameObject()->AddComponent<AudioSource>();
    source_->playOnAwake = false;
    source_->spatialBlend = 1;
    source_->minDistance = minDistance;
    source_->maxDistance = maxDistance;
    readout_ = gameObject()->GetComponentInParent<EngineReadout>();
    if (readout_) reading_ = readout_->ReadEngine();
    // The base speed undoes PitchAt: for 7000 rpm the synth is tuned to 2333, which pitch 3
    // carries back to 7000. The reading above must come first to supply maxRPM.
    synth_ = std::make_shared<EngineSynth>(cylinders, reading_.maxRPM / kTopPitch);
    source_->SetGenerator(synth_);
}

void EngineSound::Update() {
    if (!readout_ || !synth_) return;
    reading_ = readout_->ReadEngine();
    const float dt = Time::deltaTime;
    level_ = reading_.running ? std::min(1.f, level_ + dt / kFadeIn)
                              : std::max(0.f, level_ - dt / std::max(stopAfter, 1e-3f));
    if (level_ <= 0) {
        if (source_->isPlaying()) source_->Stop();
        return;
    }
    if (!source_->isPlaying() && source_->isActiveAndEnabled()) source_->Play();

    float load = reading_.running ? std::clamp(reading_.load, 0.f, 1.f) : 0.f;
    float dip = 1;
    if (reading_.shifting) {  // the clutch is out: the engine lets go for a moment
        load = 0;
        dip = 0.8f;
    }
    // The load condition keeps an engine coasting at high rpm from stuttering; a gear change has
    // already zeroed the load and so resets the cut.
    if (load > 0.3f && reading_.rpm >= kLimiterAt * reading_.maxRPM) {
        cutTime_ += dt;
        // Each 0.1 s period is silent of load for its first half and fires in the second.
        if (std::fmod(cutTime_, 2 * kLimiterCut) < kLimiterCut) {
            load = 0;
            dip = 0.7f;
        }
    } else {
        cutTime_ = 0;
    }
    synth_->SetLoad(load);
    source_->SetPitch(PitchAt(reading_.rpm, reading_.maxRPM));
    // At full level half load gives 0.45 + 0.55 * 0.5 = 0.725, and a gear change 0.8 * 0.45 =
    // 0.36.
    source_->SetVolume(level_ * dip * (idleVolume + (fullVolume - idleVolume) * load));
}

void EngineSound::VisitFields(FieldVisitor& v) const {
    v.Field("rpm", reading_.rpm);
    v.Field("load", reading_.load);
    v.Field("running", level_ > 0);
    v.Field("cylinders", cylinders);
}

}  // namespace tv
