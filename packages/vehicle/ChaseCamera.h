#pragma once
// The camera that follows the player's car from behind. It sits on the root object
// "ChaseCamera"; the camera itself is the first child of the chase camera's first child (the
// pivot). Each frame the root moves to the car and turns, smoothly, to its heading; the pivot
// holds the camera TPSHeight above and TPSDistance behind, and a ray from the car to that place
// pulls the camera in front of any wall in between, so it never sits inside a building. The ray
// passes through the car itself and through thin props (poles, lamp posts, signs). When the wall
// stands closer than the car's rear, the camera rises over the roof and looks down past it
// instead of entering the car. Switching the component off leaves the camera where it is.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace tv {

class GameObject;
class Transform;
struct Bounds;
struct RaycastHit;

class ChaseCamera : public Component {
public:
    static constexpr const char* kObjectName = "ChaseCamera";

    // The rig in the scene being built: "ChaseCamera", its pivot, and a camera tagged
    // "MainCamera" under it ("Main Camera").
    static ChaseCamera* Build();

    Ref<GameObject> playerCar;
    float TPSHeight = 2.2f;    // metres above the car
    float TPSDistance = 6.5f;  // metres behind it
    float TPSSmooth = 5;       // how fast the view turns after the car, per second
    float lookHeight = 1;      // the camera looks at this point above the car's origin
    float wallMargin = 0.3f;   // metres kept in front of a wall
    float thinProp = 0.3f;     // obstacles thinner than this along the ray do not pull the camera
    float overRoof = 1.5f;     // metres above the roof when a wall leaves no room behind the car
    int obstacleLayers = ~0;

    // State of the last frame: the camera's distance from the point it looks at, whether it sits
    // inside the car's body box, and whether it went up over the roof.
    float cameraDistance() const { return distance_; }
    bool insideCar() const { return inside_; }
    bool overRoofNow() const { return overRoof_; }

    void SetPlayerCar(GameObject* car);
    // The camera object (first child of the first child); null when the tree lacks it.
    Transform* cameraTransform() const;

    void LateUpdate() override;
    void VisitFields(FieldVisitor& v) const override;

private:
    void Follow(bool snap);
    // The car's solid colliders as a box in the car's own frame.
    void MeasureCar();
    // How far along the ray from `origin` the first solid, not thin obstacle lies.
    float ClearDistance(const Vector3& origin, const Vector3& ray, float length) const;
    bool Thin(const RaycastHit& hit, const Vector3& dir) const;
    // The car box grown by a small margin, in the car's frame.
    Bounds CarBox() const;
    // How far a ray from `from` along `dir` (both in the car's frame) runs before it leaves the
    // car's footprint (the box seen from above): beyond it the camera is behind the car.
    float FootprintExit(const Vector3& from, const Vector3& dir) const;

    float yaw_ = 0;
    bool placed_ = false;
    Vector3 carMin_{-1, 0, -2}, carMax_{1, 1.5f, 2};
    float distance_ = 0;
    bool inside_ = false, overRoof_ = false;
};

}  // namespace tv
