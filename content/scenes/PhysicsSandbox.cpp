// A yard to try the physics: a pyramid of crates, a bouncing ball, a ramp, a kerb and a pad that
// lights up while something stands on it, and a capsule walker driven by WASD or the arrows
// (Space jumps).
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"

#include <memory>

namespace {

using namespace tv;

// Walks the capsule with the stick axes, jumps with "Jump", falls under its own gravity.
class SandboxWalker : public Component {
public:
    // Speeds are in units per second and gravity in units per second squared. A jump of 5 against
    // 15 rises about 5 * 5 / (2 * 15) = 0.83 units and is back at its starting height after about
    // 0.67 seconds.
    float speed = 4;
    float jumpSpeed = 5;
    float gravity = 15;

    // Needs a CharacterMover on the same object, which Build adds before this component.
    void Update() override {
        auto* mover = GetComponent<CharacterMover>();
        Vector3 input(Input::GetAxis("Horizontal"), 0, Input::GetAxis("Vertical"));
        // Two keys at once give (1, 1), about 1.41 long, which would make diagonals faster.
        // Shorter input is left alone, so a half-tilted stick still walks slowly.
        if (glm::length(input) > 1) input = glm::normalize(input);
        // On the ground the fall speed is set anew each frame, so none builds up while standing.
        // The -1 keeps a light downward push on the capsule, where 0 would let it hover over small
        // drops.
        if (mover->isGrounded())
            fall_ = Input::GetButtonDown("Jump") ? jumpSpeed : -1.f;
        else
            fall_ -= gravity * Time::deltaTime;
        // Walking and falling go into a single Move, scaled from per second to this frame's share.
        mover->Move((input * speed + Vec3::up * fall_) * static_cast<float>(Time::deltaTime));
        // A zero vector has no direction to look along, so without input the walker keeps its last
        // heading.
        if (glm::length(input) > 0.01f) transform()->SetRotation(LookRotation(input));
    }

private:
    float fall_ = 0;
};

// A trigger pad that turns green while anything is on it and says who came and went.
class SandboxPad : public Component {
public:
    void OnTriggerEnter(Collider& other) override {
        // Only the first arrival paints. With two crates on the pad the count goes 0, 1, 2, and
        // back at 1 the pad is still green; the last exit brings it to 0 and restores the yellow
        // that Build gave it.
        if (inside_++ == 0) Paint({0.2f, 0.85f, 0.3f, 1});
        Log::Info("{} entered the zone", other.gameObject()->name);
    }
    void OnTriggerExit(Collider& other) override {
        if (--inside_ == 0) Paint({0.85f, 0.8f, 0.2f, 1});
        Log::Info("{} left the zone", other.gameObject()->name);
    }

private:
    void Paint(const Color& c) {
        if (auto* r = GetComponent<MeshRenderer>()) r->material()->color = c;
    }
    int inside_ = 0;
};

std::shared_ptr<Material> Lit(const Color& c) { return std::make_shared<Material>("Lit", c); }

// Mesh and collider share one size and are centred on `at`, so a box resting on the ground needs y
// at half its height. No Rigidbody is added here; a caller that wants a falling body adds its own.
GameObject* Solid(const char* name, const Vector3& size, const Color& color, const Vector3& at,
                  const Vector3& euler = Vec3::zero) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetPosition(at);
    g->transform()->SetEulerAngles(euler);
    g->AddComponent<MeshRenderer>(MeshBuilders::Box(size), Lit(color));
    g->AddComponent<BoxCollider>()->SetSize(size);
    return g;
}

void Build(Scene&) {
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>()->intensity = 0.9f;

    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 9, -16});
    cam->transform()->LookAt({0, 0, 1});
    cam->AddComponent<Camera>()->fieldOfView = 55;

    GameObject* ground = GameObject::Create("Ground");
    ground->AddComponent<MeshRenderer>(MeshBuilders::Plane(40, 40, 8), Lit({0.45f, 0.62f, 0.35f, 1}));
    auto* floor = ground->AddComponent<BoxCollider>();
    floor->SetSize({40, 1, 40});
    // The box is 1 thick, so lowering its centre by 0.5 puts its top at y = 0, level with the
    // drawn plane.
    floor->SetCenter({0, -0.5f, 0});
    floor->SetBounciness(0.6f);

    // Crates in a pyramid, three, two and one.
    int n = 1;
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < 3 - row; ++i) {
            const std::string name = "Crate " + std::to_string(n++);
            // Each row is centred on x = 4 with 0.85 between centres, leaving gaps of 0.05. Row 0
            // stands at 3.15, 4 and 4.85, row 1 at 3.575 and 4.425, row 2 at 4; the centres rise
            // through 0.4, 1.2 and 2.
            GameObject* crate = Solid(name.c_str(), {0.8f, 0.8f, 0.8f}, {0.8f, 0.45f, 0.2f, 1},
                                      {4 + (i - (2 - row) * 0.5f) * 0.85f, 0.4f + row * 0.8f, 3});
            crate->AddComponent<Rigidbody>()->SetMass(5);
        }

    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->SetPosition({0, 6, 3});
    ball->AddComponent<MeshRenderer>(MeshBuilders::Sphere(0.5f, 6, 10), Lit({0.25f, 0.45f, 0.9f, 1}));
    auto* sphere = ball->AddComponent<SphereCollider>();
    sphere->SetBounciness(0.8f);
    ball->AddComponent<Rigidbody>();

    // Tilted by 15 degrees, the 6 long slab has one end about 0.78 below its centre at 0.6, so
    // that end sinks into the ground and leaves no lip to climb.
    Solid("Ramp", {3, 0.2f, 6}, {0.6f, 0.6f, 0.65f, 1}, {-6, 0.6f, 5}, {-15, 0, 0});
    Solid("Kerb", {4, 0.2f, 0.5f}, {0.7f, 0.7f, 0.7f, 1}, {-6, 0.1f, -1});
    Solid("Wall", {0.5f, 2, 8}, {0.75f, 0.7f, 0.65f, 1}, {-9.5f, 1, 2});

    GameObject* pad = Solid("Pad", {2.5f, 0.1f, 2.5f}, {0.85f, 0.8f, 0.2f, 1}, {0, 0.05f, -2});
    auto* zone = pad->GetComponent<BoxCollider>();
    // The collider from Solid becomes a zone 2 high, from y = 0.05 to 2.05, while the drawn pad
    // stays 0.1 thin. As a trigger it reports bodies instead of holding them up.
    zone->SetSize({2.5f, 2, 2.5f});
    zone->SetCenter({0, 1, 0});
    zone->SetTrigger(true);
    pad->AddComponent<SandboxPad>();

    GameObject* walker = GameObject::Create("Walker");
    walker->transform()->SetPosition({0, 0.9f, -8});  // the capsule's centre
    walker->AddComponent<MeshRenderer>(MeshBuilders::Capsule(0.4f, 1.8f, 10, 3), Lit({0.9f, 0.3f, 0.35f, 1}));
    auto* mover = walker->AddComponent<CharacterMover>();
    // Radius and height repeat those of the capsule mesh below the hood; change both together, and
    // the start height of 0.9, which is half of 1.8.
    mover->SetRadius(0.4f);
    mover->SetHeight(1.8f);
    walker->AddComponent<SandboxWalker>();
}

// The constant exists for its initialiser, which registers the scene during start-up, with no call
// from elsewhere needed.
const bool registered = [] {
    Engine::RegisterScene("PhysicsSandbox", Build);
    return true;
}();

}  // namespace
