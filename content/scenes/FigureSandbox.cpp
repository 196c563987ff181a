// A stage for the player figure: one walks on the spot (the stick or WASD sets how fast, Space
// jumps; untouched it goes from standing to running and back), one takes the driver's seat
// when its controller is switched by name, and one waves, its clip's events putting a cap on
// and taking it off again.
#include "content/prefabs/figure/FigurePrefab.h"
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

namespace {

using namespace tv;

// Seconds of one standing → running → standing cycle when nobody holds the stick.
constexpr float kDemoCycle = 8.f;
// Seconds the figure counts as airborne after a jump. Nothing lifts it; the animator is just told
// that it is off the ground.
constexpr float kJumpSeconds = 0.6f;

// Drives the Animator on its own object with two parameters each frame: "Blend" from the stick or
// the demo cycle, and "IsGrounded" from a countdown.
class WalkOnTheSpot : public Component {
public:
    void Update() override {
        auto* animator = GetComponent<Animator>();
        const Vector2 stick{Input::GetAxis("Horizontal"), Input::GetAxis("Vertical")};
        // Both axes at full give a length of 1.41, so it is capped to keep Blend between 0 and 1.
        const float held = std::min(glm::length(stick), 1.f);
        // A cosine turned upside down and halved: 0 at 0 s, 1 at 4 s and 0 again at 8 s.
        const float demo =
            0.5f - 0.5f * std::cos(static_cast<float>(Time::time) * glm::two_pi<float>() / kDemoCycle);
        animator->SetFloat("Blend", held > 0.05f ? held : demo);
        // A press while airborne is ignored. On the ground the timer goes on falling below zero,
        // which does no harm as just its sign is read.
        if (Input::GetButtonDown("Jump") && airborne_ <= 0) airborne_ = kJumpSeconds;
        airborne_ -= Time::deltaTime;
        animator->SetBool("IsGrounded", airborne_ <= 0);
    }

private:
    float airborne_ = 0;
};

class TakeTheWheel : public Component {
public:
    void Start() override {
        // For the first second the figure keeps the controller it came with, so the switch can be
        // watched.
        Invoke([this] { GetComponent<Animator>()->SetController("MainMaleDriver"); }, 1.f);
    }
};

// Takes the wave's events: code 1 puts the cap on, code 2 takes it off.
class CapOnCue : public Component, public AnimationEventReceiver {
public:
    // Relies on the figure's path to the hat; if it is not found the event does nothing. Any code
    // other than 1 hides the cap.
    void OnAnimationEvent(const AnimationEvent& e) override {
        if (e.functionName != "Cap") return;
        if (Transform* cap = transform()->Find("Male/Hats/Hats_1"))
            cap->gameObject()->SetActive(e.intParameter == 1);
    }
};

// The first and last keys are alike, so the end of the clip meets its start without a jerk.
std::shared_ptr<AnimatorController> WaveController() {
    auto wave = std::make_shared<AnimationClip>("Wave", 2.4f, true);
    for (const auto& [t, sway] : {std::pair{0.f, 0.f}, {0.6f, 1.f}, {1.2f, -1.f}, {1.8f, 1.f}, {2.4f, 0.f}}) {
        // The two end keys hold the upper arm at 0.3 of its lift, 45 degrees against 150 in
        // between. The times compared are the same literals as in the list, so the exact test
        // holds.
        const float raised = t == 0.f || t == 2.4f ? 0.3f : 1.f;
        wave->Rotate("RightUpperArm", t, Vector3{-20 * raised, 0, 150 * raised});
        wave->Rotate("RightLowerArm", t, Vector3{0, 0, 25 * sway * raised});
        wave->Rotate("LeftUpperArm", t, Vector3{0, 0, -7});
        wave->Rotate("Head", t, Vector3{-5, 0, 4 * sway});
    }
    // Both cues fall on keys where the forearm is swung fully to the same side (sway 1), 1.2 s
    // apart.
    wave->AddEvent(0.6f, "Cap", 1).AddEvent(1.8f, "Cap", 2);
    auto c = std::make_shared<AnimatorController>("FigureSandboxWave");
    c->AddState("Wave", wave);
    return c;
}

GameObject* Figure(const char* name, const Vector3& at, float yaw) {
    GameObject* f = Instantiate(FigurePrefab(), at, Euler({0, yaw, 0}));
    f->name = name;
    return f;
}

void Build(Scene&) {
    RenderSettings& look = RenderSettings::Current();
    look.skyColor = {0.62f, 0.74f, 0.88f, 1};
    look.ambientLight = {0.42f, 0.42f, 0.48f, 1};

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({40, 150, 0});
    sun->AddComponent<Light>()->intensity = 0.95f;

    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0.4f, 1.5f, 4.6f});
    cam->transform()->LookAt({0, 0.95f, 0});
    cam->AddComponent<Camera>()->fieldOfView = 45;

    GameObject* ground = GameObject::Create("Ground");
    ground->AddComponent<MeshRenderer>(MeshBuilders::Plane(30, 30, 6, {0.55f, 0.56f, 0.5f, 1}),
                                       std::make_shared<Material>("Lit"));

    Figure("Walker", {-1.1f, 0, 0}, -25)->AddComponent<WalkOnTheSpot>();

    GameObject* seat = GameObject::Create("Seat");
    // The height is half of the box's 0.38, so the seat rests on the ground.
    seat->transform()->SetPosition({1.2f, 0.19f, -0.1f});
    seat->AddComponent<MeshRenderer>(MeshBuilders::Box({0.5f, 0.38f, 0.5f}, {0.25f, 0.25f, 0.3f, 1}),
                                     std::make_shared<Material>("Lit"));
    Figure("Driver", {1.2f, 0, -0.1f}, 30)->AddComponent<TakeTheWheel>();

    GameObject* waver = Figure("Waver", {0.1f, 0, -1.6f}, 0);
    waver->AddComponent<CapOnCue>();
    waver->GetComponent<Animator>()->SetController(Resources::Load<AnimatorController>("FigureSandboxWave"));
}

const bool registered = [] {
    // Registered at program start, ahead of any call to Build, which loads the controller by this
    // name.
    Resources::Register<AnimatorController>("FigureSandboxWave", WaveController);
    Engine::RegisterScene("FigureSandbox", Build);
    return true;
}();

}  // namespace
