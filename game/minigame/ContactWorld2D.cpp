/*
 * Uses Box2D purely to detect touches between the mini-game's colliders. Each fixed step copies
 * the objects' positions and angles into the bodies, steps the world and then tells both sides of
 * every pair that began to touch. Collider2D adds its body when enabled and removes it when
 * disabled, which matters because a body holds the plain address of its collider.
 */
#include "game/minigame/ContactWorld2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/minigame/Collider2D.h"

#include <box2d/box2d.h>

#include <utility>
#include <vector>

namespace {

Collider2D* Owner(b2Body* b) { return reinterpret_cast<Collider2D*>(b->GetUserData().pointer); }

// Notes the pairs that began touching; they are told after the step, when Box2D is not busy.
struct Began : b2ContactListener {
    // Held as Refs, because a receiver told of an earlier pair may destroy a collider that is
    // still waiting here.
    std::vector<std::pair<tv::Ref<Collider2D>, tv::Ref<Collider2D>>> pairs;
    void BeginContact(b2Contact* c) override {
        pairs.emplace_back(Owner(c->GetFixtureA()->GetBody()), Owner(c->GetFixtureB()->GetBody()));
    }
};

void Tell(Collider2D& self, Collider2D& other) {
    for (tv::Component* c : self.gameObject()->GetComponents<tv::Component>())
        if (auto* r = dynamic_cast<ContactReceiver2D*>(c); r && c->isActiveAndEnabled())
            r->OnTriggerEnter2D(other);
}

}  // namespace

struct ContactWorld2D::Impl {
    b2World world{b2Vec2(0, 0)};
    Began began;
};

ContactWorld2D::ContactWorld2D() : impl_(std::make_unique<Impl>()) {
    // The world keeps only a pointer to the listener, so both live together in Impl.
    impl_->world.SetContactListener(&impl_->began);
}

ContactWorld2D::~ContactWorld2D() = default;

int ContactWorld2D::bodyCount() const { return impl_->world.GetBodyCount(); }

void* ContactWorld2D::AddBody(Collider2D& c) {
    b2BodyDef def;
    // Box2D makes contacts only when at least one of the two bodies is dynamic, so two kinematic
    // ones pass unnoticed.
    def.type = c.moving ? b2_dynamicBody : b2_kinematicBody;
    def.gravityScale = 0;
    def.allowSleep = false;  // bodies are placed, never pushed: a sleeping one would miss contacts
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    b2Body* body = impl_->world.CreateBody(&def);
    b2FixtureDef fixture;
    // A sensor reports overlaps but gets no collision response.
    fixture.isSensor = true;
    fixture.density = 1;
    b2PolygonShape box;
    b2CircleShape circle;
    if (c.shape == Shape2D::Circle) {
        circle.m_radius = c.size.x / 2;
        fixture.shape = &circle;
    } else {
        // SetAsBox takes half extents: a size of 2 by 1 becomes 1 and 0.5.
        box.SetAsBox(c.size.x / 2, c.size.y / 2);
        fixture.shape = &box;
    }
    body->CreateFixture(&fixture);
    return body;
}

void ContactWorld2D::RemoveBody(void* body) { impl_->world.DestroyBody(static_cast<b2Body*>(body)); }

void ContactWorld2D::FixedUpdate() {
    // Positions are taken relative to this object, so Box2D gets small coordinates even when the
    // mini-game sits far from the origin.
    const tv::Vector3 origin = transform()->position();
    for (b2Body* b = impl_->world.GetBodyList(); b; b = b->GetNext()) {
        const tv::Transform* t = Owner(b)->transform();
        const tv::Vector3 p = t->position() - origin;
        const float angle = glm::radians(t->eulerAngles().z);
        if (b->GetPosition() != b2Vec2(p.x, p.y) || b->GetAngle() != angle)
            b->SetTransform({p.x, p.y}, angle);
    }
    impl_->world.Step(tv::Time::fixedDeltaTime, 1, 1);
    // Empties the list as it is taken, or the next step would tell the same pairs again.
    auto pairs = std::exchange(impl_->began.pairs, {});
    for (auto& [a, b] : pairs) {
        if (a && b) Tell(*a, *b);
        // Checked again, since the first call may have destroyed either collider.
        if (a && b) Tell(*b, *a);
    }
}
