/*
 * Builds the parking game on a map's first open ground and wires it to one ParkingSystem
 * controller. BuildParking checks its preconditions, then lays the scenery and the entry zone,
 * fills the prop pools and adds the start and finish markers. The controller is created before the
 * panels because their buttons are bound to it. The level data becomes one placement tree and one
 * camera pose per level, both in the same order. Last, the controller and the entry zone receive
 * the objects they work on. Pools, markers and panels start switched off.
 */
#include "content/scenes/maps/ParkingGround.h"

#include "content/scenes/MenuWidgets.h"
#include "content/scenes/maps/ParkingLevels.h"
#include "content/scenes/maps/ParkingProps.h"
#include "content/sounds/Sounds.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/Settings.h"
#include "game/challenges/JoinParkSystem.h"
#include "game/challenges/LevelCreater.h"
#include "game/challenges/ParkingSystem.h"
#include "game/menu/LanguageLabels.h"
#include "packages/vehicle/ChaseCamera.h"

#include <algorithm>
#include <string>

namespace maps {
namespace {

namespace mb = MeshBuilders;
namespace mw = menu_widgets;

// The ground's marked area, metres from its centre; the levels stay inside it.
constexpr Vector2 kHalfArea{27, 21};
// Relative to the ground's centre. The 6 m trigger around it covers x -24 to -18 and z -19 to -13,
// inside the border and on the opposite side from the painted bays.
constexpr Vector3 kJoinZone{-21, 0, -16};
constexpr Color kPaint{0.94f, 0.94f, 0.9f, 1}, kGlow{0.2f, 0.95f, 0.55f, 1};

std::shared_ptr<Material> Lit() { return std::make_shared<Material>("Lit"); }

// `at` is local to the parent; without a parent the object becomes a root and `at` is its world
// position.
GameObject* Child(GameObject* parent, const std::string& name, const Vector3& at = {0, 0, 0}) {
    GameObject* g = GameObject::Create(name, parent ? parent->transform() : nullptr);
    g->transform()->SetLocalPosition(at);
    return g;
}

// Adds a box centred on `at` with full edge lengths `size`, its colour stored in the mesh, so
// differently coloured parts can share one renderer. Call RecalculateBounds after the last strip.
void Strip(Mesh& into, const Vector3& at, const Vector3& size, const Color& c) {
    mb::Append(into, *mb::Box(size, c), TRS(at, kIdentity, {1, 1, 1}), 0);
}

// The painted border and bays, the parked cars and barrier, the planters: the free-driving look.
void BuildDecorations(GameObject* root) {
    // The asphalt itself stays while a level is played; on the city's paved lot it lies just above.
    auto pad = std::make_shared<Mesh>();
    // The asphalt's top is at 0.05 m and the painted lines span 0.05 to 0.07 m, so paint and
    // asphalt do not fight for the same depth. It reaches 1 m past the border on each side.
    Strip(*pad, {0, 0.04f, 0}, {2 * kHalfArea.x + 2, 0.02f, 2 * kHalfArea.y + 2},
          Color{0.3f, 0.3f, 0.31f, 1});
    pad->RecalculateBounds();
    Child(root, "ParkingAsphalt")->AddComponent<MeshRenderer>(pad, Lit());

    auto lines = std::make_shared<Mesh>();
    for (const float z : {-kHalfArea.y, kHalfArea.y})
        Strip(*lines, {0, 0.06f, z}, {2 * kHalfArea.x, 0.02f, 0.2f}, kPaint);
    for (const float x : {-kHalfArea.x, kHalfArea.x})
        Strip(*lines, {x, 0.06f, 0}, {0.2f, 0.02f, 2 * kHalfArea.y}, kPaint);
    for (float x = -12; x <= 24; x += 3)
        Strip(*lines, {x, 0.06f, kHalfArea.y - 3}, {0.12f, 0.02f, 5.5f}, kPaint);
    lines->RecalculateBounds();
    Child(root, "ParkingArea")->AddComponent<MeshRenderer>(lines, Lit());

    GameObject* moving = Child(root, "ParkingMovingObjects");
    const Color cars[] = {{0.75f, 0.2f, 0.2f, 1}, {0.2f, 0.35f, 0.7f, 1}, {0.85f, 0.85f, 0.8f, 1}};
    for (int i = 0; i < 3; ++i) {
        // Bay centres lie halfway between two lines: -7.5, 1.5 and 10.5, so every third bay is
        // taken. A change to the bay spacing above must be carried over here.
        GameObject* car = Child(moving, "ParkedCar" + std::to_string(i), {-7.5f + 9 * i, 0, kHalfArea.y - 3});
        auto body = std::make_shared<Mesh>();
        Strip(*body, {0, 0.6f, 0}, {1.8f, 0.7f, 4.2f}, cars[i]);
        Strip(*body, {0, 1.2f, -0.2f}, {1.6f, 0.55f, 2.2f}, Color{0.15f, 0.17f, 0.2f, 1});
        body->RecalculateBounds();
        car->AddComponent<MeshRenderer>(body, Lit());
        auto* solid = car->AddComponent<BoxCollider>();
        // The box spans y 0.025 to 1.475, which is the cabin's roof height, and so also closes the
        // gap under the body, whose mesh starts at 0.25.
        solid->SetSize({1.8f, 1.45f, 4.2f});
        solid->SetCenter({0, 0.75f, 0});
    }
    // Stands at x = -24.5, half a metre outside the join trigger's edge, and has no collider, so
    // it does not block the way in.
    GameObject* arm = Child(moving, "Barrier", kJoinZone + Vector3{-3.5f, 0, 0});
    auto barrier = std::make_shared<Mesh>();
    Strip(*barrier, {0, 0.5f, 0}, {0.3f, 1, 0.3f}, Color{0.3f, 0.3f, 0.32f, 1});
    Strip(*barrier, {0, 1, 2}, {0.1f, 0.1f, 4}, Color{0.9f, 0.2f, 0.15f, 1});
    barrier->RecalculateBounds();
    arm->transform()->SetLocalEulerAngles({-60, 0, 0});  // raised
    arm->AddComponent<MeshRenderer>(barrier, Lit());

    auto grass = std::make_shared<Mesh>();
    // The strips cover 27.4 to 29 m from the centre, overlapping the asphalt's edge at 28 m. Their
    // top at 0.2 m stays clear of its surface.
    for (const float x : {-kHalfArea.x - 1.2f, kHalfArea.x + 1.2f})
        Strip(*grass, {x, 0.1f, 0}, {1.6f, 0.2f, 2 * kHalfArea.y}, Color{0.3f, 0.55f, 0.25f, 1});
    grass->RecalculateBounds();
    Child(root, "ParkingGrass")->AddComponent<MeshRenderer>(grass, Lit());
}

// The glowing ring and its light column; driving in shows the offer.
JoinParkSystem* BuildJoinZone(GameObject* root) {
    // The square trigger encloses the ring of radius 3, so its corners react slightly outside the
    // visible circle. Trigger and column both reach from the ground to 3 m. The returned component
    // still lacks its panel, texts and controller, which BuildParking fills in once they exist.
    GameObject* zone = Child(root, "JoinPark", kJoinZone);
    auto* trigger = zone->AddComponent<BoxCollider>();
    trigger->SetTrigger(true);
    trigger->SetSize({6, 3, 6});
    trigger->SetCenter({0, 1.5f, 0});
    Child(zone, "Ring", {0, 0.07f, 0})
        ->AddComponent<MeshRenderer>(mb::Cylinder(3, 0.04f, 32, kGlow),
                                     std::make_shared<Material>("Emissive", kGlow));
    Child(zone, "Column", {0, 1.5f, 0})
        ->AddComponent<MeshRenderer>(
            mb::Cylinder(2.9f, 3, 32),
            std::make_shared<Material>("Transparent", Color{0.2f, 0.95f, 0.55f, 0.18f}));
    return zone->AddComponent<JoinParkSystem>();
}

// The start point, with the crash sound, and the finish marker: a trigger named "Finish" whose
// children 0 and 1 hold the confetti and the cheer.
void BuildStartAndFinish(GameObject* container) {
    GameObject* start = Child(container, std::string(kStartPosGroup));
    auto* crash = start->AddComponent<AudioSource>();
    crash->SetClip(Resources::Load<AudioClip>(Sounds::kLose));
    crash->playOnAwake = false;
    auto line = std::make_shared<Mesh>();
    // Painted 2.6 m towards local -z from the start point, so it turns with the marker when that
    // is placed.
    Strip(*line, {0, 0.07f, -2.6f}, {3, 0.02f, 0.25f}, kPaint);
    line->RecalculateBounds();
    start->AddComponent<MeshRenderer>(line, Lit());
    start->SetActive(false);

    GameObject* finish = Child(container, std::string(kFinishGroup));
    auto* zone = finish->AddComponent<BoxCollider>();
    zone->SetTrigger(true);
    // The trigger is slightly smaller than the frame: its half extents are 1.3 by 2.2 m, against
    // inner frame edges at 1.4 and 2.4 m. Resize both together.
    zone->SetSize({2.6f, 2, 4.4f});
    zone->SetCenter({0, 1, 0});
    auto frame = std::make_shared<Mesh>();
    for (const float x : {-1.5f, 1.5f}) Strip(*frame, {x, 0.07f, 0}, {0.2f, 0.03f, 5.2f}, kGlow);
    for (const float z : {-2.5f, 2.5f}) Strip(*frame, {0, 0.07f, z}, {3.2f, 0.03f, 0.2f}, kGlow);
    frame->RecalculateBounds();
    finish->AddComponent<MeshRenderer>(frame, std::make_shared<Material>("Emissive", kGlow));
    // Creation order decides the child index, so any further child has to be added after "Cheer".
    GameObject* confetti = Child(finish, "Confetti", {0, 0.3f, 0});
    confetti->transform()->SetLocalEulerAngles({-90, 0, 0});  // upwards
    auto* sparks = confetti->AddComponent<ParticleSystem>();
    sparks->playOnAwake = false;
    sparks->coneAngle = 35;
    sparks->startSpeed = 7;
    sparks->gravityModifier = 0.6f;
    sparks->startLifetime = 2.2f;
    sparks->emissionRate = 160;
    sparks->startSize = 0.14f;
    sparks->startColor = {1, 0.8f, 0.2f, 1};
    auto* cheer = Child(finish, "Cheer")->AddComponent<AudioSource>();
    cheer->SetClip(Resources::Load<AudioClip>(Sounds::kWin));
    cheer->playOnAwake = false;
    finish->SetActive(false);
}

// A placement point under its level, at `p` on the ground.
GameObject* PointObject(GameObject* level, const std::string& name, const Vector3& ground,
                        const LevelPoint& p, ParkProp::Tag tag) {
    // The pose is set in world space, so it does not depend on where the level object stands. With
    // the ground at (100, 0, 50), a point at x 3, z -4 lands at (103, 0, 46). The tag goes on the
    // object itself for Point and on an added child for PointFirstChild; for other kinds the
    // point's tag is not used.
    GameObject* g = Child(level, name);
    g->transform()->SetPositionAndRotation(ground + Vector3{p.x, 0, p.z}, Euler(0, p.yaw, 0));
    g->transform()->SetLocalScale(p.scale);
    if (tag == ParkProp::Tag::Point) g->tag = p.tag;
    if (tag == ParkProp::Tag::PointFirstChild) Child(g, "Deck")->tag = p.tag;
    return g;
}

// Makes bare placement objects, with no mesh or collider, for each level. Entry n of the result
// belongs to data[n] and is named with n + 1, and BuildCameraPoses counts the same way, so both
// must be given the same list.
std::vector<Ref<LevelCreater>> BuildLevels(const std::vector<ParkingLevel>& data, const Vector3& ground) {
    GameObject* root = GameObject::Create("ParkLevels");
    std::vector<Ref<LevelCreater>> levels;
    for (size_t n = 0; n < data.size(); ++n) {
        GameObject* g = Child(root, "Level" + std::to_string(n + 1));
        auto* level = g->AddComponent<LevelCreater>();
        // Rows follow the prop table, the same indexing the parser and ParkingPoolSize use. Within
        // a row the points keep their order from the data.
        for (size_t row = 0; row < kParkProps.size(); ++row)
            for (size_t i = 0; i < data[n].lists[row].size(); ++i)
                level->lists[row].push_back(
                    PointObject(g, std::string(kParkProps[row].list) + " " + std::to_string(i), ground,
                                data[n].lists[row][i], kParkProps[row].tag));
        // Pool is passed here because start and finish need no tag. The finish scale from the data
        // is applied as the object's scale.
        level->StartPos = PointObject(g, "StartPos", ground, data[n].start, ParkProp::Tag::Pool);
        level->Finish = PointObject(g, "Finish", ground, data[n].finish, ParkProp::Tag::Pool);
        levels.push_back(level);
    }
    return levels;
}

// One overview pose per level: high behind the start, looking over the course.
GameObject* BuildCameraPoses(const std::vector<ParkingLevel>& data, const Vector3& ground) {
    GameObject* root = GameObject::Create("ParkCameras");
    for (size_t n = 0; n < data.size(); ++n) {
        // Aims at the midpoint of start and finish from 36 m above and 30 m towards world -z,
        // whatever the start's yaw, which looks down at about 50 degrees. Start (-20, -10) and
        // finish (10, 10) give centre (-5, 0) and an eye at (-5, 36, -30) relative to the ground.
        const Vector3 centre = ground + Vector3{(data[n].start.x + data[n].finish.x) / 2, 0,
                                                (data[n].start.z + data[n].finish.z) / 2};
        GameObject* pose = Child(root, "ParkCamera" + std::to_string(n + 1));
        const Vector3 eye = centre + Vector3{0, 36, -30};
        pose->transform()->SetPositionAndRotation(eye, LookRotation(centre - eye));
    }
    return root;
}

// The listener keeps its own copy of the reference and resolves it at each press; if that gives
// null, the press does nothing.
void Bind(Button* b, const Ref<ParkingSystem>& parking, void (ParkingSystem::*action)()) {
    b->onClick.AddListener([parking, action](Button&) {
        if (ParkingSystem* p = parking.get()) (p->*action)();
    });
}

// Plain pointers used only to carry the results back to BuildParking. The level and reward texts
// go to the entry zone, the bonus text to the controller.
struct Panels {
    GameObject *offer, *menu, *bonus;
    Text *levelText, *rewardText, *bonusText;
};

// `parking` must already refer to the controller, since each button's listener captures it here.
// The three value texts start empty.
Panels BuildPanels(GameObject* canvas, const Ref<ParkingSystem>& parking) {
    Panels p{};
    Image* offer = mw::Panel("JoinPark_Panel", canvas, mw::kCentre, {0, 30}, {420, 260});
    mw::Label("ParkTitle", offer->gameObject(), "PARKING", 30, TextAnchor::MiddleCenter, mw::kTop, {0, -30},
              {400, 44})
        ->color = mw::kAccent;
    p.levelText = mw::Label("ParkLevelText", offer->gameObject(), "", 28, TextAnchor::MiddleCenter, mw::kTop,
                            {0, -76}, {400, 40});
    p.rewardText = mw::Label("ParkRewardText", offer->gameObject(), "", 28, TextAnchor::MiddleCenter,
                             mw::kTop, {0, -118}, {400, 40});
    p.rewardText->color = mw::kMoney;
    Bind(mw::MakeButton("AcceptPark", offer->gameObject(), mw::kBottom, {0, 22}, {220, 64}, "ACCEPT",
                        mw::kAccent)
             .button,
         parking, &ParkingSystem::CreateParkArea);
    p.offer = offer->gameObject();

    Image* menu = mw::Panel("ParkingMenu_Panel", canvas, mw::kCentre, {0, 40}, {520, 300});
    mw::Label("ParkCrashTitle", menu->gameObject(), "CRASHED!", 40, TextAnchor::MiddleCenter, mw::kTop,
              {0, -40}, {480, 60})
        ->color = mw::kAccent;
    Bind(mw::MakeButton("ParkRestart", menu->gameObject(), mw::kCentre, {0, 0}, {300, 64}, "RESTART").button,
         parking, &ParkingSystem::Restart);
    Bind(mw::MakeButton("ParkSkip", menu->gameObject(), mw::kBottom, {-110, 30}, {200, 64}, "SKIP (VIDEO)",
                        mw::kGold, 22)
             .button,
         parking, &ParkingSystem::SkipLevelRewardedVideo);
    Bind(mw::MakeButton("ParkExit", menu->gameObject(), mw::kBottom, {110, 30}, {200, 64}, "EXIT").button,
         parking, &ParkingSystem::Exit);
    p.menu = menu->gameObject();

    Image* bonus = mw::Panel("RestartReward_Panel", canvas, mw::kTop, {0, -180}, {260, 56});
    mw::Label("RestartRewardTitle", bonus->gameObject(), "BONUS", 22, TextAnchor::MiddleLeft, mw::kLeft,
              {16, 0}, {100, 40});
    p.bonusText = mw::Label("RestartReward_Text", bonus->gameObject(), "", 26, TextAnchor::MiddleRight,
                            mw::kRight, {-16, 0}, {140, 40});
    p.bonusText->color = mw::kMoney;
    p.bonus = bonus->gameObject();
    // Done last, when each panel already has its labels and buttons.
    for (GameObject* g : {p.offer, p.menu, p.bonus}) {
        g->AddComponent<LanguageLabels>();
        g->SetActive(false);
    }
    return p;
}

}  // namespace

void BuildParking(const MapLayout& layout) {
    if (layout.scene != "City" && layout.scene != "Desert" && layout.scene != "Forest") return;
    GameObject* canvas = GameObject::Find("Canvas");
    GameObject* chase = GameObject::Find(ChaseCamera::kObjectName);
    const std::vector<ParkingLevel>& data = ParkingLevels();
    // Tested before anything is created, so a map that lacks one of these gets no half-built
    // parking.
    if (layout.openGrounds.empty() || !canvas || !chase || data.empty()) {
        Log::Error("map {}: no parking (open ground, canvas, chase camera or levels missing)", layout.scene);
        return;
    }
    ParkingSystem::RaiseFlagsFromCars();
    const Vector3 ground = layout.openGrounds.front();

    GameObject* root = GameObject::Create("ParkingGround");
    root->transform()->SetPosition(ground);
    BuildDecorations(root);
    JoinParkSystem* join = BuildJoinZone(root);
    GameObject* container = Child(root, "ParkObjects");
    // Each pool is sized for the level that needs the most of that prop, so one set of instances
    // can serve the levels in turn.
    BuildPropPools(container, [](int row) { return ParkingPoolSize(row); });
    BuildStartAndFinish(container);
    // Switching off the container hides the pools and both markers together. The markers are also
    // off individually, so activating the container alone does not show them.
    container->SetActive(false);

    auto* parking = GameObject::Create(ParkingSystem::kObjectName)->AddComponent<ParkingSystem>();
    const Panels panels = BuildPanels(canvas, parking);
    parking->levels = BuildLevels(data, ground);
    parking->parkCameras = BuildCameraPoses(data, ground);
    parking->parkObjects = container;
    parking->joinParkObj = join->gameObject();
    parking->joinPark_Panel = panels.offer;
    parking->parkingMenu_Panel = panels.menu;
    parking->restartReward_Panel = panels.bonus;
    parking->restartReward_Text = panels.bonusText;
    // These three names must match the ones in BuildDecorations, because the results are
    // dereferenced directly. "ParkingAsphalt" is not handed over.
    parking->parkingArea = root->transform()->Find("ParkingArea")->gameObject();
    parking->parkingMovingObjects = root->transform()->Find("ParkingMovingObjects")->gameObject();
    parking->parkingGrass = root->transform()->Find("ParkingGrass")->gameObject();
    parking->chaseCamera = chase->GetComponent<ChaseCamera>();
    // The canvas lookups from here on are optional: a missing object leaves its field as it was.
    // They find only what is already on the canvas, so the rig has to be built first.
    if (Transform* reset = FindDeepChild(canvas->transform(), "Reset"))
        parking->refreshButton = reset->gameObject()->GetComponent<Button>();
    if (Transform* exit = FindDeepChild(canvas->transform(), "EnterExitCar"))
        parking->exitButton = exit->gameObject()->GetComponent<Image>();
    // The drift display comes with the drift scoring; until a map has one the field stays empty.
    if (Transform* drift = FindDeepChild(canvas->transform(), "DriftPoint"))
        parking->driftPoint = drift->gameObject();
    const auto ids = Settings::Load();
    parking->parkInterstitialID = ids->InterstitialID;
    parking->parkRewardedVideoID = ids->VideoID;

    // The entry zone and the controller hold the same offer panel, so a change of its visibility
    // by one is seen by the other.
    join->joinPark_Panel = panels.offer;
    join->levelText = panels.levelText;
    join->rewardText = panels.rewardText;
    join->parkingSystem = parking;
}

}  // namespace maps
