/*
 * Drives a particle system through fixed 1/60 s frames and checks it from outside, by its live
 * count or by the corner positions and bounds of the mesh it builds. Where a test calls Emit,
 * playOnAwake is cleared before the first frame, so that call alone decides how many particles
 * exist.
 */
#include "RenderFixture.h"

#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"

namespace tv::test {
namespace {

class Particles : public RenderTest {
protected:
    Particles() { Random::InitState(7); }
    ParticleSystem* NewSystem() {
        GameObject* g = GameObject::Create("Sparks");
        g->transform()->SetPosition({0, 10, 0});
        return g->AddComponent<ParticleSystem>();
    }
};

TEST_F(Particles, EmitsAtItsRateAndParticlesDieOfAge) {
    ParticleSystem* p = NewSystem();
    p->emissionRate = 30;
    p->startLifetime = 1;
    Frames(30);  // half a second
    EXPECT_NEAR(p->particleCount(), 15, 1);
    p->Stop();
    // One frame more than the one-second lifetime, so even a particle born just before Stop has
    // aged out.
    Frames(61);
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_FALSE(p->isPlaying());
}

TEST_F(Particles, BurstsStopAtTheLimit) {
    ParticleSystem* p = NewSystem();
    p->playOnAwake = false;
    p->maxParticles = 50;
    p->Emit(80);
    EXPECT_EQ(p->particleCount(), 50);
    Frames(1);
    EXPECT_EQ(p->particleCount(), 50);  // not playing: nothing more
}

TEST_F(Particles, GravityPullsDownAndQuadsFaceTheMainCamera) {
    Camera* cam = NewCamera({0, 10, -10}, {0, 10, 0});
    cam->gameObject()->tag = "MainCamera";
    ParticleSystem* p = NewSystem();
    p->playOnAwake = false;
    p->startSpeed = 0;
    p->gravityModifier = 1;
    p->shape = ParticleShape::Box;
    p->boxSize = {0.001f, 0.001f, 0.001f};
    p->Emit(1);
    Frames(60);  // one second of falling: about 4.9 m
    const Mesh* m = p->RenderMesh();
    ASSERT_NE(m, nullptr);
    EXPECT_NEAR(m->bounds.center.y, 10 - 4.9f, 0.2f);
    EXPECT_NEAR(m->bounds.extents.z, 0.f, 1e-3f);  // flat towards the camera looking along z
    EXPECT_NEAR(m->bounds.extents.x, p->startSize / 2, 1e-3f);
}

TEST_F(Particles, ConeSpreadsWithinItsAngle) {
    ParticleSystem* p = NewSystem();
    p->playOnAwake = false;
    p->coneAngle = 30;
    // With no radius the particles start at the cone's tip, so the angle measured from the emitter
    // equals the angle of flight.
    p->coneRadius = 0;
    p->startSpeed = 1;
    p->startLifetime = 10;
    p->Emit(200);
    Frames(60);
    const Mesh* m = p->RenderMesh();
    // Every particle is within 30° of +z after one second at unit speed.
    for (size_t i = 0; i < m->positions.size(); i += 4) {
        // Corners i and i + 2 are opposite in a four-corner quad, so their midpoint is the
        // particle; taking off the emitter's position leaves its path from the tip.
        const Vector3 centre = (m->positions[i] + m->positions[i + 2]) * 0.5f - Vector3{0, 10, 0};
        EXPECT_LE(Angle(centre, Vec3::forward), 30.5f);
    }
}

}  // namespace
}  // namespace tv::test
