/*
 * Builds a garage scene: the room, the cars under their cloths, bikes, the walking character, two
 * cameras and the menu canvas. BuildGarage makes the world objects first, because the canvas
 * builders wire the walker, the locks and the cameras into the Menu, the shop and their buttons.
 * MenuWidgets passes from one canvas builder to the next and gathers the labels by their English
 * words, until BuildCanvas hands them to the LanguageSystem. Objects are also tied together by
 * name and by child order, so renaming or reordering them can break a lookup elsewhere. CarCard
 * and PanelSlide work after the build, reading the scene's state each frame.
 */
#include "content/scenes/GarageBuilder.h"

#include "content/prefabs/bikes/BikePrefabs.h"
#include "content/prefabs/cars/CarCatalogue.h"
#include "content/prefabs/cars/CarPrefabs.h"
#include "content/prefabs/figure/DressedFigure.h"
#include "content/scenes/MapPreviews.h"
#include "content/scenes/MenuWidgets.h"
#include "content/scenes/PaintScreen.h"
#include "content/scenes/PhoneApps.h"
#include "content/scenes/PhoneBuilder.h"
#include "content/scenes/VehicleTemplates.h"
#include "content/sounds/Sounds.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioReverb.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "game/ads/Admob_Ads.h"
#include "game/ads/Admob_Button.h"
#include "game/ads/OyunGosterme.h"
#include "game/ads/ReklamSikligiAyarlama.h"
#include "game/ads/SonOyunReklamiGosterme.h"
#include "game/ads/gameButton.h"
#include "game/character/CarTemplates.h"
#include "game/character/Characters.h"
#include "game/character/HumanController.h"
#include "game/menu/BlackScreen.h"
#include "game/menu/Language.h"
#include "game/menu/LanguageLabels.h"
#include "game/menu/LanguageSystem.h"
#include "game/menu/Menu.h"
#include "game/menu/ModeManager.h"
#include "game/menu/Options.h"
#include "game/paint/ModelViewControls.h"
#include "game/paint/TexturePainter.h"
#include "game/profile/BuyCar.h"
#include "game/profile/CarName.h"
#include "game/profile/LockSystem.h"
#include "packages/walker/CameraRigFollow.h"
#include "packages/walker/Footsteps.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace tv;
namespace mb = tv::MeshBuilders;

namespace garage {
namespace {

using namespace menu_widgets;

// ---------------------------------------------------------------- look

constexpr Color kFloorDark{0.16f, 0.17f, 0.19f, 1}, kFloorLight{0.22f, 0.23f, 0.26f, 1};
constexpr Color kWall{0.78f, 0.79f, 0.8f, 1}, kWallTrim{0.1f, 0.11f, 0.13f, 1};
constexpr Color kControlPad{0.05f, 0.06f, 0.08f, 0.55f};

// The room: open towards the camera, walls at the back and the sides.
constexpr float kHalfWidth = 20, kBackZ = 12, kFrontZ = -14, kWallHeight = 7;

// Where the cars stand (x, z, heading): four along the back wall, two on each side.
struct Slot {
    float x, z, yaw;
};
// The n-th shown car takes the n-th slot, so a list of seven leaves the last one empty. The
// headings turn the bonnets into the room: 180 looks towards the open front, 90 from the left side
// towards +x, -90 from the right side towards -x.
constexpr std::array<Slot, 8> kCarSlots{{{-9, 7, 180},
                                         {-3, 7, 180},
                                         {3, 7, 180},
                                         {9, 7, 180},
                                         {-13.5f, 1.5f, 90},
                                         {-13.5f, -5, 90},
                                         {13.5f, 1.5f, -90},
                                         {13.5f, -5, -90}}};
constexpr std::array<Slot, 3> kBikeSlots{{{-7, -9, 150}, {-4.5f, -9, 165}, {-2, -9, 180}}};

std::shared_ptr<Material> Lit(Color c) { return std::make_shared<Material>("Lit", c); }

// Makes a drawn object without a collider; callers that need one add it. The position is local to
// the parent, which makes it a world position when there is none. Mesh and material are shared
// pointers, so many objects can use the same ones.
GameObject* Solid(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                  Vector3 at, Transform* parent = nullptr) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform()->SetLocalPosition(at);
    g->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    return g;
}

// Square floor tiles with thin grout lines, repeated by the floor's own vertex UVs.
std::shared_ptr<Texture> FloorTexture() {
    // Four tiles of 64 pixels each way. The count must stay even for the light and dark squares to
    // go on alternating where the picture repeats.
    constexpr int kSize = 256, kTiles = 4, kTile = kSize / kTiles;
    auto t = std::make_shared<Texture>(kSize, kSize, TextureFormat::RGB24);
    t->readable = false;  // only drawn
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // The line takes the first two pixels of each tile. The far edge of the picture needs
            // none, since the next repeat begins with one.
            const bool grout = x % kTile < 2 || y % kTile < 2;
            // Tile (0, 0) has an even sum and is dark, (1, 0) is light; tile 3 is light in the
            // first row, so the repeat's dark tile 0 follows it correctly.
            const bool dark = ((x / kTile) + (y / kTile)) % 2 == 0;
            t->SetPixel(x, y, grout ? Color{0.08f, 0.08f, 0.09f, 1} : dark ? kFloorDark : kFloorLight);
        }
    t->Apply();
    return t;
}

// Has to run before BuildCameras, which copies the sky colour set here into both cameras'
// backgrounds.
void BuildRoom() {
    GameObject::Create("GarageRoom")->AddComponent<AudioReverb>();  // the room's echo
    RenderSettings& look = RenderSettings::Current();
    look.ambientLight = {0.42f, 0.42f, 0.46f, 1};
    look.skyColor = {0.06f, 0.07f, 0.09f, 1};
    look.fog = false;

    GameObject* room = GameObject::Create("Showroom");
    // From -14 to 12 makes 26 metres, with the middle at z = -1, where the floor and the side
    // walls are centred.
    const float depth = kBackZ - kFrontZ;
    // The floor is many tiles: a plane whose UVs run 0..1 per 4 × 4 metres.
    const int cells = static_cast<int>(kHalfWidth * 2 / 4);
    auto floorMesh = mb::Plane(kHalfWidth * 2, depth, cells);
    for (auto& uv : floorMesh->uvs) uv *= static_cast<float>(cells);
    auto floorMaterial = Lit(Color::White());
    floorMaterial->mainTexture = FloorTexture();
    GameObject* floor =
        Solid("Floor", floorMesh, floorMaterial, {0, 0, (kBackZ + kFrontZ) / 2}, room->transform());
    // The collider is 0.2 thick and lowered by half of that, so its top lies at y = 0, level with
    // the drawn plane.
    floor->AddComponent<BoxCollider>()->SetSize({kHalfWidth * 2, 0.2f, depth});
    floor->GetComponent<BoxCollider>()->SetCenter({0, -0.1f, 0});

    auto wall = Lit(kWall), trim = Lit(kWallTrim);
    auto stripe = std::make_shared<Material>("Emissive", kAccent);
    // Takes the wall's full size and its centre. Each caller moves the centre out by half the 0.4
    // thickness, so the inner face lies exactly on the room's edge: the back wall's centre at z =
    // 12.2 puts its face at 12.
    auto addWall = [&](const char* name, Vector3 size, Vector3 at) {
        GameObject* w = Solid(name, mb::Box(size), wall, at, room->transform());
        w->AddComponent<BoxCollider>()->SetSize(size);
        // A dark skirting and a glowing stripe along the wall's inner face.
        const bool back = size.x > size.z;
        // The way from the wall into the room: -z for the back wall, and for a side wall the x
        // direction opposite to the side it stands on. The wall's longer side in plan tells the
        // two kinds apart.
        const Vector3 inward = back ? Vector3{0, 0, -1} : Vector3{at.x > 0 ? -1.f : 1.f, 0, 0};
        const Vector3 along = back ? Vector3{size.x, 0, 0} : Vector3{0, 0, size.z};
        const float thick = back ? size.z : size.x;
        // The offsets are local to the wall's centre. With a wall 0.4 thick and 7 high, the
        // strip's centre is 0.25 inwards, so its back touches the inner face, and at y = 0.25 -
        // 3.5, which is 0.25 above the floor. The absolute values keep the box's size positive
        // whichever way the wall faces.
        Solid("Skirting", mb::Box(glm::abs(along) + Vector3{0, 0.5f, 0} + glm::abs(inward) * 0.1f), trim,
              inward * (thick / 2 + 0.05f) + Vector3{0, 0.25f - size.y / 2, 0}, w->transform());
        // Set out like the skirting, but 2.6 m above the floor and 0.06 deep, so it stands out
        // less than the skirting's 0.1.
        Solid("Stripe", mb::Box(glm::abs(along) + Vector3{0, 0.12f, 0} + glm::abs(inward) * 0.06f), stripe,
              inward * (thick / 2 + 0.03f) + Vector3{0, 2.6f - size.y / 2, 0}, w->transform());
    };
    addWall("BackWall", {kHalfWidth * 2, kWallHeight, 0.4f}, {0, kWallHeight / 2, kBackZ + 0.2f});
    addWall("LeftWall", {0.4f, kWallHeight, depth},
            {-kHalfWidth - 0.2f, kWallHeight / 2, (kBackZ + kFrontZ) / 2});
    addWall("RightWall", {0.4f, kWallHeight, depth},
            {kHalfWidth + 0.2f, kWallHeight / 2, (kBackZ + kFrontZ) / 2});
    // Open front: an invisible wall keeps the character in the room.
    auto* front = GameObject::Create("FrontBarrier", room->transform());
    // Its inner face is at z = -14, the floor's front edge. It gets a collider and no renderer.
    front->transform()->SetLocalPosition({0, 1.5f, kFrontZ - 0.2f});
    front->AddComponent<BoxCollider>()->SetSize({kHalfWidth * 2, 3, 0.4f});

    // Light bars hanging over the cars.
    auto glow = std::make_shared<Material>("Emissive", Color{1, 0.97f, 0.9f, 1});
    // Eight bars at 6.6 m. They hang between the ceiling light and the cars, so with shadows on
    // they would lay dark stripes over the cars and the floor.
    for (float x : {-12.f, -4.f, 4.f, 12.f})
        for (float z : {-6.f, 5.f})
            Solid("LightBar", mb::Box({3.2f, 0.12f, 0.4f}), glow, {x, kWallHeight - 0.4f, z},
                  room->transform())
                ->GetComponent<MeshRenderer>()
                ->castShadows = false;

    auto* sun = GameObject::Create("Ceiling Light");
    sun->transform()->SetEulerAngles({62, -25, 0});
    auto* light = sun->AddComponent<Light>();
    light->color = {1, 0.95f, 0.88f, 1};
    light->intensity = 1.05f;
    light->shadows = true;
    Options::ApplyShadows();  // as the player chose in a map's options
}

// ---------------------------------------------------------------- cars and bikes

Color Muted(Color32 c) {
    const Color paint{c.r / 255.f, c.g / 255.f, c.b / 255.f, 1};
    // The paint goes 55 % of the way to this grey. A red channel of 255 becomes 0.45 × 1 + 0.55 ×
    // 0.3 = 0.615, so the cloth still hints at the colour of the car under it.
    const Color cloth{0.3f, 0.32f, 0.36f, 1};
    return {glm::mix(paint.r, cloth.r, 0.55f), glm::mix(paint.g, cloth.g, 0.55f),
            glm::mix(paint.b, cloth.b, 0.55f), 1};
}

// A cloth over a car: the car's side outline (bonnet, windscreen, roof, boot) pushed across its
// width, so the shape under the cloth reads as a car, with a dropped hem at the floor.
std::shared_ptr<Mesh> ClothMesh(const Bounds& car) {
    // Extents are half sizes. The margins add 0.16 to the width, 0.04 to the height and 0.2 to the
    // length, so the cloth clears the body on both sides and at both ends.
    const Vector3 size = car.extents * 2.f + Vector3{0.16f, 0.04f, 0.2f};
    const float l = size.z / 2, h = size.y;
    // In (z, y), the front of the car towards +z.
    const Vector2 outline[] = {
        {l, 0.12f},     {l, h * 0.5f},           {l - 0.35f, h * 0.6f},   {l * 0.35f, h * 0.64f},
        {l * 0.05f, h}, {-l * 0.45f, h * 0.98f}, {-l * 0.75f, h * 0.66f}, {-l, h * 0.58f},
        {-l, 0.12f}};
    auto mesh = std::make_shared<Mesh>();
    // The outline is drawn with the car's length along x. The turn of -90 degrees about y carries
    // +x to +z, which puts the bonnet at the car's front and the extrusion across its width.
    mb::Append(*mesh, *mb::Extrude(outline, size.x), TRS(Vec3::zero, Euler(0, -90, 0), Vec3::one), 0);
    // The hem reaches from 0 to 0.16 and the outline starts at 0.12, so the two overlap and leave
    // no gap.
    mb::Append(*mesh, *mb::Box({size.x + 0.06f, 0.16f, size.z + 0.06f}),
               TRS({0, 0.08f, 0}, kIdentity, Vec3::one), 0);
    mesh->RecalculateBounds();
    return mesh;
}

// A padlock on a short post: body, shackle, post.
std::shared_ptr<Mesh> PadlockMesh() {
    auto mesh = std::make_shared<Mesh>();
    // Positions are relative to the middle of the lock's body, which is the point the caller
    // places.
    auto part = [&](Vector3 size, Vector3 at) {
        mb::Append(*mesh, *mb::Box(size), TRS(at, kIdentity, Vec3::one), 0);
    };
    // The body's top is at 0.21 and the legs start at 0.19, so they sink into it a little. The
    // crossbar's width of 0.41 is the 0.34 between the legs' middles plus one leg's 0.07, which
    // makes it flush with their outer sides.
    part({0.5f, 0.42f, 0.16f}, {0, 0, 0});
    part({0.07f, 0.28f, 0.08f}, {-0.17f, 0.33f, 0});
    part({0.07f, 0.28f, 0.08f}, {0.17f, 0.33f, 0});
    part({0.41f, 0.07f, 0.08f}, {0, 0.47f, 0});
    mesh->RecalculateBounds();
    return mesh;
}

// Each slot gets a plinth, a cloth with the hidden car and its solid box as children, and a lock
// kept apart under the locks object. CarName derives the names of cloth and lock from the car's
// name, which is what ties the three together. The car has to be added to the cloth before
// anything else, because CarCard reads child 0 as the car.
void BuildCars(std::span<const int> shownCars, GameObject* locks) {
    auto plinthMaterial = Lit({0.09f, 0.09f, 0.1f, 1});
    // One mesh and one material serve all the plinths; the padlock mesh is shared in the same way.
    auto plinthMesh = mb::Cylinder(3.1f, 0.08f, 28, Color::White());
    auto padlock = PadlockMesh();
    for (size_t i = 0; i < shownCars.size() && i < kCarSlots.size(); ++i) {
        const auto& all = cars::PlayerCars();
        // A negative number turns into a huge one here, so the single check below catches it too.
        // A car that is not in the catalogue is logged and leaves its slot empty; the ones after
        // it keep their places.
        const auto index = static_cast<size_t>(shownCars[i]);
        if (index >= all.size()) {
            Log::Error("Garage: no car {} in the catalogue", shownCars[i]);
            continue;
        }
        const cars::CarSpec* spec = &all[index];
        const std::string& name = spec->name;
        const Slot& slot = kCarSlots[i];
        Solid("Plinth", plinthMesh, plinthMaterial, {slot.x, 0.04f, slot.z});

        GameObject* cloth = GameObject::Create(CarName::Cloth(name));
        cloth->tag = "CarCloth";
        // 0.08 is the plinth's height, so cloth and car stand on top of it.
        cloth->transform()->SetPosition({slot.x, 0.08f, slot.z});
        cloth->transform()->SetEulerAngles({0, slot.yaw, 0});
        GameObject* car = Instantiate(cars::ShowroomPrefab(*spec), cloth->transform());
        car->name = name;       // the cover's first child carries the car's name
        car->SetActive(false);  // under its cover until looked at
        // Taken from the mesh of the child named "Body". The cloth, the trigger, the solid box and
        // the lock's distance are all sized from it, so a car prefab without that child keeps the
        // empty bounds for all four.
        Bounds bounds{};
        if (Transform* body = car->transform()->Find("Body"))
            if (auto* r = body->gameObject()->GetComponent<MeshRenderer>(); r && r->mesh)
                bounds = r->mesh->bounds;
        // The body's middle stands on the middle of the plinth, under the middle of the cloth.
        car->transform()->SetLocalPosition({0, 0, -bounds.center.z});
        car->transform()->SetLocalRotation(kIdentity);
        cloth->AddComponent<MeshRenderer>(ClothMesh(bounds), Lit(Muted(spec->paint)));
        auto* reach = cloth->AddComponent<BoxCollider>();
        reach->SetTrigger(true);
        // Reached a little before the cloth itself, as a hand stretched out would.
        reach->SetCenter({0, 1, 0});
        // Adds 1 m on each side and 0.8 m at each end: a body 1.8 wide and 4.4 long gets a trigger
        // of 3.8 by 6.
        reach->SetSize({bounds.extents.x * 2 + 2.0f, 2, bounds.extents.z * 2 + 1.6f});

        // The car stands in the way, covered or not.
        auto* stand = GameObject::Create("Stand", cloth->transform());
        stand->layer = TexturePainter::kIgnoreRaycastLayer;  // a touch on the car reaches its body
        auto* solid = stand->AddComponent<BoxCollider>();
        // Raised by half the body's height, which puts the underside of the box at the cloth's
        // origin on the plinth.
        solid->SetCenter({0, bounds.extents.y, 0});
        solid->SetSize(bounds.extents * 2.f);

        // The lock hangs 1.3 m up and 1.2 m ahead of the car's front. The point is turned into
        // world space because the lock is a child of the locks object and not of the cloth; this
        // works as a local position since that object stays at the origin. A material of its own
        // lets each lock change colour without the others.
        GameObject* lock =
            Solid(CarName::Lock(name).c_str(), padlock, Lit(Color::White()),
                  cloth->transform()->TransformPoint({0, 1.3f, bounds.extents.z + 1.2f}), locks->transform());
        lock->transform()->SetEulerAngles({0, slot.yaw, 0});
    }
}

void BuildBikes() {
    const auto& bikes = bikes::BikePrefabs();
    // Stops at the shorter of the two lists: bikes beyond the third slot are not placed, and
    // missing bikes leave slots empty.
    for (size_t i = 0; i < kBikeSlots.size() && i < bikes.size(); ++i) {
        const Slot& slot = kBikeSlots[i];
        GameObject* bike = Instantiate(bikes[i], {slot.x, 0, slot.z}, Euler(0, slot.yaw, 0));
        bike->name = bikes[i].name;  // the walker knows a bike by its root's name
    }
}

// Makes the object that holds the vehicle templates. BuildGarage gives it to the walker as
// CarSpawn_Obj.
GameObject* BuildCarSpawnHolder() {
    GameObject* holder = GameObject::Create("CarSpawn_Obj");
    FillVehicleTemplates(*holder->AddComponent<CarTemplates>());
    return holder;
}

// ---------------------------------------------------------------- cameras

struct Cameras {
    GameObject* rig;  // follows the character, with the walking camera behind and above it
    GameObject* main;
    // Hidden at first, together with the car camera below it.
    GameObject* pivot;
};

// Copies the sky colour into both backgrounds, so a change made to it afterwards would not reach
// the cameras.
Cameras BuildCameras() {
    GameObject* rig = GameObject::Create("GarageCameraRig");
    GameObject* main = GameObject::Create("Main Camera", rig->transform());
    main->tag = "MainCamera";
    main->transform()->SetLocalPosition({0, 3.3f, -5.4f});
    // The rig is still at the origin, so the place just set and this target share one space. The
    // camera looks down by about 22 degrees (2.2 lower over 5.4) and keeps that angle as the rig
    // moves.
    main->transform()->LookAt({0, 1.1f, 0});
    auto* camera = main->AddComponent<Camera>();
    camera->fieldOfView = 54;
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = RenderSettings::Current().skyColor;

    // The car viewing rig: a pivot set down on the looked-at car, the orbit's centre at the
    // height of the car's waist, and a camera orbiting it.
    GameObject* pivot = GameObject::Create("CarCameraPivot");
    GameObject* centre = GameObject::Create("OrbitCentre", pivot->transform());
    centre->transform()->SetLocalPosition({0, 0.75f, 0});
    GameObject* orbitCamera = GameObject::Create("CarCamera", centre->transform());
    // Both cameras carry the same tag, so the pivot above this one must be inactive while the
    // walking camera is in use.
    orbitCamera->tag = "MainCamera";
    auto* view = orbitCamera->AddComponent<Camera>();
    view->fieldOfView = 45;
    view->clearFlags = CameraClearFlags::SolidColor;
    view->backgroundColor = RenderSettings::Current().skyColor;
    orbitCamera->transform()->SetLocalPosition({0, 2, -7});
    auto* orbit = pivot->AddComponent<ModelViewControls>();
    orbit->targetObject = centre;
    orbit->camObject = orbitCamera;
    // The starting values below lie within their ranges: 18 between 4 and 50, and a distance of
    // 7.5 between 4.5 and 9. Keep that true when changing either, or the first view will not match
    // the limits.
    orbit->yMinLimit = 4;
    orbit->yMaxLimit = 50;
    // From the front left, on the room's side of every stand.
    orbit->yDeg = 18;
    orbit->xDeg = -30;
    orbit->minDistance = 4.5f;
    orbit->maxDistance = 9;
    orbit->desiredDistance = 7.5f;
    orbit->sensitivity = 0.6f;
    orbit->zoomSensitivity = 3;
    pivot->SetActive(false);
    return {rig, main, pivot};
}

// ---------------------------------------------------------------- widgets

// The level-reward panel's animator: closed and open, switched by "isOpenClose"; the panel's
// slide follows its state (PanelSlide).
std::shared_ptr<const AnimatorController> RewardPanelController() {
    // Made on the first call and shared by every panel built later, also after the scene is loaded
    // again. It is const because a change would reach all of them.
    static const auto controller = [] {
        auto c = std::make_shared<AnimatorController>("LevelRewardsPanel");
        c->AddParameter("isOpenClose", AnimatorParameterType::Bool);
        // The clips get no keys. The states exist to be asked for by name in PanelSlide, so their
        // names must match the one used there.
        c->AddState("LevelRewards_ClosePanelAnim",
                    std::make_shared<AnimationClip>("ClosePanel", 0.35f, false));
        c->AddState("LevelRewards_OpenPanelAnim", std::make_shared<AnimationClip>("OpenPanel", 0.35f, false));
        c->AddTransition("LevelRewards_ClosePanelAnim", "LevelRewards_OpenPanelAnim")
            .When(ConditionMode::If, "isOpenClose");
        c->AddTransition("LevelRewards_OpenPanelAnim", "LevelRewards_ClosePanelAnim")
            .When(ConditionMode::IfNot, "isOpenClose");
        return c;
    }();
    return controller;
}

// Slides the level-reward panel in while its animator is in the open state.
class PanelSlide : public Component {
public:
    // Anchored x positions in canvas units, set by the builder once the panel's width is known.
    float closedX = 0, openX = 0;
    void Update() override {
        auto* animator = GetComponent<Animator>();
        auto* rt = GetComponent<RectTransform>();
        if (!animator || !rt) return;
        // Asks for the animator's state and not its flag, so the panel starts to move when the
        // transition has been made. Any state but the open one sends it back.
        const float target = animator->IsName("LevelRewards_OpenPanelAnim") ? openX : closedX;
        // Unscaled time keeps the panel moving while the game's time is stopped. At 2200 units a
        // second a panel 330 wide takes 0.15 s. MoveTowards stops exactly on the target, and a
        // change halfway simply turns the panel round.
        const float step = 2200 * Time::unscaledDeltaTime;
        rt->anchoredPosition.x = MoveTowards(rt->anchoredPosition.x, target, step);
    }
};

// ---------------------------------------------------------------- the character

GameObject* BuildCharacter() {
    // Dressed as the player chose and merged into one mesh; hidden until the walk starts.
    GameObject* human = DressedFigure("GarageHuman", {0, 0, -3}, 0);
    auto* mover = human->AddComponent<CharacterMover>();
    // The centre is half of the 1.8 height, so the bottom of the mover is at the figure's feet.
    mover->SetCenter({0, 0.9f, 0});
    mover->SetRadius(0.35f);
    mover->SetHeight(1.8f);
    auto* walker = human->AddComponent<HumanController>();
    // The argument includes inactive children, so the animator is found even while the figure is
    // hidden.
    walker->HumanAnimator = human->GetComponentInChildren<Animator>(true);
    auto* steps = human->AddComponent<Footsteps>();
    // One clip for each surface; the order of Sounds::kSteps must follow that of the surfaces.
    for (size_t i = 0; i < kSurfaceCount; ++i)
        steps->stepClips[i] = Resources::Load<AudioClip>(Sounds::kSteps[i]);
    return human;
}

// ---------------------------------------------------------------- the menu canvas

struct MenuWidgets {
    Menu* menu;
    // A second label with the same English words replaces the first, which would then stay
    // untranslated. The words must therefore differ from label to label.
    std::map<std::string, Ref<Text>> words;  // the texts to translate, by their English words
    Cameras cameras;
    // Reads the label's present text as its key, so call it while the label still holds its
    // English words. A null label is passed over.
    void Translate(Text* t) {
        if (t) words[t->text] = t;
    }
};

void BuildTitle(GameObject* canvas, MenuWidgets& w, Characters* holder) {
    Menu* menu = w.menu;
    Image* title = Panel("TitlePanel", canvas, kCentre, {0, -40}, {440, 520}, kPanel);
    menu->titlePanel = title->gameObject();
    Text* name = Label("GameName", title->gameObject(), "TORQUEVILLE", 46, TextAnchor::MiddleCenter, kTop,
                       {0, -20}, {420, 70});
    name->color = kAccent;
    // The object name is what other code looks the button up by, as BuildAds does with "Start";
    // the label is what the player reads.
    struct Entry {
        const char* object;
        const char* label;
        std::function<void(Button&)> run;
    };
    const Entry entries[] = {
        {"Start", "START",
         [menu, holder](Button&) {
             menu->StartButton();
             holder->SetTag();
         }},
        {"ChangeCharacter", "CHARACTER", [menu](Button&) { menu->ChangeScenetoCharacters(); }},
        {"ChangeGarage", "GARAGE", [menu](Button&) { menu->ChangeScenetoGarageMenu(); }},
        {"Rate", "RATE", [menu](Button&) { menu->Rate(); }},
        {"Credits", "CREDITS", [menu](Button&) { menu->Credits_ActivePasive(true); }},
        {"Exit", "EXIT", [menu](Button&) { menu->Exit(); }},
    };
    // Offsets from the panel's top. START is 72 tall and moves the next button down by 86, the
    // others are 56 tall and move it by 66: -110, -196, -262, -328, -394, -460. The last ends at
    // -516, just inside the panel's 520, so a seventh entry needs a taller panel.
    float y = -110;
    for (const Entry& e : entries) {
        const bool start = std::string_view(e.object) == "Start";
        Pressable b = MakeButton(e.object, title->gameObject(), kTop, {0, y}, {320, start ? 72.f : 56.f},
                                 e.label, start ? kAccent : kButton, start ? 30.f : 24.f);
        b.button->onClick.AddListener(e.run);
        w.Translate(b.label);
        y -= start ? 86 : 66;
    }

    // Opaque: the title panel under it does not show through.
    Image* credits =
        Panel("CreditsPanel", canvas, kCentre, {0, 0}, {620, 380}, {kPanel.r, kPanel.g, kPanel.b, 1});
    w.Translate(Label("CreditsText", credits->gameObject(),
                      "TORQUEVILLE\n\nGame design, code and art\nby the Torqueville team", 26));
    MakeButton("CloseCredits", credits->gameObject(), kTopRight, {-12, -12}, {56, 56}, "X")
        .button->onClick.AddListener([menu](Button&) { menu->Credits_ActivePasive(false); });
    menu->creditsPanel = credits->gameObject();
    // Hidden after it has been filled; the CREDITS button and the X switch it through the menu.
    credits->gameObject()->SetActive(false);
}

void BuildStatus(GameObject* canvas, MenuWidgets& w, BuyCar* shop) {
    Menu* menu = w.menu;
    menu->moneyText = BalanceBox(canvas, "Money", "MoneyText", kTopLeft, {16, -16}, kMoney);
    menu->pMoneyText = BalanceBox(canvas, "PMoney", "PMoneyText", kTopLeft, {256, -16}, kGold);
    // The shop and the menu hold the same two labels, so a purchase and the menu write to one
    // balance display.
    shop->moneyText = menu->moneyText;
    shop->pMoneyText = menu->pMoneyText;

    Image* level = Panel("Level", canvas, kTopRight, {-16, -16}, {290, 52}, kPanel);
    menu->levelText = Label("LevelText", level->gameObject(), "Level 1", 26, TextAnchor::MiddleLeft,
                            {0, 0.5f}, {16, 0}, {170, 44});
    Panel("StarIcon", level->gameObject(), {1, 0.5f}, {-76, 0}, {28, 28}, kGold);
    menu->starText = Label("StarText", level->gameObject(), "0", 26, TextAnchor::MiddleRight, {1, 0.5f},
                           {-12, 0}, {60, 44});
}

// Used both to measure the lines and to draw them. If the two sizes differed, the panel's width
// would no longer fit its text.
constexpr float kRewardFont = 19;

// The level-reward panel is as wide as its longest line in either language, so none wraps.
float RewardPanelWidth() {
    float widest = 0;
    if (Font* font = Font::Get(static_cast<int>(kRewardFont), true))
        for (const auto& language : {Language::English(), Language::Turkish()})
            for (const std::string& line : language->LevelRewards)
                widest = std::max(widest, font->MeasureWidth(line));
    return std::max(330.f, std::ceil(widest) + 48);
}

void BuildLevelRewards(GameObject* canvas, MenuWidgets& w) {
    const float kWidth = RewardPanelWidth();
    // Starts one full width left of the screen's edge, the same place as closedX, so it does not
    // slide when the scene opens.
    Image* panel =
        Panel("LevelRewardsPanel", canvas, kTopLeft, {-kWidth, -kBelowNoteBand}, {kWidth, 400}, kPanel);
    GameObject* p = panel->gameObject();
    auto* animator = p->AddComponent<Animator>();
    animator->SetController(RewardPanelController());
    auto* slide = p->AddComponent<PanelSlide>();
    slide->closedX = -kWidth;
    slide->openX = 0;
    // Placed just past the panel's right edge by its own width of 44, so it stays in view as a
    // handle while the panel itself is off the screen.
    Pressable toggle = MakeButton("LevelRewardButton", p, {1, 1}, {44, 0}, {44, 110}, "", kAccent);
    Text* arrow = Label("Arrow", toggle.button->gameObject(), ">", 30);
    // Makes the arrow child 0 of the button, ahead of whatever MakeButton put there.
    arrow->transform()->SetAsFirstSibling();
    w.menu->levelRewardButton = toggle.button->gameObject();
    toggle.button->onClick.AddListener([menu = w.menu](Button&) { menu->LevelRewardPanel(); });
    w.Translate(
        Label("Header", p, "LEVEL REWARDS", 24, TextAnchor::MiddleCenter, kTop, {0, -8}, {kWidth - 20, 40}));
    // Rows 42 apart from -56: the eighth starts at -350 and ends at -388, inside the panel's 400.
    // They are empty here; the LanguageSystem receives the list in this same order at the end of
    // BuildCanvas.
    for (int i = 0; i < 8; ++i) {
        Text* reward =
            Label("LevelReward" + std::to_string(i + 1), p, "", kRewardFont, TextAnchor::MiddleLeft, kTopLeft,
                  {18, -56.f - 42.f * static_cast<float>(i)}, {kWidth - 30, 38});
        reward->color = {0.75f, 0.75f, 0.78f, 1};
        w.menu->levelRewardTexts.push_back(reward);
    }
}

void BuildWalking(GameObject* canvas, MenuWidgets& w, HumanController* walker, Characters* holder,
                  BuyCar* shop) {
    Menu* menu = w.menu;
    // Stick and jump share one parent, so the menu can switch them together. The LOOK and SELECT
    // BIKE buttons below are placed on the canvas itself, as each is shown on its own.
    GameObject* controls = FullScreen("OnFootControls", canvas);
    menu->onFootControls = controls;
    // The same controls as on foot in the maps.
    menu->joystick =
        UiBuild::Stick("Joystick", controls->transform(), kBottomLeft, {40, 40}, 240, kControlPad)
            ->gameObject();
    const UiBuild::Labelled jump = UiBuild::IconPlate("Jump", controls->transform(), kBottomRight, {-40, 40},
                                                      160, kControlPad, "Jump", "JUMP");
    // The plate comes as an image without a button, so one is added to make it react to presses.
    jump.image->gameObject()->AddComponent<Button>()->onClick.AddListener(
        [holder](Button&) { holder->AllHumanJump(); });
    menu->jump = jump.image->gameObject();
    w.Translate(jump.label);

    Pressable look = MakeButton("LookCar_Button", canvas, kBottom, {0, 60}, {260, 76}, "LOOK", kAccent, 30);
    // The car view is opened first, then the shop writes the value of the car.
    look.button->onClick.AddListener([menu, shop](Button&) {
        menu->LookCar();
        shop->TextCarValue();
    });
    w.Translate(look.label);
    Pressable bike =
        MakeButton("SelectBike_Button", canvas, kBottom, {0, 150}, {300, 70}, "SELECT BIKE", kAccent);
    bike.button->onClick.AddListener([walker](Button&) { walker->SelectBike(); });
    // Menu and walker hold the same button, so either can show or hide it, and a change in one
    // must allow for the other.
    menu->lookCarButton = walker->LookCar_Button = look.button->gameObject();
    walker->SelectBike_Button = bike.button->gameObject();
    w.Translate(bike.label);
}

// The looked-at car's card in the car view: its name and, as bars against the best car of the
// catalogue, its top speed, acceleration (peak torque over mass) and handling (grip and lock).
class CarCard : public Component {
public:
    static constexpr int kBars = 3;
    // References that are looked up and checked at each use, so an object that has gone is
    // skipped.
    Ref<GameObject> card, closeButton;
    Ref<Text> name;
    std::array<Ref<Image>, kBars> bars;

    // Turns a car's tuning into one number for each bar, in the order of the labels in
    // BuildCarCard. The units do not matter, as each number is compared just with the same figure
    // of other cars: 400 of torque on 1600 of mass gives 0.25, half a bar if the best car has 0.5.
    static std::array<float, kBars> Figures(const cars::CarTuning& t) {
        return {t.topSpeed, t.engineTorque / t.mass, t.grip * t.steerAngle};
    }

    // Works by watching: nothing tells the card that a car is being looked at. Running after the
    // Update calls, it sees what they changed in the same frame.
    void LateUpdate() override {
        const GameObject* cloth = HumanController::LookingCloth->get();
        const GameObject* close = closeButton.get();
        // Three things must hold: a cloth is looked at, the CLOSE button is showing, which marks
        // the car view as open, and the cloth still has its car as a child.
        const bool open = cloth && close && close->activeSelf() && cloth->transform()->childCount() > 0;
        if (GameObject* c = card.get(); c && c->activeSelf() != open) c->SetActive(open);
        // The card is filled again just when the cloth changes. Closing does not clear shown_, so
        // opening the same car again finds the bars still right. The pointer is compared and not
        // followed, so it may outlive its cloth.
        if (!open || cloth == shown_) return;
        shown_ = cloth;
        // Child 0 is the car, which BuildCars adds first and names after its catalogue entry.
        const std::string car = cloth->transform()->GetChild(0)->gameObject()->name;
        const cars::CarSpec* spec = cars::FindCar(car);
        // Cuts the suffix off for display: "Abc_withDoor" becomes "Abc". A name without it gives
        // npos, and substr then returns the whole name.
        if (Text* t = name.get()) t->text = car.substr(0, car.rfind("_withDoor"));
        // Each bar has a best value of its own, so the three full bars may belong to three
        // different cars. A car missing from the catalogue shows empty bars, and a best of zero
        // does not lead to a division.
        std::array<float, kBars> best{};
        for (const cars::CarSpec& s : cars::PlayerCars())
            for (int i = 0; i < kBars; ++i) best[i] = std::max(best[i], Figures(s.tuning)[i]);
        for (int i = 0; i < kBars; ++i)
            if (Image* bar = bars[i].get())
                bar->fillAmount = spec && best[i] > 0 ? Figures(spec->tuning)[i] / best[i] : 0.f;
    }

private:
    const GameObject* shown_ = nullptr;
};

void BuildCarCard(GameObject* canvas, MenuWidgets& w, GameObject* closeButton) {
    Image* card = Panel("CarCard", canvas, kBottomLeft, {24, 24}, {400, 236}, kPanel);
    // The card and its bars take no touches, so a drag that begins on them can reach what lies
    // behind.
    card->raycastTarget = false;
    // Sits on the canvas and not on the card, because it hides the card and would stop being
    // updated along with it.
    auto* shown = canvas->AddComponent<CarCard>();
    shown->card = card->gameObject();
    shown->closeButton = closeButton;
    shown->name =
        Label("CarName", card->gameObject(), "", 32, TextAnchor::MiddleLeft, kTopLeft, {20, -12}, {360, 50});
    shown->name->color = kAccent;
    const char* figures[] = {"TOP SPEED", "ACCELERATION", "HANDLING"};
    for (int i = 0; i < CarCard::kBars; ++i) {
        // The labels are at -78, -130 and -182, each with its track 24 lower. The last track ends
        // at -218, inside the card's 236; a fourth bar would not fit.
        const float y = -78.f - 52.f * static_cast<float>(i);
        w.Translate(Label(std::string("Figure") + std::to_string(i + 1), card->gameObject(), figures[i], 18,
                          TextAnchor::MiddleLeft, kTopLeft, {20, y}, {360, 22}));
        Image* track =
            Panel("Track", card->gameObject(), kTopLeft, {20, y - 24}, {360, 12}, {1, 1, 1, 0.12f});
        track->raycastTarget = false;
        Image* bar = Panel("Bar", track->gameObject(), kLeft, {0, 0}, {360, 12}, kAccent);
        // A filled image draws the share of itself given by fillAmount, so the bar keeps its full
        // width of 360 and CarCard sets just that share.
        bar->type = Image::Type::Filled;
        bar->raycastTarget = false;
        shown->bars[static_cast<size_t>(i)] = bar;
    }
    card->gameObject()->SetActive(false);
}

void BuildCarView(GameObject* canvas, MenuWidgets& w, HumanController* walker, BuyCar* shop) {
    Menu* menu = w.menu;
    Pressable close =
        MakeButton("CloseCar_Button", canvas, kTopRight, {-16, -kBelowNoteBand}, {180, 60}, "CLOSE");
    close.button->onClick.AddListener([menu](Button&) { menu->CloseCar(); });
    Pressable select =
        MakeButton("SelectCar_Button", canvas, kBottomRight, {-40, 50}, {260, 80}, "SELECT", kAccent, 30);
    select.button->onClick.AddListener([menu](Button&) { menu->Enter(); });
    // SELECT and BUY have the same place and size, so no more than one of them may be shown at a
    // time.
    Pressable buy =
        MakeButton("BuyCar_Button", canvas, kBottomRight, {-40, 50}, {260, 80}, "BUY", kMoney, 30);
    // Buys first and refreshes the buttons afterwards, so they follow the outcome of the purchase.
    buy.button->onClick.AddListener([menu, shop](Button&) {
        shop->Buy();
        menu->BuyCar_activeButtons();
    });
    Pressable paint = MakeButton("Paint_Button", canvas, kBottomRight, {-40, 146}, {260, 64}, "PAINT");
    paint.button->onClick.AddListener([menu](Button&) { menu->Paint(); });

    Image* value = Panel("CarValue_Obj", canvas, kBottomRight, {-40, 226}, {260, 56}, kPanel);
    // The two icons lie on the same spot, one for each kind of money. The shop gets both and must
    // show the one that fits the price.
    Image* moneyIcon = Panel("MoneyIcon", value->gameObject(), {0, 0.5f}, {14, 0}, {30, 30}, kMoney);
    Image* goldIcon = Panel("PMoneyIcon", value->gameObject(), {0, 0.5f}, {14, 0}, {30, 30}, kGold);
    shop->carValueText = Label("CarValueText", value->gameObject(), "0", 28, TextAnchor::MiddleRight,
                               {1, 0.5f}, {-16, 0}, {190, 48});
    shop->moneyImage = moneyIcon->gameObject();
    shop->pMoneyImage = goldIcon->gameObject();
    shop->moneyColor = kMoney;
    shop->pMoneyColor = kGold;

    // Each object is stored in the menu and in the walker alike. A new button of the car view has
    // to be given to both if both are to switch it.
    menu->closeCarButton = walker->CloseCar_Button = close.button->gameObject();
    menu->selectCarButton = walker->SelectCar_Button = select.button->gameObject();
    menu->buyCarButton = walker->BuyCar_Button = buy.button->gameObject();
    menu->paintButton = walker->Paint_Button = paint.button->gameObject();
    menu->carValueObj = walker->CarValue_Obj = value->gameObject();
    for (const Pressable& p : {close, select, buy, paint}) w.Translate(p.label);
    // The card needs the CLOSE button, whose active flag tells it that the view is open.
    BuildCarCard(canvas, w, close.button->gameObject());
}

struct MapEntry {
    const char* scene;
    const char* label;
    Color color;
};
// The scene string does several jobs: it names the button handed to OpenScene, picks the preview,
// marks the two maps with a lock, and lets BuildAds find the button again. Changing one means
// checking all of these.
constexpr MapEntry kMaps[] = {
    {"City", "City", {0.35f, 0.55f, 0.8f, 1}},
    {"City_Night", "City Night", {0.18f, 0.2f, 0.42f, 1}},
    {"Desert", "Desert", {0.85f, 0.65f, 0.35f, 1}},
    {"Desert2", "Desert 2", {0.8f, 0.45f, 0.25f, 1}},
    {"Forest", "Forest", {0.25f, 0.55f, 0.3f, 1}},
    {"SnowyMountains", "Snowy Mountains", {0.75f, 0.85f, 0.95f, 1}},
};

void BuildMaps(GameObject* canvas, MenuWidgets& w) {
    Menu* menu = w.menu;
    // Over the whole screen, so the car view under it waits until the list is closed.
    GameObject* m = FullScreen("MapsPanel", canvas);
    m->AddComponent<Image>()->color = {0.03f, 0.04f, 0.06f, 0.9f};
    menu->scenesPanel = m;
    w.Translate(Label("MapsTitle", m, "MAPS", 36, TextAnchor::MiddleCenter, kTop, {0, -kBelowNoteBand + 4},
                      {400, 44}));
    // The count must match the entries of kMaps. Three go in a row: entry 4 has column 1 and row
    // 1, which gives x = -285 + 285 = 0 and y = 80 - 200 = -120.
    for (int i = 0; i < 6; ++i) {
        const MapEntry& e = kMaps[i];
        const Vector2 pos{-285.f + 285.f * static_cast<float>(i % 3),
                          80.f - 200.f * static_cast<float>(i / 3)};
        Pressable b = MakeButton(e.scene, m, kCentre, pos, {260, 180}, "", e.color);
        b.button->onClick.AddListener([menu](Button& pressed) { menu->OpenScene(pressed); });
        GameObject* button = b.button->gameObject();
        Image* preview = Panel("Preview", button, kCentre, {0, 0}, {260, 180}, Color::White());
        preview->sprite.texture = map_previews::Preview(e.scene);
        // Preview, shade and star box cover the button, so they let presses through to it.
        preview->raycastTarget = false;
        Image* shade = Panel("Shade", button, kBottom, {0, 0}, {260, 56}, {0, 0, 0, 0.55f});
        shade->raycastTarget = false;
        w.Translate(Label("MapName", shade->gameObject(), e.label, 22));
        // The star count sits two levels below its map button.
        Image* stars = Panel("Stars", button, kTopRight, {-8, -8}, {96, 34}, {0, 0, 0, 0.55f});
        stars->raycastTarget = false;
        Text* count = Label("StarCount", stars->gameObject(), "00/25", 20);
        count->color = kGold;
        // Added in the order of kMaps, so the index in this list is the map's index there.
        menu->mapStarTexts.push_back(count);
        const std::string_view scene = e.scene;
        // These two get a padlock and a price, and the menu keeps their buttons so that it can
        // reach both. Another locked map needs its own field in the menu as well as its name here.
        if (scene == "SnowyMountains" || scene == "Desert2") {
            Padlock("Lock", button, kCentre, {0, 24}, 72);
            Text* price = Label("LockPrice", button, "250000", 22, TextAnchor::MiddleCenter, kCentre,
                                {0, -24}, {200, 30});
            price->color = kMoney;
            price->gameObject()->AddComponent<Shadow>()->effectDistance = {2, -2};
            (scene == "SnowyMountains" ? menu->snowyMountainsButton : menu->desert2Button) = button;
        }
    }
    MakeButton("CloseMaps", m, kTopRight, {-16, -84}, {64, 64}, "X")
        .button->onClick.AddListener([menu](Button&) { menu->Scenes_Passive(); });

    // On the always active canvas, so the mode is reset when the garage starts, not when the list opens.
    auto* modes = canvas->AddComponent<ModeManager>();
    // The two lists run side by side: the name at an index takes the colour at that index, so add
    // to both together.
    modes->Modes = {"Normal", "Portal", "Surf", "Night"};
    modes->colorTextModes = {Color::White(), {0.5f, 0.85f, 1, 1}, {0.4f, 0.9f, 0.8f, 1}, {0.65f, 0.6f, 1, 1}};
    w.Translate(Label("ModeLabel", m, "MODE", 22, TextAnchor::MiddleCenter, kBottom, {-220, 60}, {140, 50}));
    MakeButton("ModeLeft", m, kBottom, {-110, 60}, {60, 50}, "<")
        .button->onClick.AddListener([modes](Button&) { modes->ChangeMode(false); });
    modes->textMode =
        Label("ModeText", m, "Normal", 26, TextAnchor::MiddleCenter, kBottom, {0, 60}, {160, 50});
    MakeButton("ModeRight", m, kBottom, {110, 60}, {60, 50}, ">")
        .button->onClick.AddListener([modes](Button&) { modes->ChangeMode(true); });
    // Hidden at the end, when everything in it is built; the menu opens it through scenesPanel.
    m->SetActive(false);
}

void BuildOverlays(GameObject* canvas, Menu* menu) {
    AddNotificationLine(canvas);

    GameObject* black = FullScreen("BlackScreen", canvas);
    auto* image = black->AddComponent<Image>();
    // Fully transparent and inactive at first, so it neither darkens the picture nor catches
    // presses until it is needed.
    image->color = {0, 0, 0, 0};
    black->AddComponent<BlackScreen>()->Black = image;
    black->SetActive(false);
    menu->blackScreen = black;
}

// ---------------------------------------------------------------- ads

Button* Named(GameObject* canvas, std::string_view name) {
    // Gives null when no object has the name or the object has no Button, so callers test the
    // result before using it.
    Transform* t = FindDeepChild(canvas->transform(), name);
    return t ? t->gameObject()->GetComponent<Button>() : nullptr;
}

// The latest game's promotion and the other games, beside the title. The promotion's downloads
// run on the always active canvas, so they finish however soon the title is left.
void BuildPromotion(GameObject* canvas, GameObject* title) {
    auto* promotion = canvas->AddComponent<SonOyunReklamiGosterme>();
    // Measured from the title's top right corner: 136 less the button's width of 120 leaves a gap
    // of 16 beside the panel.
    Pressable button = MakeButton("ReklamButton", title, kTopRight, {136, -110}, {120, 120}, "", kButton);
    promotion->ReklamImage_Obj =
        Panel("ReklamImage", button.button->gameObject(), kCentre, {0, 0}, {104, 104}, Color::White());
    promotion->ReklamImage_Obj->raycastTarget = false;
    promotion->ReklamButton_Obj = button.button->gameObject();
    button.button->onClick.AddListener([promotion](Button&) { promotion->OpenURL(); });
    button.button->gameObject()->SetActive(false);
    auto* others = title->AddComponent<OyunGosterme>();
    others->gamesURL = "https://torqueville.example.com/games";
    // This label and the website's take their words from LanguageLabels as they are built and are
    // not entered in the list of texts to translate.
    MakeButton("OtherGames", title, kTopRight, {136, -246}, {120, 56}, LanguageLabels::Say("GAMES"), kButton,
               20)
        .button->onClick.AddListener([others](Button&) { others->GamesPanel(); });
}

// The makers' web page, from the credits.
void BuildWebsiteLink(GameObject* canvas) {
    Transform* credits = FindDeepChild(canvas->transform(), "CreditsPanel");
    // The link is left out if the credits panel has not been built, so BuildTitle must come first.
    if (!credits) return;
    Pressable b = MakeButton("Website", credits->gameObject(), kBottom, {0, 24}, {220, 56},
                             LanguageLabels::Say("WEBSITE"));
    auto* link = b.button->gameObject()->AddComponent<gameButton>();
    link->URL = "https://torqueville.example.com";
    b.button->onClick.AddListener([link](Button&) { link->OpenURL(); });
}

// Interstitials on the title's Start and the map buttons, counted presses on looking at a car
// and closing the view.
void BuildAds(GameObject* canvas, MenuWidgets& w) {
    Admob_Ads::AudioSource();
    canvas->AddComponent<ReklamSikligiAyarlama>();
    auto* ads = canvas->AddComponent<Admob_Button>();
    ads->carPaint = w.menu->paintCar;
    // The map buttons carry their scene names, so adding those covers every entry of kMaps. The
    // views point at string literals, which outlive the list.
    std::vector<std::string_view> shown{"Start"};
    for (const MapEntry& e : kMaps) shown.push_back(e.scene);
    for (std::string_view name : shown)
        if (Button* b = Named(canvas, name))
            b->onClick.AddListener([ads](Button& pressed) { ads->ShowInterstitial(pressed); });
    // These presses are just counted; unlike the buttons above they do not ask for an interstitial
    // themselves.
    for (std::string_view name : {"LookCar_Button", "CloseCar_Button"})
        if (Button* b = Named(canvas, name))
            b->onClick.AddListener([ads](Button&) { ads->IncreasetoADSCounter(); });
    paint_screen::Build(canvas, w.menu, ads, w.cameras.pivot, w.cameras.main);
    BuildPromotion(canvas, w.menu->titlePanel.get());
    BuildWebsiteLink(canvas);
}

void BuildCanvas(HumanController* walker, Characters* holder, const Cameras& cameras, LockSystem* locks) {
    GameObject* canvas = MakeCanvas();
    // This helper lives on the stack and is gone when the canvas is built. Button callbacks must
    // therefore capture the menu pointer by value, as they do, and not a reference to the helper.
    MenuWidgets w{canvas->AddComponent<Menu>(), {}, cameras};
    auto* shop = canvas->AddComponent<BuyCar>();
    shop->lockSystem = locks;
    w.menu->lockSystem = locks;

    // The order matters twice. Later children of the canvas lie over earlier ones, so the maps
    // cover the car view and the black screen comes after everything else. BuildAds finds the
    // title, map and car view buttons by name, so it has to follow the three builders that make
    // them.
    BuildStatus(canvas, w, shop);
    BuildWalking(canvas, w, walker, holder, shop);
    BuildCarView(canvas, w, walker, shop);
    BuildLevelRewards(canvas, w);
    BuildMaps(canvas, w);
    BuildTitle(canvas, w, holder);
    BuildAds(canvas, w);
    phone_builder::BuildPhone(canvas);
    BuildOverlays(canvas, w.menu);

    // The LanguageSystem matches texts to words by index. Looking up a word that has no label adds
    // an empty reference, which keeps the list as long as the word list and all later entries in
    // step.
    auto* language = canvas->AddComponent<LanguageSystem>();
    // In the order of the English asset's garage words, which name the texts as they were built.
    for (const std::string& word : Language::English()->TranslatedWords)
        language->willTranslateTexts.push_back(w.words[word]);
    language->levelRewards_Texts = w.menu->levelRewardTexts;
}

}  // namespace

void BuildGarage(std::span<const int> shownCars) {
    MakeStartingSongAhead();  // the phone is built last; its first song is made meanwhile
    BuildRoom();
    Cameras cameras = BuildCameras();
    // Made before the cars, because each car's lock becomes a child of this object. It must stay
    // at the origin, as the locks are placed by world positions.
    GameObject* locks = GameObject::Create("Locks");
    auto* lockSystem = locks->AddComponent<LockSystem>();
    lockSystem->open = {0.3f, 0.9f, 0.4f, 1};
    lockSystem->close = {0.95f, 0.3f, 0.25f, 1};
    BuildCars(shownCars, locks);
    BuildBikes();
    GameObject* spawn = BuildCarSpawnHolder();

    GameObject* human = BuildCharacter();
    auto* walker = human->GetComponent<HumanController>();
    auto* follow = cameras.rig->AddComponent<CameraRigFollow>();
    follow->target = human;
    follow->turnSpeed = 0;  // the room stays the way the stick walks
    // The walker needs the templates and the Characters object needs the figure, so both are
    // linked before the canvas binds buttons to them.
    walker->CarSpawn_Obj = spawn;
    auto* holder = GameObject::Create("Characters")->AddComponent<Characters>();
    holder->human = human;

    // Comes last because it wires the walker, the characters, the cameras and the locks into the
    // menu and its buttons.
    BuildCanvas(walker, holder, cameras, lockSystem);
}

}  // namespace garage
