#include "packages/vehicle/RaycastVehicle.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BulletAccess.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/Rigidbody.h"
#include "packages/vehicle/WheelCollider.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tv {

namespace {

// Wheels hang along the chassis' −y and turn about its x axis; forward is +z.
const btVector3 kWheelDirection(0, -1, 0);
const btVector3 kWheelAxle(-1, 0, 0);
constexpr float kRpmPerRadianPerSecond = 60.f / (2 * std::numbers::pi_v<float>);

// The nearest solid hit along a suspension ray that is not the vehicle itself, and which part of
// a compound it was.
struct GroundRay : btCollisionWorld::ClosestRayResultCallback {
    GroundRay(const btVector3& from, const btVector3& to, const btCollisionObject* self)
        : ClosestRayResultCallback(from, to), self(self) {
        // The default ray test against convex shapes is coarse on large boxes (a ground slab);
        // the GJK cast is exact enough for a suspension.
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (obj == self || !obj->hasContactResponse()) return false;
        return ClosestRayResultCallback::needsCollision(proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }
    const btCollisionObject* self;
    int part = -1;
};

Collider* ColliderOf(const btCollisionObject* obj, int part) {
    if (!obj) return nullptr;
    const auto* link = static_cast<const PhysicsLink*>(obj->getUserPointer());
    return link ? link->ColliderAt(part) : nullptr;
}

}  // namespace

// Casts the suspension rays in wheel order and remembers what each one hit.
struct WheelRaycaster : btVehicleRaycaster {
    btCollisionWorld* world = nullptr;
    const btCollisionObject* self = nullptr;
    std::vector<Collider*> hits;
    size_t next = 0;

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        GroundRay ray(from, to, self);
        world->rayTest(from, to, ray);
        Collider* hit = nullptr;
        if (ray.hasHit()) {
            result.m_hitPointInWorld = ray.m_hitPointWorld;
            result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
            result.m_distFraction = ray.m_closestHitFraction;
            hit = ColliderOf(ray.m_collisionObject, ray.part);
        }
        if (next < hits.size()) hits[next] = hit;
        ++next;
        // Any non-null value marks a hit; the vehicle treats the ground as fixed.
        return ray.hasHit() ? const_cast<btCollisionObject*>(ray.m_collisionObject) : nullptr;
    }
};

struct RaycastVehicle::Impl {
    Rigidbody& body;
    std::vector<Ref<WheelCollider>> wheels;
    WheelRaycaster raycaster;
    btRaycastVehicle::btVehicleTuning tuning;
    std::unique_ptr<btRaycastVehicle> vehicle;
    std::vector<WheelCommand> commands;
    std::vector<WheelCollider::State> states;
    std::vector<float> spin;  // degrees about the axle
    unsigned long long step = 0, published = 0;

    Impl(Rigidbody& b, std::vector<Ref<WheelCollider>> w) : body(b), wheels(std::move(w)) {}

    void Build(btRigidBody* chassis) {
        raycaster.self = chassis;
        raycaster.hits.assign(wheels.size(), nullptr);
        vehicle = std::make_unique<btRaycastVehicle>(tuning, chassis, &raycaster);
        vehicle->setCoordinateSystem(0, 1, 2);
        const Transform& root = *body.transform();
        for (auto& w : wheels) {
            // The wheel object marks the wheel centre at half travel; the suspension hangs from
            // half a travel above it. Connection points are in the body's (centre of mass) frame.
            const Vector3 local =
                root.InverseTransformPoint(w->transform()->position()) - body.centerOfMass();
            const Vector3 top = local + Vec3::up * (w->suspensionDistance * 0.5f);
            btWheelInfo& info = vehicle->addWheel(ToBt(top), kWheelDirection, kWheelAxle,
                                                  w->suspensionDistance, w->radius, tuning, false);
            // Bullet leaves the load unset until the first step; the rolling resistance reads it.
            info.m_wheelsSuspensionForce = 0;
        }
        states.assign(wheels.size(), {});
        spin.assign(wheels.size(), 0.f);
        chassis->setActivationState(DISABLE_DEACTIVATION);
    }

    void Apply(float rollInfluence, float dt) {
        const float mass = std::max(body.mass(), 1.f);
        for (int i = 0; i < vehicle->getNumWheels(); ++i) {
            const WheelCollider& w = *wheels[i];
            const WheelCommand& c = commands[i];
            btWheelInfo& info = vehicle->getWheelInfo(i);
            info.m_wheelsRadius = std::max(0.05f, w.radius);
            info.m_suspensionRestLength1 = std::max(0.01f, w.suspensionDistance);
            info.m_maxSuspensionTravelCm = info.m_suspensionRestLength1 * 100;
            // Bullet's suspension works per unit of chassis mass.
            info.m_suspensionStiffness = w.suspensionSpring / mass;
            info.m_wheelsDampingCompression = w.suspensionDamper / mass;
            info.m_wheelsDampingRelaxation = w.suspensionDamper / mass;
            info.m_maxSuspensionForce = 1e7f;
            info.m_frictionSlip = std::max(0.f, w.grip * c.gripScale);
            info.m_rollInfluence = rollInfluence;
            info.m_steering = c.steerAngle * std::numbers::pi_v<float> / 180.f;
            info.m_engineForce = c.driveForce;
            // Bullet takes the brake as the largest rolling impulse of one step; the tyre's rolling
            // resistance comes from the load of the step before.
            const float rolling =
                std::max(0.f, w.rollingResistance) * std::max(0.f, info.m_wheelsSuspensionForce);
            info.m_brake = (std::max(0.f, c.brakeForce) + rolling) * dt;
        }
    }

    // Reads each wheel's contact after the vehicle's update: what it stands on, slip and spin.
    void AfterStep(float dt) {
        ++step;
        const btRigidBody* chassis = vehicle->getRigidBody();
        const Quaternion rot = FromBt(chassis->getWorldTransform().getRotation());
        const btVector3 com = chassis->getCenterOfMassPosition();
        for (int i = 0; i < vehicle->getNumWheels(); ++i) {
            const btWheelInfo& info = vehicle->getWheelInfo(i);
            const WheelCommand& c = commands[i];
            WheelCollider::State& s = states[i];
            const float radius = info.m_wheelsRadius;
            s.steerAngle = c.steerAngle;
            s.steered = rot * AngleAxis(c.steerAngle, Vec3::up);
            s.grounded = info.m_raycastInfo.m_isInContact;
            s.compression =
                1 -
                std::clamp(info.m_raycastInfo.m_suspensionLength / info.m_suspensionRestLength1, 0.f, 1.f);
            s.position = FromBt(info.m_raycastInfo.m_hardPointWS + info.m_raycastInfo.m_wheelDirectionWS *
                                                                       info.m_raycastInfo.m_suspensionLength);
            float surface = 0;  // wheel surface speed along its heading
            if (s.grounded) {
                const Vector3 normal = FromBt(info.m_raycastInfo.m_contactNormalWS);
                const Vector3 right = Normalized(s.steered * Vec3::right);
                const Vector3 fwd = Normalized(glm::cross(right, normal));
                const btVector3 contact = info.m_raycastInfo.m_contactPointWS;
                const Vector3 v = FromBt(chassis->getVelocityInLocalPoint(contact - com));
                const float vf = glm::dot(v, fwd), vs = glm::dot(v, right);
                const float ground = std::max(1.f, std::sqrt(vf * vf + vs * vs));
                s.hit.collider = raycaster.hits[i];
                s.hit.point = FromBt(contact);
                s.hit.normal = normal;
                s.hit.sidewaysSlip = vs / ground;
                if (c.locked) {
                    s.hit.forwardSlip = -vf / ground;
                    surface = 0;
                } else {
                    // Drive beyond the grip spins the wheel faster than the ground moves.
                    const float spinning = c.driveForce != 0 ? 1 - info.m_skidInfo : 0.f;
                    s.hit.forwardSlip = std::copysign(spinning, c.driveForce);
                    surface = vf + s.hit.forwardSlip * ground;
                }
                s.rpm = surface / radius * kRpmPerRadianPerSecond;
            } else {
                s.hit = {};
                // A wheel in the air keeps turning and slowly runs down, or stops when locked.
                s.rpm = c.locked ? 0 : s.rpm * 0.99f;
            }
            spin[i] = std::fmod(spin[i] + s.rpm * 6 * dt, 360.f);
            s.rotation = s.steered * AngleAxis(spin[i], Vec3::right);
        }
    }
};

RaycastVehicle::RaycastVehicle(Rigidbody& body, std::vector<Ref<WheelCollider>> wheels)
    : impl_(std::make_unique<Impl>(body, std::move(wheels))) {}

RaycastVehicle::~RaycastVehicle() = default;

bool RaycastVehicle::Step(std::span<const WheelCommand> commands, float rollInfluence, float dt) {
    Impl& m = *impl_;
    for (auto& w : m.wheels)
        if (!w) return false;
    // The physics world may have made a new Bullet body since the last step (a change of shape,
    // mass or kinematic state); the vehicle follows it.
    btRigidBody* chassis = BulletBody(m.body);
    if (m.vehicle && m.vehicle->getRigidBody() != chassis) m.vehicle.reset();
    if (!chassis || m.body.isKinematic()) return false;
    if (!m.vehicle) m.Build(chassis);
    m.raycaster.world = &BulletWorld();
    m.commands.assign(commands.begin(), commands.end());
    m.commands.resize(m.wheels.size());
    m.Apply(rollInfluence, dt);
    m.raycaster.next = 0;
    m.vehicle->updateVehicle(dt);
    m.AfterStep(dt);
    return true;
}

void RaycastVehicle::Publish() {
    Impl& m = *impl_;
    if (m.published == m.step) return;
    m.published = m.step;
    for (size_t i = 0; i < m.wheels.size(); ++i) {
        if (!m.wheels[i]) continue;
        m.wheels[i]->SetState(m.states[i]);
        m.wheels[i]->onGroundContact(*m.wheels[i]);
    }
}

void RaycastVehicle::UpdateModels() const {
    for (auto& w : impl_->wheels)
        if (w) w->UpdateModel();
}

}  // namespace tv
