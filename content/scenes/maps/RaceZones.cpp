/*
 * Lays out a map's race tracks and what is needed to enter and run a race on them. The work has
 * two steps: AddRaceRoads adds new loop roads and hands back a road index per track length, and
 * BuildRaceZones later takes those same indices, measures each track's loop and wraps the poses in
 * a prefab template. It then places the entry zone, builds the entry panel and race screen, and
 * links the entry and race systems to each other. A scene's row in Sites drives both steps; a
 * scene without one gets nothing.
 */
#include "content/scenes/maps/RaceZones.h"

#include "content/scenes/maps/RaceLoop.h"
#include "content/scenes/maps/TournamentZone.h"

#include "content/prefabs/cars/CarPrefabs.h"
#include "content/scenes/MenuWidgets.h"
#include "content/sounds/Sounds.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/challenges/FinishControl.h"
#include "game/challenges/JoinRaceSystem.h"
#include "game/challenges/RacingSystem.h"
#include "game/challenges/RoadDetector.h"
#include "game/menu/LanguageLabels.h"
#include "packages/vehicle/BrakeZone.h"
#include "packages/vehicle/WaypointsContainer.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <string>

namespace maps {
namespace {

namespace mb = MeshBuilders;
namespace mw = menu_widgets;

// New loop roads are made this wide, and bands, gates and the arch are sized from it even on
// tracks that follow the map's own roads.
constexpr float kTrackWidth = 10;
constexpr float kWaypointSpacing = 18;    // metres between waypoints along a loop
constexpr float kCheckpointSpacing = 40;  // metres between checkpoints
constexpr float kGateDepth = 2, kGateHeight = 4;
// Degrees the heading turns from two waypoints before one to two after it that call for braking
// there (a bend tighter than about 70 m in radius).
constexpr float kBrakeBend = 30;
constexpr float kStreetCorner = 6;  // metres a street track cuts off each corner
constexpr float kEntryAhead = 30;   // the entry zone lies this far ahead of the car spawn
const Color kCheckpointColor{1, 0.8f, 0.15f, 0.55f};

// A closed loop of control points round an ellipse, counter-clockwise seen from above.
std::vector<Vector2> Ellipse(Vector2 centre, Vector2 radii, int points = 12) {
    std::vector<Vector2> out;
    for (int i = 0; i < points; ++i) {
        const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(points);
        out.push_back(centre + Vector2{radii.x * std::cos(a), radii.y * std::sin(a)});
    }
    return out;
}

// Where a track runs: a new loop road through `points`, the map's own loop road `road`, the
// map's streets through the corners `streets`, or stretches of the map's roads.
struct LoopSpec {
    // A spec fills one of these four, as the small makers below do. LoopOf looks at pieces first,
    // then streets, and falls back to a road, so a spec with two of them filled would lose one.
    std::vector<Vector2> points;
    int road = -1;
    std::vector<Vector2> streets;
    std::vector<RoadPiece> pieces;
};

LoopSpec NewRoad(std::vector<Vector2> points) { return {.points = std::move(points)}; }
LoopSpec MapRoad(int road) { return {.road = road}; }
LoopSpec Streets(std::vector<Vector2> corners) { return {.streets = std::move(corners)}; }
LoopSpec Pieces(std::vector<RoadPiece> pieces) { return {.pieces = std::move(pieces)}; }

struct RaceSite {
    const char* scene;
    std::array<LoopSpec, 3> loops;  // short, middle, long
    // Where the entry zone lies; without one, a little ahead of the car spawn.
    std::optional<Vector2> entry;
};

// The block the city keeps open for the race entry.
constexpr Vector2 kCityRaceBlock{40, -120};
// The city's tracks run round its blocks, from the race block out.
const std::array<LoopSpec, 3> kCityLoops{Streets({{0, -160}, {80, -160}, {80, -80}, {0, -80}}),
                                         Streets({{0, -160}, {160, -160}, {160, -80}, {0, -80}}),
                                         Streets({{0, -240}, {160, -240}, {160, 0}, {-80, 0}, {-80, -240}})};

// New loops are laid out clear of the map's roads, its open grounds and its water.
const std::vector<RaceSite>& Sites() {
    // Made on the first call and kept for the program's life, so the pointers SiteOf returns stay
    // valid. The position of a loop in its row matters: RaceRoads and the entry's track lists are
    // filled by the same index.
    static const std::vector<RaceSite> sites{
        {"Desert",
         {NewRoad(Ellipse({-215, -240}, {45, 35})), NewRoad(Ellipse({245, -245}, {60, 52})),
          NewRoad({{-130, -285},
                   {-20, -290},
                   {90, -285},
                   {100, -230},
                   {80, -180},
                   {0, -170},
                   {-90, -175},
                   {-130, -215}})}},
        {"Desert2",
         {NewRoad(Ellipse({-250, -150}, {35, 50})), NewRoad(Ellipse({-170, 45}, {70, 30})),
          NewRoad(Ellipse({190, -265}, {100, 35}))}},
        {"Forest",
         {NewRoad(Ellipse({-50, -150}, {45, 35})), NewRoad(Ellipse({130, 25}, {55, 40})), MapRoad(0)}},
        // Inside the valley: a loop north of the cross road, the southern half of the valley road
        // back along the cross road, and the whole valley road.
        {"SnowyMountains",
         {NewRoad(Ellipse({-10, 70}, {50, 35})),
          Pieces({{0, {-170, -40}, {185, -30}, true}, {2, {185, -30}, {-170, -40}}}), MapRoad(0)}},
        {"City", kCityLoops, kCityRaceBlock},
        {"City_Night", kCityLoops, kCityRaceBlock},
    };
    return sites;
}

const RaceSite* SiteOf(const std::string& scene) {
    for (const RaceSite& s : Sites())
        if (scene == s.scene) return &s;
    return nullptr;
}

// Everything a track template builds, measured on the loop once when the map is built.
struct TrackShape {
    std::vector<LoopPose> checkpoints, waypoints, brakeZones, startPoints;
    LoopPose finish;
};

TrackShape Measure(const RaceLoop& loop) {
    TrackShape s;
    const float len = loop.length();
    // At least four gates, spread evenly: a loop of 250 m gets 6, about 41.7 m apart. The half
    // step puts the first about 20.8 m past the line, so none falls on the finish itself.
    const int gates = std::max(4, static_cast<int>(len / kCheckpointSpacing));
    for (int j = 0; j < gates; ++j)
        s.checkpoints.push_back(loop.At(len * (static_cast<float>(j) + 0.5f) / gates));
    // The last waypoint lies on the finish line: passing it completes the lap.
    const int points = std::max(8, static_cast<int>(len / kWaypointSpacing));
    // k runs from 1, so the last call asks for the full length, which At wraps round to the
    // finish. A loop of 250 m gets 13 waypoints about 19.2 m apart.
    for (int k = 1; k <= points; ++k) s.waypoints.push_back(loop.At(len * static_cast<float>(k) / points));
    for (size_t k = 0; k < s.waypoints.size(); ++k) {
        const size_t n = s.waypoints.size();
        // n is added before taking 2 away because k is unsigned: k = 0 with n = 13 gives 11, where
        // 0 - 2 would wrap to a huge number. The first waypoints thus look back across the finish
        // line.
        const LoopPose& prev = s.waypoints[(k + n - 2) % n];
        const LoopPose& next = s.waypoints[(k + 2) % n];
        const Vector3 a = s.waypoints[k].position - prev.position,
                      b = next.position - s.waypoints[k].position;
        // The angle comes from the cross and dot products of the two chords on the ground plane,
        // so height plays no part and left and right bends count alike. On a circle of radius 70
        // with waypoints 18 m apart, each chord is about 36 m and the heading turns by 36 / 70
        // radians, about 29.5 degrees, just under the limit.
        const float bend = glm::degrees(std::abs(std::atan2(a.x * b.z - a.z * b.x, a.x * b.x + a.z * b.z)));
        if (bend > kBrakeBend) s.brakeZones.push_back(s.waypoints[k]);
    }
    s.finish = loop.At(0);
    // The grid: the two computer cars side by side, the player behind them.
    for (const auto& [back, side] : {std::pair{-10.f, -2.5f}, {-10.f, 2.5f}, {-20.f, 0.f}}) {
        LoopPose p = loop.At(back, side);
        p.position.y += 0.4f;
        s.startPoints.push_back(p);
    }
    return s;
}

// The meshes and materials every track shares, made once per map.
struct TrackLook {
    std::shared_ptr<Mesh> band = mb::Box({kTrackWidth, 0.04f, 1.2f});
    std::shared_ptr<Mesh> marker = mb::Cone(0.7f, 1.4f, 4);
    std::shared_ptr<Mesh> finishBand = mb::Box({kTrackWidth, 0.04f, 1.5f});
    std::shared_ptr<Mesh> post = mb::Box({0.5f, 5, 0.5f});
    std::shared_ptr<Mesh> banner = mb::Box({kTrackWidth + 2.5f, 1, 0.3f});
    std::shared_ptr<Material> glow = std::make_shared<Material>("Transparent", kCheckpointColor);
    std::shared_ptr<Material> markerGlow = std::make_shared<Material>("Emissive", kCheckpointColor);
    std::shared_ptr<Material> white = std::make_shared<Material>("Lit", Color::White());
    std::shared_ptr<Material> red = std::make_shared<Material>("Lit", Color{0.85f, 0.1f, 0.1f, 1});
};

GameObject* Piece(const char* name, Transform* parent, const LoopPose& at) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform()->SetPositionAndRotation(at.position, at.rotation);
    return g;
}

void Gate(GameObject& g, const char* name) {
    GameObject* t = GameObject::Create(name, g.transform());
    // The box starts at the ground, its centre being half its height up, and reaches 1 m past each
    // road edge so that a car running wide still passes through it.
    auto* box = t->AddComponent<BoxCollider>();
    box->SetTrigger(true);
    box->SetCenter({0, kGateHeight / 2, 0});
    box->SetSize({kTrackWidth + 2, kGateHeight, kGateDepth});
}

// A checkpoint: a band across the road and a marker above it; only the first is lit at the start.
void BuildCheckpoint(Transform* parent, int index, const LoopPose& at, const TrackLook& look) {
    GameObject* g = Piece(("RoadDetector" + std::to_string(index)).c_str(), parent, at);
    const bool live = index == 0;
    g->AddComponent<MeshRenderer>(look.band, look.glow)->SetEnabled(live);
    g->AddComponent<RoadDetector>();
    // The marker is made before the two gates so that PlayerCol is child 1, the index used below.
    GameObject* marker = GameObject::Create("Marker", g->transform());
    marker->transform()->SetLocalPosition({0, 3.2f, 0});
    marker->transform()->SetLocalEulerAngles({180, 0, 0});
    marker->AddComponent<MeshRenderer>(look.marker, look.markerGlow)->SetEnabled(live);
    Gate(*g, "PlayerCol");
    Gate(*g, "AICol");
    // Only the player's gate follows live; AICol stays active on every checkpoint. The later
    // checkpoints have their renderers present but off, so lighting one needs only an enable.
    g->transform()->GetChild(1)->gameObject()->SetActive(live);
}

// The track's root holds, in order, the five pieces that stay for the race, then the start grid.
Prefab TrackTemplate(const std::string& name, std::shared_ptr<const TrackShape> shape,
                     std::shared_ptr<const TrackLook> look) {
    // The lambda keeps its own shared pointers, so the measured shape and the look live on after
    // BuildRaceZones returns. It works from stored poses and doesn't go back to the roads.
    return {
        name, [shape, look](GameObject& root) {
            Transform* r = root.transform();
            GameObject* detectors = GameObject::Create("RoadDetectors", r);
            for (size_t j = 0; j < shape->checkpoints.size(); ++j)
                BuildCheckpoint(detectors->transform(), static_cast<int>(j), shape->checkpoints[j], *look);

            GameObject* finish = Piece("FinishLine", r, shape->finish);
            auto* line = finish->AddComponent<BoxCollider>();
            line->SetTrigger(true);
            line->SetCenter({0, kGateHeight / 2, 0});
            line->SetSize({kTrackWidth + 2, kGateHeight, kGateDepth});
            auto* control = finish->AddComponent<FinishControl>();
            control->cupColors = {{1, 0.8f, 0.2f, 1}, {0.78f, 0.8f, 0.84f, 1}, {0.72f, 0.45f, 0.22f, 1}};
            finish->AddComponent<MeshRenderer>(look->finishBand, look->white);

            GameObject* route = GameObject::Create("Waypoints", r);
            for (size_t k = 0; k < shape->waypoints.size(); ++k)
                Piece(("Waypoint" + std::to_string(k)).c_str(), route->transform(), shape->waypoints[k]);
            route->AddComponent<WaypointsContainer>();

            GameObject* brakes = GameObject::Create("BrakeZones", r);
            for (const LoopPose& at : shape->brakeZones) {
                GameObject* z = Piece("BrakeZone", brakes->transform(), at);
                auto* box = z->AddComponent<BoxCollider>();
                box->SetTrigger(true);
                box->SetCenter({0, kGateHeight / 2, 0});
                // 24 m along the road is longer than the gap between waypoints, which Measure
                // keeps to about 20 m at most, so zones at neighbouring waypoints overlap and a
                // long bend becomes one unbroken stretch.
                box->SetSize({kTrackWidth + 6, kGateHeight, 24});
                z->AddComponent<BrakeZone>();
            }

            // The start arch over the finish line.
            GameObject* arch = Piece("StartArch", r, shape->finish);
            for (float side : {-1.f, 1.f}) {
                GameObject* post = GameObject::Create("Post", arch->transform());
                // The posts stand 6 m either side of the middle, 1 m outside the road, and are
                // only drawn. The banner's 12.5 m reach exactly to their outer faces: 2 * (6 +
                // 0.25).
                post->transform()->SetLocalPosition({side * (kTrackWidth / 2 + 1), 2.5f, 0});
                post->AddComponent<MeshRenderer>(look->post, look->red);
            }
            GameObject* banner = GameObject::Create("Banner", arch->transform());
            banner->transform()->SetLocalPosition({0, 5.2f, 0});
            banner->AddComponent<MeshRenderer>(look->banner, look->red);

            GameObject* grid = GameObject::Create("StartPoints", r);
            for (size_t i = 0; i < shape->startPoints.size(); ++i)
                Piece(("StartPoint" + std::to_string(i)).c_str(), grid->transform(), shape->startPoints[i]);
        }};
}

// The value is a label of its own because Find looks it up by textName afterwards. At x = 95 it
// sits midway between the arrow buttons, which the LAPS and TRACK rows have at 0 and 190.
void Row(GameObject* panel, const char* caption, float y, const char* textName, const std::string& text) {
    mw::Label(std::string(caption) + "Caption", panel, caption, 22, TextAnchor::MiddleLeft, mw::kTop,
              {-120, y}, {160, 44});
    mw::Label(textName, panel, text, 26, TextAnchor::MiddleCenter, mw::kTop, {95, y}, {110, 44});
}

// Call this only after the labels are made: it follows the lookup straight to the child's Text, so
// the name must match a label of this panel.
Text* Find(GameObject* panel, const char* name) {
    return panel->transform()->Find(name)->gameObject()->GetComponent<Text>();
}

void BuildEntryPanel(GameObject* canvas, JoinRaceSystem& entry) {
    GameObject* panel = mw::Panel("joinRace_Panel", canvas, mw::kCentre, {0, -10}, {460, 380})->gameObject();
    mw::Label("Title", panel, "RACE", 30, TextAnchor::MiddleCenter, mw::kTop, {0, -10}, {400, 44});
    Row(panel, "LAPS", -60, "lapText", "1");
    Row(panel, "TRACK", -112, "roadText", "Short");
    Row(panel, "ENTRY", -164, "entryPriceText", "0");
    Row(panel, "PRIZE", -216, "firstPrizeText", "0");
    mw::Label("yourMoneyText", panel, "", 20, TextAnchor::MiddleCenter, mw::kTop, {0, -262}, {400, 36});
    // The click handlers outlive this function, so they capture this pointer by value; the entry
    // system has to exist as long as the panel's buttons do.
    JoinRaceSystem* e = &entry;
    const auto step = [&](const char* name, float x, float y, const char* label, auto action) {
        mw::MakeButton(name, panel, mw::kTop, {x, y}, {56, 46}, label).button->onClick.AddListener(action);
    };
    step("LapLeft", 0, -60, "<", [e](Button&) { e->SetLap(false); });
    step("LapRight", 190, -60, ">", [e](Button&) { e->SetLap(true); });
    step("RoadLeft", 0, -112, "<", [e](Button&) { e->SetRoad(false); });
    step("RoadRight", 190, -112, ">", [e](Button&) { e->SetRoad(true); });
    const mw::Pressable go =
        mw::MakeButton("goButton", panel, mw::kBottom, {0, 16}, {220, 56}, "START", mw::kAccent);
    go.button->onClick.AddListener([e](Button&) { e->StartRace(); });

    entry.joinRace_Panel = panel;
    entry.lapText = Find(panel, "lapText");
    entry.roadText = Find(panel, "roadText");
    entry.entryPriceText = Find(panel, "entryPriceText");
    entry.firstPrizeText = Find(panel, "firstPrizeText");
    entry.yourMoneyText = Find(panel, "yourMoneyText");
    entry.goButton = go.button->gameObject();
    panel->AddComponent<LanguageLabels>();
    panel->SetActive(false);
}

// A white cup on clear ground (tinted by the place's colour): base, stem, bowl and two handles.
std::shared_ptr<Texture> CupTexture() {
    constexpr int kW = 64, kH = 80;
    auto cup = std::make_shared<Texture>(kW, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            // dx is the distance from the middle column, so each half mirrors the other; the 0.5
            // measures at pixel centres. Rows count up from the base.
            const float dx = std::abs(static_cast<float>(x) + 0.5f - kW / 2.f),
                        fy = static_cast<float>(y) + 0.5f;
            // Half the bowl's width, growing with a square root for a rounded outline: 6 at height
            // 26, 16 at 38 and nearly 26 at 74. Outside that span -1 makes the test below fail, as
            // dx is never negative.
            const float bowl = fy >= 26 && fy < 74 ? 6 + 20 * std::sqrt((fy - 26) / 48) : -1;
            // Distance to a circle of radius 9 centred 24 from the middle; keeping what is within
            // 2.5 of it and further out than 24 leaves a C-shaped handle on each side.
            const float ring = std::abs(glm::length(Vector2{dx - 24, fy - 56}) - 9);
            const bool solid =
                (fy < 7 && dx < 18) || (fy < 27 && dx < 4) || dx < bowl || (ring < 2.5f && dx > 24);
            // Clear pixels are white with no opacity, so smoothing between texels doesn't darken
            // the cup's edge.
            cup->SetPixel(x, y, solid ? Color::White() : Color{1, 1, 1, 0});
        }
    cup->Apply();
    return cup;
}

void BuildRaceScreen(GameObject* canvas, RacingSystem& race) {
    GameObject* screen = mw::FullScreen("RacingCanvas", canvas);
    // The overlay first: the countdown shows through it as it fades.
    GameObject* black = mw::FullScreen("blackImage", screen);
    race.blackImage = black->AddComponent<Image>();
    race.blackImage->color = {0, 0, 0, 0};
    race.blackImage->raycastTarget = false;
    black->SetActive(false);
    race.rankText =
        mw::Label("rankText", screen, "", 30, TextAnchor::MiddleLeft, mw::kTopLeft, {24, -150}, {300, 44});
    race.lapText =
        mw::Label("lapText", screen, "", 30, TextAnchor::MiddleLeft, mw::kTopLeft, {24, -196}, {300, 44});
    race.racingText =
        mw::Label("racingText", screen, "", 110, TextAnchor::MiddleCenter, mw::kCentre, {0, 60}, {600, 160});
    for (const auto& t : {race.rankText, race.lapText, race.racingText}) t->gameObject()->SetActive(false);
    // 192 by 240 is three times the texture's 64 by 80, so the cup keeps its proportions.
    Image* cup = mw::Panel("Cup", screen, mw::kCentre, {0, 40}, {192, 240}, Color::White());
    cup->sprite.texture = CupTexture();
    cup->raycastTarget = false;
    cup->gameObject()->SetActive(false);
}

RaceLoop LoopOf(const MapWorld& w, const LoopSpec& spec, int road) {
    // The road argument matters only for whole roads: for a new loop it is the index AddRaceRoads
    // got, which spec.road doesn't hold. Piece and street tracks come with -1 and must be dealt
    // with before OfRoad is reached.
    if (!spec.pieces.empty()) return RaceLoop::OfPieces(w.roads, spec.pieces);
    if (spec.streets.empty()) return RaceLoop::OfRoad(w.roads, road);
    std::vector<Vector3> corners;
    for (const Vector2& c : spec.streets) corners.push_back(w.Ground(c));
    return RaceLoop::Through(corners, kStreetCorner);
}

}  // namespace

RaceRoads AddRaceRoads(MapWorld& w) {
    RaceRoads out{-1, -1, -1};
    if (const RaceSite* site = SiteOf(w.layout.scene))
        for (size_t i = 0; i < out.size(); ++i) {
            const LoopSpec& spec = site->loops[i];
            // The new road goes into the map's own network, so this step has to come before
            // BuildRaceZones measures it. Street and piece tracks keep -1: SnowyMountains gives
            // the new loop's index, -1 and 0.
            out[i] = spec.points.empty() ? spec.road : w.roads.Add(spec.points, kTrackWidth, true);
        }
    return out;
}

void BuildRaceZones(const MapWorld& w, const RaceRoads& roads) {
    GameObject* canvas = GameObject::Find("Canvas");
    const RaceSite* site = SiteOf(w.layout.scene);
    if (!canvas || !site) return;

    const float yaw = glm::radians(w.layout.carSpawnYaw);
    // A yaw of 0 faces +z, so the zone then lies 30 m further along z. The city names its own
    // place, {40, -120}, the middle of the block its short track runs round.
    const Vector2 ahead = site->entry.value_or(Vector2{w.layout.carSpawn.x, w.layout.carSpawn.z} +
                                               kEntryAhead * Vector2{std::sin(yaw), std::cos(yaw)});
    GameObject* zone = GameObject::Create("JoinRace");
    zone->transform()->SetPosition(w.Ground(ahead));
    auto* reach = zone->AddComponent<BoxCollider>();
    reach->SetTrigger(true);
    reach->SetCenter({0, 2, 0});
    // The trigger has the same 12 by 8 footprint as the glowing mat drawn below, so the mat shows
    // just where it reacts.
    reach->SetSize({12, 4, 8});
    zone->AddComponent<MeshRenderer>(mb::Box({12, 0.05f, 8}),
                                     std::make_shared<Material>("Transparent", kCheckpointColor));
    auto* entry = zone->AddComponent<JoinRaceSystem>();
    const auto look = std::make_shared<const TrackLook>();
    std::array<std::vector<Prefab>*, 3> lists{&entry->shortTracks, &entry->middleTracks, &entry->longTracks};
    for (size_t i = 0; i < roads.size(); ++i) {
        // RoadName is given numbers from 1, while the arrays here count from 0.
        const std::string name = std::string(JoinRaceSystem::RoadName(static_cast<int>(i) + 1)) + "Track";
        const RaceLoop loop = LoopOf(w, site->loops[i], roads[i]);
        lists[i]->push_back(TrackTemplate(name, std::make_shared<TrackShape>(Measure(loop)), look));
    }

    auto* race = canvas->AddComponent<RacingSystem>();
    race->aiCars = cars::RacerPrefabs();
    race->joinRaceSystem = entry;
    entry->racingSystem = race;
    auto* beep = canvas->AddComponent<AudioSource>();
    beep->SetClip(Resources::Load<AudioClip>(Sounds::kCountdownBeep));
    // Keeps the countdown beep from sounding as soon as the map starts.
    beep->playOnAwake = false;
    race->bip = beep;
    race->bip2 = Resources::Load<AudioClip>(Sounds::kCountdownGo);
    // These objects are looked up by name at this moment, so they have to be built before this
    // call. The exit button is tested first because its Image is read through the pointer.
    race->nitro = GameObject::Find("NOS");
    race->driftPoint = GameObject::Find("DriftPoint");
    if (GameObject* exit = GameObject::Find("EnterExitCar")) race->exitButton = exit->GetComponent<Image>();
    BuildEntryPanel(canvas, *entry);
    BuildRaceScreen(canvas, *race);
    // Comes last, so the entry and race systems it is handed already have their tracks, panel and
    // screen.
    BuildTournamentZone(w, *zone, *entry, *race);
}

}  // namespace maps
