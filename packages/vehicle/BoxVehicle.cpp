/*
 * Assembles a vehicle's object tree from a shape: a root with the Rigidbody, a body with a box
 * collider, and for each wheel a WheelCollider object and a separate visible model. Both wheel
 * groups sit at the root's origin, so one centre position serves the collider and its model. The
 * caller gets the root, the body and the wheels, to tune and to add a controller.
 */
#include "packages/vehicle/BoxVehicle.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "packages/vehicle/WheelCollider.h"

namespace tv {

namespace {

GameObject* Part(const std::string& name, Transform* parent, const Vector3& localPosition) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform()->SetLocalPosition(localPosition);
    return g;
}

// Each call makes its own material, while the mesh may be shared between objects.
void Paint(GameObject& g, std::shared_ptr<Mesh> mesh, const Color& c) {
    g.AddComponent<MeshRenderer>(std::move(mesh), std::make_shared<Material>("Lit", c));
}

}  // namespace

BoxVehicle BuildBoxVehicle(const BoxVehicleShape& shape, const std::string& name, const Vector3& position,
                           float yawDegrees, const Color& paint, Transform* parent) {
    GameObject* root = GameObject::Create(name, parent);
    root->transform()->SetPositionAndRotation(position, Euler(0, yawDegrees, 0));
    auto* rb = root->AddComponent<Rigidbody>();
    rb->SetMass(shape.mass);
    rb->SetCenterOfMass(shape.centerOfMass);

    GameObject* body = Part(shape.bodyName, root->transform(), {0, shape.bodyHeight, 0});
    body->AddComponent<BoxCollider>()->SetSize(shape.bodySize);
    Paint(*body, MeshBuilders::Box(shape.bodySize), paint);

    BoxVehicle vehicle{root, body, {}};
    Transform* wheelColliders = Part("Wheel Colliders", root->transform(), {0, 0, 0})->transform();
    Transform* models = Part("Wheel Models", root->transform(), {0, 0, 0})->transform();
    // One mesh serves all the wheels, since they have the same radius and width.
    const auto tyre =
        MeshBuilders::Cylinder(shape.wheelRadius, shape.tyreWidth, 12, Color{0.08f, 0.08f, 0.08f});
    for (const BoxWheel& w : shape.wheels) {
        // One radius up, so the tyre's lowest point is level with the root: a 0.32 m wheel has its
        // centre at 0.32 m.
        const Vector3 centre{w.x, shape.wheelRadius, w.z};
        auto* wc = Part(w.name, wheelColliders, centre)->AddComponent<WheelCollider>();
        wc->radius = shape.wheelRadius;
        GameObject* model = Part(std::string(w.name) + "_Model", models, centre);
        // The tyre's axis is the model's x axis (the cylinder is built along y).
        GameObject* t = Part("Tyre", model->transform(), {0, 0, 0});
        // The turn is on a child, so the model object itself keeps the vehicle's axes.
        t->transform()->SetLocalRotation(Euler(0, 0, 90));
        Paint(*t, tyre, Color::White());
        // Links the collider to the object that shows it; the two lie in different branches of the
        // tree.
        wc->wheelModel = model;
        vehicle.wheels.push_back(wc);
    }
    return vehicle;
}

// Adds only a renderer, so such a part does not change the vehicle's collision shape.
GameObject* AddBoxPart(const std::string& name, Transform* parent, const Vector3& localPosition,
                       const Vector3& size, const Color& color) {
    GameObject* g = Part(name, parent, localPosition);
    Paint(*g, MeshBuilders::Box(size), color);
    return g;
}

}  // namespace tv
