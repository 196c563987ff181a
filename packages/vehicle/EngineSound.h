#pragma once
// The sound of a vehicle's engine, on its child "EngineSound": synthesised as it plays, pitched
// by the rpm, rougher and louder with the load, dipping while a gear changes and stuttering on
// the rev limiter. It starts when someone drives the vehicle and dies away shortly after they
// leave. The vehicle's controller is the EngineReadout of a parent object.
#include "engine/core/Component.h"
#include "packages/vehicle/EngineReadout.h"

#include <memory>

namespace tv {

class AudioSource;
class EngineSynth;

class EngineSound : public Component {
public:
    int cylinders = 4;
    float idleVolume = 0.45f;  // at no load
    float fullVolume = 1.f;    // at full load
    float stopAfter = 1.2f;    // seconds the sound dies away over once the vehicle is left
    float minDistance = 4, maxDistance = 250;

    // The source's pitch at `rpm` of an engine that revs to `maxRPM`: the limit plays at 3.
    static float PitchAt(float rpm, float maxRPM);
    // A car's cylinders by its peak torque in N·m: small fours up to big eights and beyond.
    static int CylindersFor(float peakTorque);

    void Start() override;
    void Update() override;
    void VisitFields(FieldVisitor& v) const override;

    // Null until it starts.
    AudioSource* source() const { return source_; }

private:
    const EngineReadout* readout_ = nullptr;
    AudioSource* source_ = nullptr;
    std::shared_ptr<EngineSynth> synth_;
    EngineReading reading_;
    float level_ = 0;    // 0..1: fades in when driven, out when left
    float cutTime_ = 0;  // seconds into the rev limiter's cut
};

}  // namespace tv
