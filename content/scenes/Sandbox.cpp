// A yard to look at the renderer: lit low-poly shapes on a ground under a late-afternoon sun,
// a monitor showing what a second camera sees, road-sign sprites, sparks and a little snow.
// The left half of the screen's top stays clear for a widget panel.
#include "content/scenes/SandboxWidgets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace tv;

// Turns its object about the y axis. Scaling by the frame time keeps the rate the same at any
// frame rate: 30 degrees per second is a full turn in 12 seconds.
class Spinner : public Component {
public:
    float degreesPerSecond = 30;
    void Update() override { transform()->Rotate({0, degreesPerSecond * Time::deltaTime, 0}); }
};

// Makes a new material on each call, so recolouring one object later leaves the others as they
// are.
std::shared_ptr<Material> Lit(const Color& c) { return std::make_shared<Material>("Lit", c); }

// Places a drawn object only, with no collider. The mesh and material pointers are taken by value
// and moved on into the renderer.
GameObject* Shape(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                  const Vector3& at, const Vector3& euler = Vec3::zero) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetPosition(at);
    g->transform()->SetEulerAngles(euler);
    g->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    return g;
}

// A small car of boxes and wheels in one mesh: body and cabin in sub-mesh 0, wheels in 1.
std::shared_ptr<Mesh> ToyCar() {
    // The last argument of Append picks the sub-mesh, and Build lists its materials in the same
    // order: paint first, tyres second.
    auto car = std::make_shared<Mesh>();
    car->name = "ToyCar";
    MeshBuilders::Append(*car, *MeshBuilders::Box({1.8f, 0.6f, 3.6f}),
                         TRS({0, 0.6f, 0}, kIdentity, Vec3::one), 0);
    // The body reaches up to y = 0.9 and the cabin starts at 0.895, a slight overlap that leaves
    // no gap between them.
    MeshBuilders::Append(*car, *MeshBuilders::Box({1.5f, 0.55f, 1.8f}, {0.8f, 0.9f, 1, 1}),
                         TRS({0, 1.17f, -0.2f}, kIdentity, Vec3::one), 0);
    // One wheel mesh is appended four times. The 90 degree turn about z lays the cylinder's axis
    // across the car, and a centre at y = 0.38, the wheel's radius, makes it touch the ground.
    const auto wheel = MeshBuilders::Cylinder(0.38f, 0.3f, 10);
    for (const float x : {-0.9f, 0.9f})
        for (const float z : {-1.15f, 1.2f})
            MeshBuilders::Append(*car, *wheel, TRS({x, 0.38f, z}, Euler(0, 0, 90), Vec3::one), 1);
    return car;
}

// A round road sign: red ring, white face, a dark bar; transparent outside the disc.
std::shared_ptr<Texture> SignTexture() {
    constexpr int n = 64;
    auto t = std::make_shared<Texture>(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Pixel centres are mapped to the range -1 to 1, so x = 0 gives -0.984 and x = 63
            // gives 0.984. In the corners d is about 1.39, beyond the disc, and the pixel stays
            // clear.
            const float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1,
                        d = std::sqrt(dx * dx + dy * dy);
            Color c = Color::Clear();
            if (d < 1) c = d > 0.78f ? Color{0.85f, 0.1f, 0.1f, 1} : Color::White();
            // Runs after the ring and face are chosen, since it paints over the white. The bar
            // comes out 36 pixels wide and 8 high.
            if (d < 0.78f && std::abs(dy) < 0.14f && std::abs(dx) < 0.55f) c = {0.15f, 0.15f, 0.2f, 1};
            t->SetPixel(x, y, c);
        }
    t->Apply();
    return t;
}

void Build(Scene&) {
    // These are the current settings that the renderer shares, not a copy, hence the reference.
    RenderSettings& look = RenderSettings::Current();
    look.skyColor = {0.55f, 0.72f, 0.92f, 1};
    look.ambientLight = {0.38f, 0.4f, 0.48f, 1};
    look.fog = true;
    look.fogMode = FogMode::ExponentialSquared;
    // With squared exponential fog, a point 40 units away keeps about exp(-(40 * 0.018)^2) = 0.6
    // of its own colour.
    look.fogDensity = 0.018f;
    // Fog of the sky's colour lets the far ground and hills fade into the background instead of
    // ending in a visible edge. Change the two together.
    look.fogColor = look.skyColor;

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({45, -35, 0});
    sun->AddComponent<Light>()->intensity = 0.9f;

    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 5.5f, -13});
    cam->transform()->LookAt({0, 1, 1});
    cam->AddComponent<Camera>()->fieldOfView = 55;

    Shape("Ground", MeshBuilders::Plane(80, 80, 8, {0.42f, 0.62f, 0.3f, 1}), Lit(Color::White()), Vec3::zero);
    // Heights are stored row by row, 12 to a row, so the index is j * 12 + i. The factor j makes
    // row 0 flat and the rows behind it higher, up to 15 at most in row 5; 1 + sin is never
    // negative, so no point dips below the base.
    std::vector<float> hills(12 * 6);
    for (int j = 0; j < 6; ++j)
        for (int i = 0; i < 12; ++i) hills[j * 12 + i] = 1.5f * j * (1 + std::sin(i * 1.3f + j * 0.7f));
    // Twelve columns 6 apart span 66, so a start at x = -33 centres the range. Sinking it by 0.2
    // keeps the flat first row from lying in the same plane as the ground.
    Shape("Hills", MeshBuilders::Heightfield(hills, 12, 6, 6, {0.36f, 0.55f, 0.28f, 1}), Lit(Color::White()),
          {-33, -0.2f, 22});

    Shape("Crate", MeshBuilders::Box({1.6f, 1.6f, 1.6f}), Lit({0.85f, 0.35f, 0.2f, 1}), {-4.5f, 0.8f, 1},
          {0, 25, 0});
    Shape("Ball", MeshBuilders::Sphere(1, 6, 10), Lit({0.25f, 0.45f, 0.9f, 1}), {-1.8f, 1, 3.5f});
    Shape("Drum", MeshBuilders::Cylinder(0.7f, 1.8f, 12), Lit({0.95f, 0.8f, 0.2f, 1}), {4.8f, 0.9f, 3});
    Shape("Cone", MeshBuilders::Cone(0.5f, 1.2f, 10), Lit({1, 0.5f, 0.1f, 1}), {2.2f, 0.6f, -2.5f});
    Shape("Cone 2", MeshBuilders::Cone(0.5f, 1.2f, 10), Lit({1, 0.5f, 0.1f, 1}), {3.4f, 0.6f, -2.2f});
    Shape("Pill", MeshBuilders::Capsule(0.5f, 2, 10, 3), Lit({0.6f, 0.3f, 0.75f, 1}), {-6.5f, 1, 5},
          {0, 0, 90});
    // The shed's end wall as an outline, counter-clockwise from the lower left: walls 1.2 high and
    // a ridge at 2. Extrude gives it its depth of 2.5.
    const std::vector<Vector2> house{{-1, 0}, {1, 0}, {1, 1.2f}, {0, 2}, {-1, 1.2f}};
    Shape("Shed", MeshBuilders::Extrude(house, 2.5f, {0.95f, 0.92f, 0.85f, 1}), Lit(Color::White()),
          {7, 0, 8}, {0, -20, 0});
    GameObject* car = GameObject::Create("Toy Car");
    car->transform()->SetPosition({1, 0, 4});
    car->AddComponent<Spinner>();
    auto* carRenderer = car->AddComponent<MeshRenderer>();
    carRenderer->mesh = ToyCar();
    // The order must follow ToyCar's sub-meshes: red for body and cabin, near black for the
    // wheels.
    carRenderer->materials = {Lit({0.9f, 0.15f, 0.15f, 1}), Lit({0.15f, 0.15f, 0.17f, 1})};

    // The monitor: a second camera looks down on the yard into a texture shown on a screen.
    auto feed = std::make_shared<RenderTexture>(256, 192);
    GameObject* monitorCam = GameObject::Create("Monitor Camera");
    monitorCam->transform()->SetPosition({0, 14, 4});
    // This camera looks straight down, where the usual up vector would be parallel to the view and
    // leave the roll undefined. Using forward as up puts +z at the top of the picture.
    monitorCam->transform()->LookAt({0, 0, 4}, Vec3::forward);
    auto* feedCam = monitorCam->AddComponent<Camera>();
    feedCam->targetTexture = feed;
    // A lower depth draws earlier, so the feed is ready when the main camera draws the monitor.
    feedCam->depth = -1;
    feedCam->fieldOfView = 50;
    Shape("Monitor Post", MeshBuilders::Box({0.2f, 2.2f, 0.2f}), Lit({0.3f, 0.3f, 0.32f, 1}),
          {-3, 1.1f, 8.6f});
    Shape("Monitor Frame", MeshBuilders::Box({3.4f, 2.6f, 0.2f}), Lit({0.12f, 0.12f, 0.14f, 1}),
          {-3, 3.4f, 8.6f});
    // Unlit, so that the sun does not shade the picture a second time. The material shows the feed
    // camera's own target, so it follows the yard without any copying.
    auto screen = std::make_shared<Material>("Unlit");
    screen->mainTexture = feed->texture();
    // The frame's front face is at z = 8.5 and the screen's at 8.455, so the picture stands just
    // clear of the frame on the main camera's side.
    Shape("Monitor Screen", MeshBuilders::Box({3.1f, 2.3f, 0.05f}), screen, {-3, 3.4f, 8.48f});

    // Both signs share this one texture.
    const auto sign = SignTexture();
    for (const float x : {5.5f, 7.5f}) {
        GameObject* post = GameObject::Create("Sign");
        post->transform()->SetPosition({x, 1.6f, -0.5f});
        auto* s = post->AddComponent<SpriteRenderer>();
        s->sprite.texture = sign;
        // 64 pixels at 48 per unit make a sign about 1.33 units across.
        s->sprite.pixelsPerUnit = 48;
        s->flipX = x > 6;
        // The post is 1.6 tall, so it ends at the sign's centre, and it stands 0.05 further back
        // to stay behind the sign as the main camera sees it.
        Shape("Sign Post", MeshBuilders::Cylinder(0.05f, 1.6f, 6), Lit({0.6f, 0.6f, 0.6f, 1}),
              {x, 0.8f, -0.45f});
    }

    GameObject* sparks = GameObject::Create("Sparks");
    // Just above the crate, whose top is at y = 1.6.
    sparks->transform()->SetPosition({-4.5f, 1.7f, 1});
    sparks->transform()->SetEulerAngles({-90, 0, 0});  // spray upwards
    auto* p = sparks->AddComponent<ParticleSystem>();
    // At 60 a second, each living 1.2 seconds, about 72 sparks are alive at once.
    p->emissionRate = 60;
    p->startSpeed = 4;
    p->startSize = 0.12f;
    p->startLifetime = 1.2f;
    p->gravityModifier = 0.8f;
    p->startColor = {1, 0.75f, 0.25f, 1};

    GameObject* snow = GameObject::Create("Snow");
    snow->transform()->SetPosition({0, 8, 4});
    snow->transform()->SetEulerAngles({90, 0, 0});  // drifting down
    auto* flakes = snow->AddComponent<ParticleSystem>();
    flakes->shape = ParticleShape::Box;
    // The quarter turn about x lays the box flat: 24 across, 16 along z and only 0.5 thick in
    // height.
    flakes->boxSize = {24, 16, 0.5f};
    flakes->emissionRate = 40;
    flakes->startSpeed = 1.2f;
    // At 1.2 units a second, 7 seconds carry a flake 8.4 units, enough to reach the ground from a
    // height of 8. Raising the emitter calls for a longer life or a higher speed.
    flakes->startLifetime = 7;
    flakes->startSize = 0.1f;

    BuildSandboxWidgets({0, 1}, 0.42f);  // the widget panel in the top-left corner
}

// Initialising this constant at start-up is what registers the scene under its name; the value
// itself is not read here.
const bool registered = [] {
    Engine::RegisterScene("Sandbox", Build);
    return true;
}();

}  // namespace
