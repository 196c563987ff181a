/*
 * Simulates particles on the CPU and turns them into one mesh of camera-facing quads. Update ages
 * and moves the living particles, removes the expired ones and then, while playing, passes the
 * whole particles due to Emit. RenderMesh rebuilds the quads when first asked in a frame and gives
 * later callers the same mesh. Particles stay in the simulation space until ToWorld converts their
 * positions for drawing.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace tv {
namespace {

constexpr float kGravity = 9.81f;

// A white dot with a soft edge, shared by every particle system.
std::shared_ptr<Texture> DotTexture() {
    // Built on the first call and then kept, so later systems reuse the same texture.
    static const std::shared_ptr<Texture> dot = [] {
        constexpr int n = 16;
        auto t = std::make_shared<Texture>(n, n);
        t->name = "ParticleDot";
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Distance of the pixel's centre from the middle of the texture, where 1 is the
                // edge of the dot. Alpha stays full up to 2/3, is 0.3 at 0.9 and reaches 0 at 1.
                const float d = glm::length(Vector2{x + 0.5f, y + 0.5f} / float(n) * 2.f - 1.f);
                t->SetPixel(x, y, {1, 1, 1, Clamp01((1 - d) * 3)});
            }
        t->Apply();
        return t;
    }();
    return dot;
}

}  // namespace

ParticleSystem::ParticleSystem() {
    auto m = std::make_shared<Material>("UnlitTransparent");
    m->name = "Particle";
    m->mainTexture = DotTexture();
    SetMaterial(std::move(m));
    twoSided = true;
}

void ParticleSystem::Start() {
    if (playOnAwake) Play();
}

void ParticleSystem::Play() { playing_ = true; }
void ParticleSystem::Stop() {
    playing_ = false;
    // Drops the carried fraction, so the next Play starts counting from zero.
    toEmit_ = 0;
}
void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    // The lower limit matters when maxParticles was reduced below the number already alive. A
    // negative count spawns nothing.
    const int room = std::max(0, maxParticles - particleCount());
    for (int i = 0; i < std::min(count, room); ++i) {
        Particle p;
        Vector3 local, direction = Vec3::forward;
        if (shape == ParticleShape::Box) {
            local = {Random::Range(-0.5f, 0.5f) * boxSize.x, Random::Range(-0.5f, 0.5f) * boxSize.y,
                     Random::Range(-0.5f, 0.5f) * boxSize.z};
        } else {
            // Uniform over the disc (square root of the radius draw), tilted off forward up to the cone
            // angle.
            const float turn = Random::Range(0.f, 360.f), r = coneRadius * std::sqrt(Random::value());
            // Position and tilt share the same turn, so both lie in one plane through the forward
            // axis. A radius draw of 0.25 gives half the radius, which encloses a quarter of the
            // disc.
            local = AngleAxis(turn, Vec3::forward) * Vector3{r, 0, 0};
            direction = AngleAxis(turn, Vec3::forward) *
                        (AngleAxis(Random::Range(0.f, coneAngle), Vec3::up) * Vec3::forward);
        }
        // World particles take the object's transform once, at birth, and do not follow it
        // afterwards; local ones move with it through ToWorld.
        if (simulationSpace == ParticleSpace::World) {
            p.position = transform()->TransformPoint(local);
            p.velocity = transform()->TransformDirection(direction) * startSpeed;
        } else {
            p.position = local;
            p.velocity = direction * startSpeed;
        }
        // The minimum keeps the division by lifetime in RenderMesh away from zero.
        p.lifetime = std::max(startLifetime, 1e-3f);
        p.size = startSize;
        p.color = startColor;
        particles_.push_back(p);
    }
}

void ParticleSystem::Update() {
    const float dt = Time::deltaTime;
    Vector3 gravity = Vec3::down * (kGravity * gravityModifier);
    // Local velocities need gravity in the object's axes, so that it still points down in the
    // world when the object is rotated.
    if (simulationSpace == ParticleSpace::Local) gravity = transform()->InverseTransformDirection(gravity);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    // Removing the expired first makes room under maxParticles for this frame's new particles.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_) return;
    // At a rate of 10 and steps of 0.25 s the first frame reaches 2.5, emits 2 and keeps 0.5; the
    // next reaches 3 and emits 3. Particles that find no room are not owed later.
    toEmit_ += std::max(emissionRate, 0.f) * dt;
    const int whole = static_cast<int>(toEmit_);
    toEmit_ -= static_cast<float>(whole);
    Emit(whole);
}

Vector3 ParticleSystem::ToWorld(const Vector3& p) const {
    return simulationSpace == ParticleSpace::World ? p : transform()->TransformPoint(p);
}

const Mesh* ParticleSystem::RenderMesh() const {
    if (particles_.empty()) return nullptr;
    // Built once a frame for every camera, facing the main one.
    if (builtFrame_ == Time::frameCount && !mesh_.positions.empty()) return &mesh_;
    // Particles emitted after this build show up in the next frame's mesh.
    builtFrame_ = Time::frameCount;
    const Camera* cam = Camera::main();
    const Vector3 right = cam ? cam->transform()->right() : Vec3::right,
                  up = cam ? cam->transform()->up() : Vec3::up;
    mesh_.positions.clear();
    mesh_.uvs.clear();
    mesh_.colors.clear();
    mesh_.normals.clear();
    mesh_.subMeshes.assign(1, {});
    auto& tris = mesh_.subMeshes[0];
    for (const Particle& p : particles_) {
        const Vector3 c = ToWorld(p.position), r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
        Color color = p.color;
        // Update has removed everything with age >= lifetime, so the factor stays above zero: 0.5
        // s into a 2 s life it is 0.75.
        if (fadeOut) color.a *= 1 - p.age / p.lifetime;
        const uint32_t first = static_cast<uint32_t>(mesh_.positions.size());
        mesh_.positions.insert(mesh_.positions.end(), {c - r - u, c - r + u, c + r + u, c + r - u});
        mesh_.uvs.insert(mesh_.uvs.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        mesh_.colors.insert(mesh_.colors.end(), 4, color);
        tris.insert(tris.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    const Vector3 facing = cam ? -cam->transform()->forward() : Vec3::back;
    mesh_.normals.assign(mesh_.positions.size(), facing);
    mesh_.RecalculateBounds();
    mesh_.MarkChanged();
    return &mesh_;
}

void ParticleSystem::VisitFields(FieldVisitor& v) const {
    v.Field("isPlaying", playing_);
    v.Field("particleCount", particleCount());
}

}  // namespace tv
