#include "content/prefabs/birds/BirdPrefab.h"

#include "content/sounds/Sounds.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "game/ambience/ShortSoundPlay.h"

namespace tv {
namespace {

// The parts below are pigeon-sized; the birds of the maps are crows, a little larger.
constexpr float kSize = 1.6f;
const Color kFeathers{0.32f, 0.27f, 0.24f, 1}, kBeak{0.95f, 0.65f, 0.15f, 1};

GameObject* Part(GameObject& parent, const char* name, std::shared_ptr<Mesh> mesh, const Color& color,
                 const Vector3& at) {
    GameObject* g = GameObject::Create(name, parent.transform());
    g->transform()->SetLocalPosition(at);
    // A bird's shadow would be a speck, and its six parts would each cost the shadow pass a draw.
    g->AddComponent<MeshRenderer>(std::move(mesh), std::make_shared<Material>("Lit", color))->castShadows =
        false;
    return g;
}

// A wing hangs from a pivot at the shoulder, its blade reaching out sideways by `side`.
void Wing(GameObject& body, const char* pivot, float side) {
    GameObject* p = GameObject::Create(pivot, body.transform());
    p->transform()->SetLocalPosition({0.05f * side, 0.04f, 0});
    Part(*p, "Blade", MeshBuilders::Box({0.22f, 0.015f, 0.11f}, kFeathers), kFeathers, {0.11f * side, 0, 0});
}

void BuildBird(GameObject& root) {
    GameObject* body =
        Part(root, "Body", MeshBuilders::Sphere(0.07f, 4, 6, kFeathers), kFeathers, {0, 0.07f, 0});
    Part(root, "Head", MeshBuilders::Sphere(0.04f, 4, 6, kFeathers), kFeathers, {0, 0.12f, 0.07f});
    Part(root, "Beak", MeshBuilders::Cone(0.015f, 0.04f, 4, kBeak), kBeak, {0, 0.12f, 0.11f})
        ->transform()
        ->SetLocalEulerAngles({90, 0, 0});  // the tip points ahead
    Part(root, "Tail", MeshBuilders::Box({0.06f, 0.01f, 0.08f}, kFeathers), kFeathers, {0, 0.08f, -0.09f});
    Wing(*body, "WingL", -1);
    Wing(*body, "WingR", 1);
    root.transform()->SetLocalScale(Vector3{kSize});
    root.AddComponent<Animator>()->SetController(kBirdController);
    // The landing flutter: the landing beat's clip calls Play as it starts.
    auto* whoosh = root.AddComponent<AudioSource>();
    whoosh->playOnAwake = false;
    whoosh->SetClip(Resources::Load<AudioClip>(Sounds::kWhoosh));
    whoosh->spatialBlend = 1;
    whoosh->minDistance = 2;
    whoosh->maxDistance = 40;
    root.AddComponent<ShortSoundPlay>();
}

// Wings beating between `up` and `down` degrees about the body's long axis, `beats` a second.
// With `count` > 0 the clip plays that many beats once and holds the last pose.
std::shared_ptr<AnimationClip> Flap(const char* name, float up, float down, float beats, int count = 0) {
    const int n = count > 0 ? count : 1;
    auto clip = std::make_shared<AnimationClip>(name, float(n) / beats, count == 0);
    const float half = 0.5f / beats;
    for (int k = 0; k < n; ++k)
        for (auto [time, angle] : {std::pair{0.f, up}, {half, down}, {2 * half, up}}) {
            clip->Rotate("WingL", 2 * half * float(k) + time, Vector3{0, 0, -angle});
            clip->Rotate("WingR", 2 * half * float(k) + time, Vector3{0, 0, angle});
        }
    return clip;
}

void BuildController(AnimatorController& c) {
    for (const char* p : {"Idle", "Fly", "TakeOff", "Glide"}) c.AddParameter(p, AnimatorParameterType::Bool);
    // Perched the wings rest folded and twitch now and then.
    c.AddState("Idle", Flap("Bird Idle", -70, -62, 0.5f));
    c.AddState("Fly", Flap("Bird Fly", 50, -40, 6));
    auto landing = Flap("Bird TakeOff", 65, -55, 9, 4);
    landing->AddEvent(0, "Play", 0);
    c.AddState("TakeOff", landing);
    c.AddState("Glide", Flap("Bird Glide", 8, 4, 0.4f));
    // The landing beat stays set while the bird sits again: "Idle" wins over the flight states.
    c.AddTransition("", "Idle").When(ConditionMode::If, "Idle").Duration(0.15f);
    for (const char* s : {"Fly", "TakeOff", "Glide"})
        c.AddTransition("", s).When(ConditionMode::If, s).When(ConditionMode::IfNot, "Idle").Duration(0.15f);
}

const bool registered = [] {
    Resources::RegisterPrefab(BirdPrefab());
    Resources::Register<AnimatorController>(kBirdController, [] {
        auto c = std::make_shared<AnimatorController>(kBirdController);
        BuildController(*c);
        return c;
    });
    return true;
}();

}  // namespace

const Prefab& BirdPrefab() {
    static const Prefab prefab{kBirdPrefab, BuildBird};
    return prefab;
}

}  // namespace tv
