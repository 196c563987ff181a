/*
 * Sets up a map's tournament: a see-through trigger pad near the race entry and a hidden bracket
 * panel on the canvas. BuildTournamentZone chooses the pad's place from the race zone's position
 * and the car spawn's heading, so both must be set beforehand. It then has the panel built and
 * links pad, panel, race entry and race to one another. The bracket's plates and connecting lines
 * take their places from the same row and column formulas, so they stay aligned when the spacing
 * changes.
 */
#include "content/scenes/maps/TournamentZone.h"

#include "content/scenes/MenuWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "game/challenges/JoinRaceSystem.h"
#include "game/challenges/JoinTournament.h"
#include "game/challenges/RacingSystem.h"
#include "game/challenges/TournamentSystem.h"
#include "game/menu/LanguageLabels.h"

#include <cmath>
#include <string>

namespace maps {
namespace {

namespace mw = menu_widgets;

// The zone lies a little past the race entry, on from the car spawn: on the same open ground
// when the entry is off the roads, else on the road there (where the map's props keep off).
constexpr float kNearest = 14, kFarthest = 30, kStep = 2, kSideReach = 8;
const Color kZoneColor{0.35f, 0.55f, 1, 0.55f};

// The opponents a bracket draws from.
const std::vector<std::string> kRacerNames{
    "Axel Brandt", "Mira Solano", "Dusty Kane",  "Juno Park",   "Viktor Ash",   "Lena Torres", "Ozzy Quill",
    "Tariq Hale",  "Rosa Blaze",  "Kit Marlow",  "Emre Kaya",   "Sunny Okafor", "Ivo Drax",    "Pia Lund",
    "Cole Riker",  "Yara Finch",  "Hank Ostrow", "Zeynep Aral", "Nico Vance",   "Gus Ferro"};

// The bracket's geometry inside the panel (top-left anchored, canvas units).
constexpr float kSlotWidth = 158, kSlotHeight = 25, kRowStep = 29, kFirstRow = -54;
// A column step is 18 units more than a slot's width, and the connectors are drawn in that gap.
constexpr float kColumnStep = 176, kFirstColumn = 18;

// Top edge of a slot, negative because it is measured down from the panel's top. Slots 0 and 1 of
// round 0 sit at -54 and -83, and slot 0 of round 1 at -68.5, halfway between. Round 3 is the
// winner's place, at -155.5.
float RowY(int round, int slot) {
    // A slot of a later round sits level with the middle of the two slots it is won from.
    const float span = static_cast<float>(1 << round);
    return kFirstRow - kRowStep * (span * static_cast<float>(slot) + (span - 1) / 2);
}

// Takes no pointer hits, so the lines cannot block a button.
void Line(GameObject* panel, Vector2 from, Vector2 size) {
    mw::Panel("Line", panel, mw::kTopLeft, from, size, {0.75f, 0.78f, 0.82f, 1})->raycastTarget = false;
}

// The lines from the two slots of match `match` of round `round` to the slot its winner takes.
void Connector(GameObject* panel, int round, int match) {
    // Runs from the right edge of this round's column to the left edge of the next, with the
    // upright halfway: 176, 185 and 194 for round 0.
    const float x0 = kFirstColumn + kColumnStep * static_cast<float>(round) + kSlotWidth;
    const float x1 = x0 + kColumnStep - kSlotWidth, xm = (x0 + x1) / 2;
    // Half a slot height down from the top edge is the slot's middle: -66.5 and -95.5 for the
    // first match, with the winner's slot at -81.
    const float ya = RowY(round, 2 * match) - kSlotHeight / 2,
                yb = RowY(round, 2 * match + 1) - kSlotHeight / 2;
    const float yt = RowY(round + 1, match) - kSlotHeight / 2;
    // Lines are 2 units thick and placed by their top left corner, so the extra 1 centres them on
    // the wanted height.
    Line(panel, {x0, ya + 1}, {xm - x0, 2});
    Line(panel, {x0, yb + 1}, {xm - x0, 2});
    // The added 2 units carry the upright over the full thickness of both arms, leaving no notch
    // at the corners: from -65.5 down to -97.5 would be one too far, so it ends at -96.5, 31 units
    // in all.
    Line(panel, {xm - 1, ya + 1}, {2, ya - yb + 2});
    Line(panel, {xm, yt + 1}, {x1 - xm, 2});
}

// A bracket slot: a plate with the marking shadow, and the name text on it.
Text* Slot(GameObject* panel, const std::string& name, int round, int slot) {
    Image* plate = mw::Panel(name + "Plate", panel, mw::kTopLeft,
                             {kFirstColumn + kColumnStep * static_cast<float>(round), RowY(round, slot)},
                             {kSlotWidth, kSlotHeight}, mw::kButton);
    plate->raycastTarget = false;
    auto* shadow = plate->gameObject()->AddComponent<Shadow>();
    shadow->effectColor = TournamentSystem::kResetColor;
    shadow->effectDistance = {3, -3};
    // The text is a child of its plate, so it moves with it, and starts empty.
    return mw::Label(name, plate->gameObject(), "", 17);
}

// The array's own size sets how many slots are made, and the index goes into the object's name, as
// in CupPart1_0.
template <size_t N>
void Slots(GameObject* panel, const char* prefix, int round, std::array<Ref<Text>, N>& slots) {
    for (size_t i = 0; i < N; ++i)
        slots[i] = Slot(panel, prefix + std::to_string(i), round, static_cast<int>(i));
}

// Builds the whole panel while it is active and hides it at the end, returning its
// TournamentSystem for the caller to link up.
TournamentSystem* BuildPanel(GameObject* canvas) {
    GameObject* panel =
        mw::Panel("Tournament_Panel", canvas, mw::kCentre, {-100, 0}, {740, 360})->gameObject();
    mw::Label("Title", panel, "TOURNAMENT", 28, TextAnchor::MiddleCenter, mw::kTop, {0, -8}, {700, 40});
    TournamentSystem& t = *panel->AddComponent<TournamentSystem>();
    // Halves the matches each round, 4, 2 and 1, which join 8, 4 and 2 slots; the slot arrays
    // below have to match that.
    for (int round = 0; round < 3; ++round)
        for (int match = 0; match < 4 >> round; ++match) Connector(panel, round, match);
    Slots(panel, "CupPart1_", 0, t.cupPart1);
    Slots(panel, "CupPart2_", 1, t.cupPart2);
    Slots(panel, "CupPart3_", 2, t.cupPart3);
    // The winner's column is the fourth, at 546, where the last connector ends.
    const float winnerX = kFirstColumn + 3 * kColumnStep;
    t.winnerText = mw::Label("WinnerText", panel, "WINNER", 20, TextAnchor::MiddleCenter, mw::kTopLeft,
                             {winnerX, RowY(3, 0) + 34}, {kSlotWidth, 30});
    t.winnerRacerText = mw::Label("WinnerRacerText", panel, "", 22, TextAnchor::MiddleCenter, mw::kTopLeft,
                                  {winnerX, RowY(3, 0)}, {kSlotWidth, 30});
    t.winnerRacerText->color = mw::kGold;
    // Both winner texts start hidden.
    t.winnerText->gameObject()->SetActive(false);
    t.winnerRacerText->gameObject()->SetActive(false);

    t.entryPriceText =
        mw::Label("TournamentEntryPrice", panel,
                  LanguageLabels::Say("ENTRY") + " " + std::to_string(TournamentSystem::kEntryFee), 20,
                  TextAnchor::MiddleLeft, mw::kBottomLeft, {24, 18}, {220, 50});
    const mw::Pressable main =
        mw::MakeButton("TournamentButton", panel, mw::kBottom, {0, 16}, {220, 54}, "CREATE", mw::kAccent);
    // The handler refers to the component itself, not to a local. It sits on the panel that holds
    // this button.
    main.button->onClick.AddListener([&t](Button&) { t.TournamentButton(); });
    t.tournamentButton = main.button;
    const mw::Pressable giveUp =
        mw::MakeButton("GiveUpTournament", panel, mw::kBottomRight, {-20, 16}, {160, 54}, "GIVE UP");
    giveUp.button->onClick.AddListener([&t](Button&) { t.TournamentLose(); });
    t.giveUpButton = giveUp.button->gameObject();
    giveUp.button->gameObject()->SetActive(false);
    t.allRacerNames = kRacerNames;
    panel->AddComponent<LanguageLabels>();
    panel->SetActive(false);
    return &t;
}

}  // namespace

void BuildTournamentZone(const MapWorld& w, const GameObject& raceZone, JoinRaceSystem& entry,
                         RacingSystem& race) {
    GameObject* canvas = GameObject::Find("Canvas");
    // Leaves before anything is created, so the race's tournament links stay as they were.
    if (!canvas) return;
    const float yaw = glm::radians(w.layout.carSpawnYaw);
    const Vector3 raceAt = raceZone.transform()->position();
    // Unit vector of the spawn heading, with yaw 0 along +z; the second component is the world z.
    const Vector2 from{raceAt.x, raceAt.z}, on{std::sin(yaw), std::cos(yaw)};
    Vector2 at = from + kNearest * on;
    // Zero or less means the race entry lies on a road. Off the roads the spot 14 m ahead is kept
    // without a search.
    if (w.roads.DistanceToEdge(from) <= 0) {
        const Vector2 side{on.y, -on.x};
        // Tries 9 distances by 9 sideways offsets and keeps the spot deepest inside a road, where
        // the edge distance is most negative. On equal values the earlier one stays, so nearer
        // spots win.
        for (float past = kNearest; past <= kFarthest; past += kStep)
            for (float across = -kSideReach; across <= kSideReach; across += kStep) {
                const Vector2 p = from + past * on + across * side;
                if (w.roads.DistanceToEdge(p) < w.roads.DistanceToEdge(at)) at = p;
            }
    }
    GameObject* zone = GameObject::Create("JoinTournament");
    // The pad shows a little above the road's surface.
    zone->transform()->SetPosition(w.Ground(at) + Vector3{0, 2 * RoadNetwork::kLift, 0});
    // The box is 4 m high with its centre 2 m up, so it stands on the pad. As a trigger it notices
    // cars without stopping them.
    auto* reach = zone->AddComponent<BoxCollider>();
    reach->SetTrigger(true);
    reach->SetCenter({0, 2, 0});
    reach->SetSize({12, 4, 8});
    zone->AddComponent<MeshRenderer>(MeshBuilders::Box({12, 0.05f, 8}),
                                     std::make_shared<Material>("Transparent", kZoneColor));

    // The links run both ways: the pad opens the panel's object, the tournament knows the pad and
    // the race entry, and the race knows the pad and the tournament.
    TournamentSystem* tournament = BuildPanel(canvas);
    zone->AddComponent<JoinTournament>()->tournament_Panel = tournament->gameObject();
    tournament->JoinTournament = zone;
    tournament->joinRaceSystem = &entry;
    race.joinTournament_Obj = zone;
    race.tournamentSystem = tournament;
}

}  // namespace maps
