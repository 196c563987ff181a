#pragma once
// A fresh engine per test with helpers to build boxes, balls and a listener that records the
// physics callbacks its object receives.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tv::test {

// Records "enter:NAME", "exit:NAME" and "hit:NAME" with the other collider's object name.
class Listener : public Component {
public:
    void OnTriggerEnter(Collider& other) override { events.push_back("enter:" + other.gameObject()->name); }
    void OnTriggerExit(Collider& other) override { events.push_back("exit:" + other.gameObject()->name); }
    void OnCollisionEnter(const Collision& c) override {
        events.push_back("hit:" + c.collider->gameObject()->name);
        collisions.push_back(c);
    }
    std::vector<std::string> events;
    std::vector<Collision> collisions;
};

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() { Log::SetEcho(false); }

    GameObject* Object(const std::string& name, const Vector3& at, Transform* parent = nullptr) {
        GameObject* g = GameObject::Create(name, parent);
        g->transform()->SetPosition(at);
        return g;
    }
    BoxCollider* Box(const std::string& name, const Vector3& at, const Vector3& size, bool trigger = false) {
        auto* b = Object(name, at)->AddComponent<BoxCollider>();
        b->SetSize(size);
        b->SetTrigger(trigger);
        return b;
    }
    // A dynamic ball of radius 0.5 m and 1 kg.
    Rigidbody* Ball(const std::string& name, const Vector3& at, float radius = 0.5f) {
        GameObject* g = Object(name, at);
        g->AddComponent<SphereCollider>()->SetRadius(radius);
        return g->AddComponent<Rigidbody>();
    }
    void Ground() { Box("Ground", {0, -0.5f, 0}, {100, 1, 100}); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kFrame);
    }
    // One fixed step per frame.
    static constexpr float kFrame = Time::fixedDeltaTime;
    Engine engine;
};

}  // namespace tv::test
