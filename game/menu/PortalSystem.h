#pragma once
// The portal mode: each tap on a surface places a portal, red first, then blue, then red again
// and so on; driving into one throws the car out of the other, 5 m/s faster. Off until the
// portal mode switches it on; it sits on the map's "Canvas".
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

namespace tv {
class Camera;
class Rigidbody;
}  // namespace tv

class PortalSystem : public tv::Component {
public:
    static constexpr float kRayLength = 2500;
    static constexpr int kRayLayers = 3;  // layers 0 and 1
    // A placed portal stands this far out of the surface, so it never flickers into it.
    static constexpr float kSurfaceGap = 0.15f;
    // The car comes out this far along the exit portal's local y axis (in its scaled space).
    static constexpr float kExitDistance = 11;
    static constexpr float kExitSpeedGain = 5;  // m/s
    // The spin is stopped only after the car has settled into its new pose.
    static constexpr float kSpinStopDelay = 0.05f;

    tv::Ref<tv::GameObject> portalRed, portalBlue;
    tv::Ref<tv::Camera> portalRedCam, portalBlueCam;
    tv::Ref<tv::GameObject> PlayerCar;
    tv::Ref<tv::Rigidbody> carBody;
    int creatingPortalCount = 0;  // even: the red portal is placed next, odd: the blue one
    tv::Vector3 redHitNormal{0, 1, 0}, blueHitNormal{0, 1, 0};

    void Start() override;
    void Update() override;
    void VisitFields(tv::FieldVisitor& v) const override;

    // A tap at the screen point (pixels, origin bottom-left): places the next portal.
    void PlaceNextPortal(const tv::Vector2& screen);
    // Throws the car out of `portal`.
    void CalculateCarTransforms(tv::GameObject& portal);
    // A throw has started and not yet stopped the car's spin.
    bool isThrowing() const { return throwing_; }

private:
    // False when the tap hit the car or a portal: nothing moved and the colour stays.
    bool PlacePortal(tv::GameObject& portal, const tv::Vector2& screen);
    void DrawOnce(tv::Camera* camera);
    tv::Routine DrawOneFrame(tv::Ref<tv::Camera> camera);
    tv::Routine Throw(tv::Ref<tv::GameObject> exit);
    bool throwing_ = false;
    float lastEntrySpeed_ = 0;  // the car's speed as it entered the last portal
};
