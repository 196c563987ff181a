#pragma once
// Simple particles (snow, sparks, dust): emitted from a box or a cone at a steady rate or in
// bursts, moved by their start velocity and gravity, and drawn as quads facing the main camera.
// Random draws go through tv::Random, so a seeded run replays the same particles.
#include "engine/render/Renderer.h"

#include <memory>
#include <vector>

namespace tv {

enum class ParticleShape { Box, Cone };
enum class ParticleSpace { World, Local };

class ParticleSystem : public Renderer {
public:
    // Starts with a blended material of its own showing a soft round dot.
    ParticleSystem();

    bool playOnAwake = true;  // starts playing at Start
    float emissionRate = 10;  // particles per second while playing
    float startLifetime = 2;  // seconds
    float startSpeed = 2;     // world units per second along the emission direction
    float startSize = 0.2f;   // world units
    Color startColor = Color::White();
    bool fadeOut = true;        // alpha falls to zero over a particle's life
    float gravityModifier = 0;  // times 9.81 m/s² downwards
    ParticleShape shape = ParticleShape::Cone;
    Vector3 boxSize{1, 1, 1};  // Box: spawn anywhere inside, moving along the object's forward axis
    float coneAngle = 25;      // Cone: degrees off the forward axis
    float coneRadius = 0.1f;   // Cone: spawn disc radius
    ParticleSpace simulationSpace = ParticleSpace::World;
    int maxParticles = 1000;

    void Play();
    // Stops emitting; living particles finish their lives.
    void Stop();
    void Clear();
    // Spawns `count` particles now (up to maxParticles), playing or not.
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    // playOnAwake is read here, so the code that adds the system can still turn it off.
    void Start() override;
    void Update() override;
    const Mesh* RenderMesh() const override;
    // Particles are built in world space.
    Matrix4 RenderMatrix() const override { return Matrix4{1.f}; }
    void VisitFields(FieldVisitor& v) const override;

private:
    struct Particle {
        Vector3 position, velocity;  // in the simulation space
        float age = 0, lifetime = 1, size = 1;
        Color color;
    };
    Vector3 ToWorld(const Vector3& p) const;

    std::vector<Particle> particles_;
    bool playing_ = false;
    float toEmit_ = 0;  // fraction of a particle carried to the next frame
    mutable Mesh mesh_;
    mutable long long builtFrame_ = -1;
};

}  // namespace tv
