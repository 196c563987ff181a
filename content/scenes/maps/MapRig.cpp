/*
 * Creates the objects shared by the maps from a MapLayout: car spawn, cameras, character, stars,
 * water, portals, canvas and, for one scene, snow. BuildMapRig runs the steps in order and passes
 * on what later ones need: the water and both portals are built first, the portals are joined to
 * each other, and then the canvas systems receive pointers to them. The water and the portals
 * start inactive, and the systems on the canvas hold the references to them.
 */
#include "content/scenes/maps/MapRig.h"

#include "content/prefabs/figure/DressedFigure.h"
#include "content/prefabs/star/StarPrefab.h"
#include "content/scenes/MenuWidgets.h"
#include "content/scenes/PhoneBuilder.h"
#include "content/scenes/VehicleTemplates.h"
#include "content/scenes/maps/DriftMeter.h"
#include "content/scenes/maps/OnFootRig.h"
#include "content/scenes/maps/ParkingGround.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "game/menu/CarSpawn.h"
#include "game/menu/LanguageLabels.h"
#include "game/menu/ModeSystem.h"
#include "game/menu/PortalSystem.h"
#include "game/menu/StarSystem.h"
#include "game/menu/StartOptions.h"
#include "game/menu/Teleport.h"
#include "game/menu/WaterDriving.h"
#include "packages/vehicle/ChaseCamera.h"

#include <string>

namespace maps {
namespace {

namespace mb = MeshBuilders;

// Sizes the surface, the rim, the rim's collider and the trigger zone together.
constexpr float kPortalRadius = 2;
constexpr int kPortalViewSize = 256;

std::shared_ptr<Material> Mat(const char* shader, const Color& c) {
    return std::make_shared<Material>(shader, c);
}

void BuildCarSpawn(const MapLayout& layout) {
    GameObject* g = GameObject::Create("CarSpawn");
    g->transform()->SetPositionAndRotation(layout.carSpawn, Euler(0, layout.carSpawnYaw, 0));
    FillVehicleTemplates(*g->AddComponent<CarSpawn>());
}

void BuildChaseCamera() {
    // The same far plane as the on-foot camera, so the view reaches equally far in the car and on
    // foot.
    ChaseCamera::Build()->cameraTransform()->gameObject()->GetComponent<Camera>()->farClipPlane = 1200;
}

// The character stands beside the car's door, dressed as the player chose; its camera looks over
// its shoulder towards the car.
void BuildCharacter(const MapLayout& layout) {
    // The character and its camera rig take the car's yaw, so both look the way the car faces.
    const Quaternion facing = Euler(0, layout.carSpawnYaw, 0);
    DressedFigure("MainMale_Free", layout.characterSpawn, layout.carSpawnYaw);

    GameObject* rig = GameObject::Create("MultipurposeCameraRig");
    rig->transform()->SetPositionAndRotation(layout.characterSpawn, facing);
    GameObject* pivot = GameObject::Create("Pivot", rig->transform());
    // The pivot is 1.6 m above the feet and the camera 1.2 m higher and 5.5 m back. Tilted 12
    // degrees down, its line of sight drops about 1.17 m over that distance and so passes close to
    // the pivot.
    pivot->transform()->SetLocalPosition({0, 1.6f, 0});
    GameObject* view = GameObject::Create("MainCamera", pivot->transform());
    view->tag = "MainCamera";
    view->transform()->SetLocalPosition({0, 1.2f, -5.5f});
    view->transform()->SetLocalEulerAngles({12, 0, 0});
    auto* camera = view->AddComponent<Camera>();
    camera->farClipPlane = 1200;
}

void BuildStars(const MapLayout& layout) {
    GameObject* points = GameObject::Create("StarTransforms");
    // A group without points still gets its object, so the group numbers keep their places. Point
    // numbers start again at 0 in each group.
    for (size_t group = 0; group < layout.starPoints.size(); ++group) {
        GameObject* g = GameObject::Create("Group" + std::to_string(group), points->transform());
        int i = 0;
        for (const Vector3& p : layout.starPoints[group])
            GameObject::Create("Point" + std::to_string(i++), g->transform())->transform()->SetPosition(p);
    }
    GameObject* stars = GameObject::Create("Stars");
    auto* spawner = stars->AddComponent<StarSystem>();
    spawner->starTransforms = points;
    // The object that carries the spawner is also the one handed to it as `stars`.
    spawner->stars = stars;
    spawner->star = Resources::Load<Prefab>(kStarPrefab);
}

// The surf mode's water: a solid sheet whose top is the water level, off until the mode needs it.
GameObject* BuildWater(const MapLayout& layout) {
    GameObject* water = GameObject::Create("Water");
    // waterCenter is a point on the ground plane: its y is the world's z.
    water->transform()->SetPosition({layout.waterCenter.x, layout.waterLevel, layout.waterCenter.y});
    water->AddComponent<MeshRenderer>(mb::Plane(layout.waterSize.x, layout.waterSize.y, 4),
                                      Mat("Transparent", {0.15f, 0.45f, 0.75f, 0.7f}));
    auto* sheet = water->AddComponent<BoxCollider>();
    // The box is 1 m thick and centred 0.5 m down, so its top lies level with the drawn plane: at
    // a waterLevel of 3 it fills 2 to 3.
    sheet->SetSize({layout.waterSize.x, 1, layout.waterSize.y});
    sheet->SetCenter({0, -0.5f, 0});
    water->AddComponent<WaterDriving>();
    // Being inactive, the sheet is reached through the returned pointer, which BuildCanvas gives
    // to the ModeSystem.
    water->SetActive(false);
    return water;
}

// Plain pointers into the scene, used only while the rig is being wired; the objects and the
// renderer own what they point to.
struct Portal {
    GameObject* root;
    Camera* camera;
    Material* view;  // shows the other portal's camera
};

// A portal lies in its local xz plane and faces out along its local y axis: a rim that taps
// recognise, the view of the other portal, the camera drawing what lies in front of it, and
// the trigger zone in front of the surface.
Portal BuildPortal(const char* name, const Color& rim) {
    GameObject* root = GameObject::Create(name);
    auto* zone = root->AddComponent<BoxCollider>();
    zone->SetTrigger(true);
    // Along the portal's axis the zone runs from -0.15 to 2.15, so it begins slightly behind the
    // surface and leaves no gap in front of it.
    zone->SetCenter({0, 1, 0});
    zone->SetSize({2 * kPortalRadius, 2.3f, 2 * kPortalRadius});
    root->AddComponent<Teleport>();

    GameObject* ring = GameObject::Create("Rim", root->transform());
    ring->AddComponent<MeshRenderer>(mb::Cylinder(kPortalRadius + 0.15f, 0.06f, 32, rim),
                                     Mat("Emissive", rim));
    // A solid box as thick as the rim, separate from the trigger on the root; it is square, so its
    // corners reach past the round rim.
    ring->AddComponent<BoxCollider>()->SetSize({2 * kPortalRadius, 0.06f, 2 * kPortalRadius});

    GameObject* surface = GameObject::Create("View", root->transform());
    // The rim's top face is at 0.03 and the underside of this disc at 0.035; at the same height
    // the two would flicker.
    surface->transform()->SetLocalPosition({0, 0.04f, 0});
    auto view = Mat("Unlit", Color::White());
    surface->AddComponent<MeshRenderer>(mb::Cylinder(kPortalRadius, 0.01f, 32), view);

    GameObject* eye = GameObject::Create(std::string(name) + "Camera", root->transform());
    // Half a metre out from the surface, so the portal's own rim and disc lie behind the camera
    // and stay out of its picture.
    eye->transform()->SetLocalPosition({0, 0.5f, 0});
    eye->transform()->SetLocalEulerAngles({-90, 0, 0});  // looks out along the portal's y axis
    auto* camera = eye->AddComponent<Camera>();
    camera->fieldOfView = 70;
    camera->depth = -1;
    camera->targetTexture = std::make_shared<RenderTexture>(kPortalViewSize, kPortalViewSize);
    camera->SetEnabled(false);  // the portal system lets it draw once when its portal moves
    root->SetActive(false);
    return {root, camera, view.get()};
}

// Joins one direction only: `from` leads to `to`, while the surface of `to` shows what the camera
// of `from` sees. A pair needs a second call with the two exchanged.
void Connect(const Portal& from, const Portal& to) {
    from.root->GetComponent<Teleport>()->otherPortal = to.root;
    to.view->mainTexture = from.camera->targetTexture->texture();
}

void BuildCanvas(GameObject* water, const Portal& red, const Portal& blue) {
    GameObject* canvas = menu_widgets::MakeCanvas();
    canvas->AddComponent<ModeSystem>()->water = water;
    auto* portals = canvas->AddComponent<PortalSystem>();
    portals->portalRed = red.root;
    portals->portalBlue = blue.root;
    portals->portalRedCam = red.camera;
    portals->portalBlueCam = blue.camera;
    // Off at the start, like the portals it controls.
    portals->SetEnabled(false);

    menu_widgets::AddNotificationLine(canvas);
    BuildDriftMeter(canvas);
    canvas->AddComponent<LanguageLabels>();  // the controls and the options panel built on it
}

// Snow falls from a sheet above the car and follows it.
void BuildSnow(const MapLayout& layout) {
    GameObject* snow = GameObject::Create("Snow");
    // Turned 90 degrees about x, the emitter points down, and the 70 by 70 sheet, thin along its
    // own z, lies level.
    snow->transform()->SetPositionAndRotation(layout.carSpawn + StartOptions::kEmitterOffset,
                                              Euler(90, 0, 0));
    auto* flakes = snow->AddComponent<ParticleSystem>();
    flakes->shape = ParticleShape::Box;
    flakes->boxSize = {70, 70, 1};
    // 400 flakes a second living 7 seconds would make 2800, so the cap of 2000 is what counts; it
    // is reached after 5 seconds. At its start speed of 3 a flake covers 21 m in its life.
    flakes->emissionRate = 400;
    flakes->startLifetime = 7;
    flakes->startSpeed = 3;
    flakes->startSize = 0.18f;
    flakes->maxParticles = 2000;
    // StartOptions sits on the snow object and is given that same object as its particles.
    snow->AddComponent<StartOptions>()->particleObj = snow;
}

}  // namespace

// Meant to run once for a scene, as each call creates a new set of objects. Keep the order where
// one step uses another's result.
void BuildMapRig(const MapLayout& layout) {
    BuildCarSpawn(layout);
    BuildChaseCamera();
    BuildCharacter(layout);
    BuildStars(layout);
    GameObject* water = BuildWater(layout);
    const Portal red = BuildPortal("PortalRed", {0.95f, 0.2f, 0.15f, 1});
    const Portal blue = BuildPortal("PortalBlue", {0.15f, 0.45f, 1, 1});
    // Both portals have to exist by now, as each call reads the camera texture of one and writes
    // to the surface of the other.
    Connect(red, blue);
    Connect(blue, red);
    BuildCanvas(water, red, blue);
    BuildOnFootRig();
    // Looks the canvas up by name, so it has to come after BuildCanvas.
    phone_builder::BuildPhone(GameObject::Find("Canvas"));
    // Compares the exact scene name; any other spelling gives a map without snow or its
    // StartOptions.
    if (layout.scene == "SnowyMountains") BuildSnow(layout);
    BuildParking(layout);
}

}  // namespace maps
