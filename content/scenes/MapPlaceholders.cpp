// The six maps, each for now a stretch of ground under its own sky with a sign naming it and a
// way back to the garage the player came from. The roads, the car start-up and the activities
// are built onto these scenes.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/profile/Profile.h"
#include "game/profile/ProfileKeys.h"

#include <string>

using namespace tv;
namespace mb = tv::MeshBuilders;

namespace {

// One row describes a whole map. `scene` is the key the map is registered under, while `title` is
// only the text shown to the player. Colour channels run 0..1, and `sky` is used three times by
// BuildMap: for the sky, the fog and the ambient light.
struct MapLook {
    const char* scene;
    const char* title;
    Color ground, sky, sun;
    float sunIntensity;
};

// The scene callbacks registered at the end keep references to these rows, so the table must stay
// in static storage. A new row is enough to register another scene.
constexpr MapLook kMaps[] = {
    {"City", "City", {0.32f, 0.33f, 0.35f, 1}, {0.53f, 0.72f, 0.9f, 1}, {1, 0.96f, 0.88f, 1}, 1.1f},
    {"City_Night",
     "City Night",
     {0.12f, 0.12f, 0.15f, 1},
     {0.03f, 0.04f, 0.1f, 1},
     {0.5f, 0.55f, 0.8f, 1},
     0.35f},
    {"Desert", "Desert", {0.86f, 0.7f, 0.45f, 1}, {0.7f, 0.8f, 0.92f, 1}, {1, 0.92f, 0.75f, 1}, 1.25f},
    {"Desert2", "Desert 2", {0.8f, 0.52f, 0.32f, 1}, {0.85f, 0.7f, 0.55f, 1}, {1, 0.85f, 0.65f, 1}, 1.2f},
    {"Forest", "Forest", {0.24f, 0.45f, 0.22f, 1}, {0.6f, 0.78f, 0.85f, 1}, {1, 0.97f, 0.85f, 1}, 1.0f},
    {"SnowyMountains",
     "Snowy Mountains",
     {0.92f, 0.94f, 0.97f, 1},
     {0.75f, 0.82f, 0.9f, 1},
     {1, 1, 1, 1},
     0.9f},
};

// The garage the player came from: "UsingGarage" 2 is the second one, anything else the first.
std::string HomeGarage() { return Profile::GetInt(ProfileKeys::UsingGarage) == 2 ? "Garage2" : "Garage"; }

// A signpost ahead of the camera; the map's name hangs over it on the screen.
void BuildSign() {
    GameObject* sign = GameObject::Create("Sign");
    // The sign stands at the depth the camera in BuildMap looks towards (z = 12); move one and the
    // other has to follow. The posts and the board are children, so their positions below are
    // relative to this point.
    sign->transform()->SetPosition({0, 0, 12});
    auto wood = std::make_shared<Material>("Lit", Color{0.35f, 0.24f, 0.15f, 1});
    // The posts are 3 high and lifted by half of that, 1.5, which puts their feet on the ground
    // for a box centred on its object. Both share one material.
    for (float x : {-3.f, 3.f}) {
        GameObject* post = GameObject::Create("Post", sign->transform());
        post->transform()->SetLocalPosition({x, 1.5f, 0});
        post->AddComponent<MeshRenderer>(mb::Box({0.3f, 3, 0.3f}), wood);
    }
    GameObject* board = GameObject::Create("Board", sign->transform());
    // With centred boxes the 7.5 wide board reaches 3.75 to either side, 0.6 past the outer faces
    // of the posts at 3.15, and covers heights 2.3 to 4.1, hiding the post tops at 3.
    board->transform()->SetLocalPosition({0, 3.2f, 0});
    board->AddComponent<MeshRenderer>(mb::Box({7.5f, 1.8f, 0.2f}),
                                      std::make_shared<Material>("Lit", Color{0.1f, 0.3f, 0.16f, 1}));
}

void BuildUi(const MapLook& map) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>()->Stretch();
    canvas->AddComponent<Canvas>();

    GameObject* title = GameObject::Create("MapName", canvas->transform());
    auto* rt = title->AddComponent<RectTransform>();
    // Anchor and pivot are both the middle of the top edge, so the title stays centred at any
    // canvas width; y counts upwards, hence -30 to hang below the edge.
    rt->SetAnchors({0.5f, 1}, {0.5f, 1});
    rt->pivot = {0.5f, 1};
    rt->anchoredPosition = {0, -30};
    rt->sizeDelta = {800, 80};
    auto* text = title->AddComponent<Text>();
    text->text = map.title;
    text->fontSize = 54;
    text->bold = true;
    text->alignment = TextAnchor::MiddleCenter;
    text->raycastTarget = false;

    GameObject* back = GameObject::Create("BackToGarage", canvas->transform());
    auto* brt = back->AddComponent<RectTransform>();
    brt->SetAnchors({0, 1}, {0, 1});
    brt->pivot = {0, 1};
    brt->anchoredPosition = {20, -20};
    brt->sizeDelta = {220, 64};
    back->AddComponent<Image>()->color = {0.05f, 0.06f, 0.08f, 0.85f};
    // HomeGarage is called inside the handler, so the garage is chosen from the profile as it
    // stands at the press, not as it stood when the map was built.
    back->AddComponent<Button>()->onClick.AddListener(
        [](Button&) { Engine::Current()->LoadScene(HomeGarage()); });
    GameObject* label = GameObject::Create("Text", back->transform());
    label->AddComponent<RectTransform>()->Stretch();
    auto* lt = label->AddComponent<Text>();
    lt->text = "GARAGE";
    lt->fontSize = 26;
    lt->bold = true;
    lt->alignment = TextAnchor::MiddleCenter;
    // The label stretches over the whole button, so it must let touches through to the image and
    // Button beneath it.
    lt->raycastTarget = false;
}

void BuildMap(const MapLook& map) {
    RenderSettings& look = RenderSettings::Current();
    look.skyColor = map.sky;
    // Ambient light is the sky colour at 60 %, so shadowed sides take the tint of the map: City's
    // sky (0.53, 0.72, 0.9) gives about (0.32, 0.43, 0.54), City Night's only (0.02, 0.02, 0.06).
    look.ambientLight = {map.sky.r * 0.6f, map.sky.g * 0.6f, map.sky.b * 0.6f, 1};
    look.fog = true;
    // Fog in the sky's own colour lets the far ground fade into the sky instead of ending in a
    // visible edge.
    look.fogColor = map.sky;
    look.fogDensity = 0.006f;

    GameObject* camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->transform()->SetPosition({0, 4, -10});
    // From height 4 the camera looks at a point 22 units ahead and 2 lower, a downward tilt of
    // about 5 degrees.
    camera->transform()->LookAt({0, 2, 12});
    camera->AddComponent<Camera>()->clearFlags = CameraClearFlags::Skybox;

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({45, -30, 0});
    auto* light = sun->AddComponent<Light>();
    light->color = map.sun;
    light->intensity = map.sunIntensity;

    GameObject::Create("Ground")->AddComponent<MeshRenderer>(mb::Plane(400, 400, 8),
                                                             std::make_shared<Material>("Lit", map.ground));
    BuildSign();
    BuildUi(map);
}

// This runs during static initialisation, so RegisterScene has to work that early. Nothing is
// built here: each callback only holds its row and calls BuildMap when it is invoked.
const bool registered = [] {
    for (const MapLook& map : kMaps) Engine::RegisterScene(map.scene, [&map](Scene&) { BuildMap(map); });
    return true;
}();

}  // namespace
