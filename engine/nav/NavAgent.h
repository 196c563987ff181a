#pragma once
// Walks its object along paths on the navigation mesh: it follows the path's corners at `speed`,
// speeding up and braking by `acceleration`, turning by `angularSpeed`, and plans again when the
// mesh is carved or the object strays from the path. Paths are computed at once (never pending).
//
// With updatePosition off the agent only plans: the caller moves the object by desiredVelocity()
// and the agent follows where the object actually is. With updateRotation off it never turns it.
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/nav/NavPath.h"

namespace tv {

class NavAgent : public Component {
public:
    float speed = 3.5f;          // m/s
    float angularSpeed = 120.f;  // degrees/s
    float acceleration = 8.f;    // m/s²
    float radius = 0.4f;
    float height = 1.8f;
    float stoppingDistance = 0;  // the walk ends this far (along the path) before its end
    bool autoBraking = true;     // slow down to arrive instead of overshooting
    bool updatePosition = true;
    bool updateRotation = true;

    // Plans a path to `target`, or to the reachable point nearest to it. False (and no path) when
    // the agent is disabled, there is no mesh, the agent is not on it, or `target` is nowhere near it.
    bool SetDestination(const Vector3& target);
    void ResetPath();
    // Moves the agent (and its object) onto the mesh at `point`; false when `point` is not near it.
    bool Warp(const Vector3& point);
    // Keeps the path but brakes to a stand; Resume walks on.
    void Stop() { stopped_ = true; }
    void Resume() { stopped_ = false; }
    bool isStopped() const { return stopped_; }

    // The end of the current path: the destination itself, or the nearest point to it that can be
    // reached (the requested point when there is no path).
    Vector3 destination() const;
    Vector3 pathEndPosition() const;
    bool hasPath() const { return !path_.corners.empty(); }
    bool pathPending() const { return false; }
    NavPathStatus pathStatus() const { return hasPath() ? path_.status : NavPathStatus::Invalid; }
    const NavPath& path() const { return path_; }
    // Along the path from the agent to its end; 0 without a path.
    float remainingDistance() const;
    // The velocity the agent wants now (toward the next corner, zero once within stoppingDistance
    // or stopped) and the one it moves with.
    Vector3 desiredVelocity() const { return desiredVelocity_; }
    Vector3 velocity() const { return velocity_; }
    // The agent's place on the mesh (where the object is put when updatePosition is on).
    Vector3 nextPosition() const { return position_; }

    void VisitFields(FieldVisitor& v) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void FollowObject();
    void Replan();
    bool StrayedFromPath() const;
    void PassCorners();
    void Steer();
    void Walk(float dt);
    void Turn(float dt);
    Vector3 OnMesh(const Vector3& p) const;

    NavPath path_;
    size_t corner_ = 0;  // the corner being walked to
    Vector3 target_{0, 0, 0};
    Vector3 position_{0, 0, 0};
    Vector3 written_{0, 0, 0};  // where the agent last put its object
    Vector3 velocity_{0, 0, 0};
    Vector3 desiredVelocity_{0, 0, 0};
    float pace_ = 0;  // speed along the path
    unsigned long long meshChanges_ = 0;
    bool stopped_ = false;
};

}  // namespace tv
