#include "packages/motorbike/BoxBike.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "packages/motorbike/BikeController.h"
#include "packages/vehicle/WheelCollider.h"

namespace tv {

namespace {

constexpr float kWheelRadius = 0.32f;
constexpr float kAxle = 0.72f;  // wheel centres before and behind the root

GameObject* Part(const std::string& name, Transform* parent, const Vector3& localPosition) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform()->SetLocalPosition(localPosition);
    return g;
}

void Paint(GameObject& g, std::shared_ptr<Mesh> mesh, const Color& c) {
    g.AddComponent<MeshRenderer>(std::move(mesh), std::make_shared<Material>("Lit", c));
}

}  // namespace

BikeController* BuildBoxBike(const std::string& name, const Vector3& position, float yawDegrees,
                             const Color& paint, Transform* parent) {
    GameObject* root = GameObject::Create(name, parent);
    root->transform()->SetPositionAndRotation(position, Euler(0, yawDegrees, 0));
    auto* rb = root->AddComponent<Rigidbody>();
    rb->SetMass(220);
    rb->SetCenterOfMass({0, 0.55f, 0});

    const Vector3 bodySize{0.35f, 0.45f, 1.5f};
    GameObject* body = Part("BodyBike", root->transform(), {0, 0.7f, 0});
    body->AddComponent<BoxCollider>()->SetSize(bodySize);
    Paint(*body, MeshBuilders::Box(bodySize), paint);
    Paint(*Part("Seat", body->transform(), {0, 0.28f, -0.25f}), MeshBuilders::Box({0.3f, 0.1f, 0.6f}),
          Color{0.1f, 0.1f, 0.1f});

    Transform* wheelColliders = Part("Wheel Colliders", root->transform(), {0, 0, 0})->transform();
    Transform* models = Part("Wheel Models", root->transform(), {0, 0, 0})->transform();
    const auto tyre = MeshBuilders::Cylinder(kWheelRadius, 0.14f, 12, Color{0.08f, 0.08f, 0.08f});
    const struct {
        const char* name;
        float z;
    } wheels[] = {{"Wheel_F", kAxle}, {"Wheel_R", -kAxle}};
    for (const auto& w : wheels) {
        auto* wc = Part(w.name, wheelColliders, {0, kWheelRadius, w.z})->AddComponent<WheelCollider>();
        wc->radius = kWheelRadius;
        wc->suspensionSpring = 16000;
        wc->suspensionDamper = 1800;
        wc->grip = 1.6f;
        GameObject* model = Part(std::string(w.name) + "_Model", models, {0, kWheelRadius, w.z});
        GameObject* t = Part("Tyre", model->transform(), {0, 0, 0});
        t->transform()->SetLocalRotation(Euler(0, 0, 90));
        Paint(*t, tyre, Color::White());
        wc->wheelModel = model;
    }
    return root->AddComponent<BikeController>();
}

}  // namespace tv
