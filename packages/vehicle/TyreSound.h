#pragma once
// What a vehicle's wheels and body sound like as it moves, on its child "SkidSound": the tyres
// squeal as they slide sideways (louder and higher the more they slip), roll with the sound of
// the ground under them, the air rushes louder with speed, and the suspension thumps on a hard
// landing. Its object carries the squeal's source; the rolling and the wind play on the children
// "RollSound", "WindSound" and "ThumpSound". The wheels are the WheelColliders under the vehicle's root (the
// parent), the speed its Rigidbody's.
#include "engine/audio/GroundSurface.h"
#include "engine/core/Component.h"

#include <array>
#include <memory>
#include <vector>

namespace tv {

class AudioClip;
class AudioSource;
class WheelCollider;

class TyreSound : public Component {
public:
    std::shared_ptr<AudioClip> squealClip, windClip, thumpClip;
    std::array<std::shared_ptr<AudioClip>, kSurfaceCount> rollingClips;  // by Surface

    // Sideways slip (sine of the slip angle) where the squeal starts, and where it is loudest.
    float squealFrom = 0.15f, squealFull = 0.5f;
    float rollingFull = 90;               // km/h where the rolling is at its loudest
    float windFrom = 25, windFull = 180;  // km/h
    // Suspension compression gained in one frame (share of the travel) that thumps.
    float thumpFrom = 0.3f;

    // The squeal's level 0..1 at a wheel slip of `slip`.
    float SquealAt(float slip) const;
    Surface surface() const { return surface_; }

    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void VisitFields(FieldVisitor& v) const override;

private:
    AudioSource* AddLoop(GameObject& on, const std::shared_ptr<AudioClip>& clip);
    static void Drive(AudioSource& s, float volume, float pitch);

    AudioSource *squeal_ = nullptr, *rolling_ = nullptr, *wind_ = nullptr, *thump_ = nullptr;
    struct Wheel {
        Ref<WheelCollider> collider;
        int hook = 0;
        Surface ground = Surface::Asphalt;  // under it at its last contact
        float compression = -1;             // last frame's; unknown before the first
    };
    std::vector<Wheel> wheels_;
    Surface surface_ = Surface::Asphalt;
    float slip_ = 0;
};

}  // namespace tv
