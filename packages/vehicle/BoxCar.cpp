#include "packages/vehicle/BoxCar.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "packages/vehicle/CarController.h"
#include "packages/vehicle/WheelCollider.h"

namespace tv {

namespace {

constexpr float kWheelRadius = 0.34f;
constexpr float kTrack = 0.8f, kAxle = 1.35f;
constexpr float kWheelHeight = 0.34f;  // wheel centres above the root at half suspension travel

GameObject* Part(const std::string& name, Transform* parent, const Vector3& localPosition) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform()->SetLocalPosition(localPosition);
    return g;
}

void Paint(GameObject& g, std::shared_ptr<Mesh> mesh, const Color& c) {
    g.AddComponent<MeshRenderer>(std::move(mesh), std::make_shared<Material>("Lit", c));
}

}  // namespace

CarController* BuildBoxCar(const std::string& name, const Vector3& position, float yawDegrees,
                           const Color& paint, Transform* parent) {
    GameObject* root = GameObject::Create(name, parent);
    root->transform()->SetPositionAndRotation(position, Euler(0, yawDegrees, 0));
    auto* rb = root->AddComponent<Rigidbody>();
    rb->SetMass(1200);
    rb->SetCenterOfMass({0, 0.35f, 0.1f});

    const Vector3 bodySize{1.8f, 0.55f, 4.2f};
    GameObject* body = Part("Body", root->transform(), {0, 0.62f, 0});
    body->AddComponent<BoxCollider>()->SetSize(bodySize);
    Paint(*body, MeshBuilders::Box(bodySize), paint);
    GameObject* cabin = Part("Cabin", body->transform(), {0, 0.5f, -0.3f});
    Paint(*cabin, MeshBuilders::Box({1.6f, 0.45f, 2.f}), Color{0.15f, 0.18f, 0.22f});

    Transform* wheelColliders = Part("Wheel Colliders", root->transform(), {0, 0, 0})->transform();
    Transform* models = Part("Wheel Models", root->transform(), {0, 0, 0})->transform();
    const auto tyre = MeshBuilders::Cylinder(kWheelRadius, 0.26f, 12, Color{0.08f, 0.08f, 0.08f});
    const struct {
        const char* name;
        float x, z;
    } wheels[] = {{"Wheel_FL", -kTrack, kAxle},
                  {"Wheel_FR", kTrack, kAxle},
                  {"Wheel_BL", -kTrack, -kAxle},
                  {"Wheel_BR", kTrack, -kAxle}};
    for (const auto& w : wheels) {
        auto* wc = Part(w.name, wheelColliders, {w.x, kWheelHeight, w.z})->AddComponent<WheelCollider>();
        wc->radius = kWheelRadius;
        GameObject* model = Part(std::string(w.name) + "_Model", models, {w.x, kWheelHeight, w.z});
        // The tyre's axis is the model's x axis (the cylinder is built along y).
        GameObject* t = Part("Tyre", model->transform(), {0, 0, 0});
        t->transform()->SetLocalRotation(Euler(0, 0, 90));
        Paint(*t, tyre, Color::White());
        wc->wheelModel = model;
    }
    return root->AddComponent<CarController>();
}

}  // namespace tv
