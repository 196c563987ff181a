/*
 * Each update looks where the object is, replans if the path is out of date, skips passed corners,
 * works out the wanted velocity, then walks and turns the object. The order matters: Steer needs
 * the corner PassCorners settled on, Walk needs the velocity from Steer, and Turn faces the
 * velocity actually reached. `position_` is the agent's own point, on the mesh where one is near,
 * and comparing `written_` with the transform shows whether something else moved the object.
 */
#include "engine/nav/NavAgent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/nav/NavigationSystem.h"

#include <algorithm>
#include <cmath>

namespace tv {
namespace {

// The object counts as moved by someone else once it is this far from where the agent put it.
constexpr float kMovedAway = 1e-3f;
// Farther than this beside its path (or twice its radius) the agent plans again from where it is.
constexpr float kStrayDistance = 1.f;
// Below this horizontal speed the agent keeps its heading.
constexpr float kTurnSpeed = 0.1f;

// Heights are dropped, so stairs and slopes do not count as straying or as missing a corner.
Vector2 Flat(const Vector3& v) { return {v.x, v.z}; }

NavMesh* CurrentMesh() {
    NavigationSystem* sys = NavigationSystem::Find();
    return sys ? sys->mesh() : nullptr;
}

float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
    return glm::distance(p, a + ab * t);
}

}  // namespace

bool NavAgent::SetDestination(const Vector3& target) {
    if (!isActiveAndEnabled() || !CurrentMesh()) {
        ResetPath();
        return false;
    }
    // The path must start where the object is now, and it may have moved since the last update.
    FollowObject();
    target_ = target;
    Replan();
    Steer();
    return hasPath();
}

void NavAgent::ResetPath() {
    path_ = {};
    corner_ = 0;
    desiredVelocity_ = Vector3(0);
}

bool NavAgent::Warp(const Vector3& point) {
    NavMesh* mesh = CurrentMesh();
    const auto hit = mesh ? mesh->SamplePosition(point, std::max(height, 0.5f)) : std::nullopt;
    // Nothing has changed yet, so a failed warp leaves the path and motion as they were.
    if (!hit) return false;
    ResetPath();
    pace_ = 0;
    velocity_ = Vector3(0);
    position_ = written_ = hit->position;
    transform()->SetPosition(position_);
    return true;
}

Vector3 NavAgent::destination() const { return hasPath() ? path_.corners.back() : target_; }
Vector3 NavAgent::pathEndPosition() const { return hasPath() ? path_.corners.back() : position_; }

float NavAgent::remainingDistance() const {
    if (!hasPath()) return 0;
    float d = glm::distance(position_, path_.corners[corner_]);
    for (size_t i = corner_ + 1; i < path_.corners.size(); ++i)
        d += glm::distance(path_.corners[i - 1], path_.corners[i]);
    return d;
}

void NavAgent::OnEnable() {
    stopped_ = false;
    written_ = transform()->position();
    position_ = OnMesh(written_);
}

void NavAgent::OnDisable() {
    ResetPath();
    pace_ = 0;
    velocity_ = Vector3(0);
}

void NavAgent::Update() {
    const float dt = Time::deltaTime;
    // Taken before FollowObject, so that with updatePosition off the velocity is measured from the
    // object's own movement.
    const Vector3 before = position_;
    FollowObject();
    if (hasPath()) {
        const NavigationSystem* sys = NavigationSystem::Find();
        if ((sys && sys->changeCount() != meshChanges_) || StrayedFromPath()) Replan();
    }
    PassCorners();
    Steer();
    if (updatePosition)
        Walk(dt);
    else
        velocity_ = dt > 0 ? (position_ - before) / dt : Vector3(0);
    if (updateRotation) Turn(dt);
}

void NavAgent::FollowObject() {
    const Vector3 actual = transform()->position();
    if (updatePosition && glm::distance(actual, written_) <= kMovedAway) return;
    written_ = actual;
    position_ = OnMesh(actual);
}

void NavAgent::Replan() {
    NavMesh* mesh = CurrentMesh();
    path_ = mesh ? mesh->CalculatePath(position_, target_) : NavPath{};
    // A failed plan drops the path, and Update does not replan without one; that takes a new
    // SetDestination.
    if (path_.status == NavPathStatus::Invalid) path_ = {};
    corner_ = path_.corners.size() > 1 ? 1 : 0;  // the first corner is where the agent stands
    const NavigationSystem* sys = NavigationSystem::Find();
    meshChanges_ = sys ? sys->changeCount() : 0;
}

bool NavAgent::StrayedFromPath() const {
    // With at most one corner there is no segment behind the agent to measure against.
    if (corner_ == 0) return false;
    const float d =
        DistanceToSegment(Flat(position_), Flat(path_.corners[corner_ - 1]), Flat(path_.corners[corner_]));
    return d > std::max(kStrayDistance, 2 * radius);
}

void NavAgent::PassCorners() {
    if (!hasPath()) return;
    // Walking itself stops on each corner; an object moved by others only has to come near.
    const float reach = updatePosition ? kMovedAway : std::max(0.1f, radius);
    while (corner_ + 1 < path_.corners.size()) {
        const Vector2 c = Flat(path_.corners[corner_]);
        const Vector2 along = c - Flat(path_.corners[corner_ - 1]);
        const Vector2 p = Flat(position_);
        // A positive dot product means the agent is beyond the corner along the incoming segment,
        // so the corner counts as passed even outside `reach`. The loop condition keeps the last
        // corner as the goal.
        if (glm::distance(p, c) > reach && glm::dot(p - c, along) <= 0) break;
        ++corner_;
    }
}

void NavAgent::Steer() {
    desiredVelocity_ = Vector3(0);
    if (!hasPath() || stopped_) return;
    const float left = remainingDistance() - stoppingDistance;
    const Vector3 to = path_.corners[corner_] - position_;
    const float len = glm::length(to);
    if (left <= 0 || len < 1e-5f) return;
    float want = std::max(speed, 0.f);
    // The speed that can still be braked away over the distance left: with 0.25 m to go and an
    // acceleration of 8, sqrt(2 * 8 * 0.25) = 2 m/s.
    if (autoBraking) want = std::min(want, std::sqrt(2 * std::max(acceleration, 0.f) * left));
    desiredVelocity_ = to / len * want;
}

void NavAgent::Walk(float dt) {
    // After Stop the wanted speed is zero but the pace falls gradually, so the agent keeps
    // following its path while it brakes.
    pace_ = MoveTowards(pace_, glm::length(desiredVelocity_), std::max(acceleration, 0.f) * dt);
    const Vector3 start = position_;
    float step = hasPath() ? pace_ * dt : 0;
    while (step > 0) {
        const Vector3 c = path_.corners[corner_];
        const float d = glm::distance(position_, c);
        // A step is spent across corners: 0.35 m with the corner 0.2 m away leaves 0.15 m for the
        // next segment. `step` is above zero, so `d` is too when this branch divides by it.
        if (step < d) {
            position_ += (c - position_) / d * step;
            break;
        }
        position_ = c;
        step -= d;
        if (corner_ + 1 == path_.corners.size()) {
            pace_ = 0;  // the end of the path
            break;
        }
        ++corner_;
    }
    if (position_ == start) {
        velocity_ = Vector3(0);
        return;
    }
    // The straight line between corners can leave the surface in height; sampling puts the agent
    // back on it.
    position_ = OnMesh(position_);
    velocity_ = dt > 0 ? (position_ - start) / dt : Vector3(0);
    transform()->SetPosition(position_);
    written_ = position_;
    Steer();  // what it wants from here on
}

void NavAgent::Turn(float dt) {
    if (glm::length(Flat(velocity_)) < kTurnSpeed) return;
    const float current = transform()->eulerAngles().y;
    const float wanted = glm::degrees(std::atan2(velocity_.x, velocity_.z));
    const float maxTurn = std::max(angularSpeed, 0.f) * dt;
    // Pitch and roll become zero. Heading 350 with 10 wanted, at 120 degrees/s and a dt of 0.05,
    // turns by 6 of the 20 degrees, to 356.
    transform()->SetRotation(
        Euler(0, current + std::clamp(DeltaAngle(current, wanted), -maxTurn, maxTurn), 0));
}

Vector3 NavAgent::OnMesh(const Vector3& p) const {
    NavMesh* mesh = CurrentMesh();
    const auto hit = mesh ? mesh->SamplePosition(p, std::max(height, 0.5f)) : std::nullopt;
    return hit ? hit->position : p;
}

void NavAgent::VisitFields(FieldVisitor& v) const {
    v.Field("hasPath", hasPath());
    v.Field("remainingDistance", remainingDistance());
    v.Field("isStopped", stopped_);
    v.Field("pathStatus", std::string(ToString(pathStatus())));
    v.Field("speed", speed);
}

}  // namespace tv
