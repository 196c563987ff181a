/*
 * Builds every prop from a fixed table of looks: a row's shape picks how its mesh is put together
 * and which collider it gets, and its size feeds both. BuildPropPools draws one mesh per row,
 * makes that row's instances around it, tags the ones that count as crashes and switches them off.
 * PropHalfFootprint and PropCrashes answer from the same table by name. Rows are also matched to
 * the prop table by index, so the two must keep one order, which is checked at compile time.
 */
#include "content/scenes/maps/ParkingProps.h"

#include "content/scenes/maps/ParkingPropMotion.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "game/challenges/LevelCreater.h"
#include "game/challenges/ParkingSystem.h"

#include <array>
#include <memory>
#include <string>

namespace maps {
namespace {

namespace mb = MeshBuilders;

enum class Shape {
    Cone,       // a traffic cone on a square foot, a white band round it
    Post,       // a slim delineator post
    Block,      // a plain block (crates, bags, walls, road blocks, containers)
    Striped,    // a block with a white-red striped face
    Barrel,     // an upright drum with two rims
    Oval,       // a squat oval block
    Wedge,      // rises along +z from the ground to the full height; one drives up it
    Hump,       // up and down again
    Platform,   // a deck on legs; the deck is the first child and carries the solid shape
    Sign,       // a warning sign on a post, its board turning round
    SwingSign,  // the same, its board swinging to and fro
    Lamp,       // a post with a glowing head
};

struct Look {
    std::string_view group;
    Shape shape;
    Vector3 size;  // width (x), height (y), length (z); the foot is at the origin
    Color color;
    bool crash;  // the pool tags it "ParkDetect"
};

constexpr Color kOrange{1, 0.42f, 0.08f, 1}, kWhite{0.95f, 0.95f, 0.92f, 1},
    kConcrete{0.66f, 0.65f, 0.62f, 1}, kWood{0.62f, 0.44f, 0.26f, 1}, kSand{0.78f, 0.7f, 0.5f, 1},
    kRed{0.8f, 0.15f, 0.12f, 1}, kBlue{0.15f, 0.35f, 0.75f, 1}, kRamp{0.45f, 0.47f, 0.5f, 1},
    kYellow{0.95f, 0.78f, 0.1f, 1};

// In the prop table's order.
constexpr std::array<Look, kParkProps.size()> kLooks{{
    {"RoadCone_A", Shape::Cone, {0.44f, 0.75f, 0.44f}, kOrange, true},
    {"RoadCone_B", Shape::Cone, {0.34f, 0.5f, 0.34f}, kOrange, true},
    {"RoadCone_D", Shape::Cone, {0.56f, 0.95f, 0.56f}, kRed, true},
    {"RoadCone_E", Shape::Post, {0.2f, 1.1f, 0.2f}, kOrange, true},
    {"Ramp10", Shape::Wedge, {3, 0.7f, 4}, kRamp, false},
    {"box 1", Shape::Block, {1, 1, 1}, kWood, true},
    {"box 2", Shape::Block, {0.8f, 0.6f, 0.8f}, kWood, true},
    {"bag_3", Shape::Block, {0.9f, 0.35f, 0.5f}, kSand, true},
    {"bag_4", Shape::Block, {1.2f, 0.4f, 0.6f}, kSand, true},
    {"AnimProp1", Shape::SwingSign, {0.9f, 1.5f, 0.2f}, kYellow, true},
    {"AnimProp2", Shape::Lamp, {0.3f, 1.4f, 0.3f}, kOrange, true},
    {"AnimProp3", Shape::Sign, {0.7f, 1.2f, 0.2f}, kBlue, true},
    {"barrel 1", Shape::Barrel, {0.6f, 0.9f, 0.6f}, kRed, true},
    {"barrel 4", Shape::Barrel, {0.7f, 1, 0.7f}, kBlue, true},
    {"containe 2", Shape::Block, {2.44f, 2.6f, 6.1f}, {0.2f, 0.5f, 0.35f, 1}, false},
    {"container 1", Shape::Block, {2.44f, 2.6f, 12.2f}, {0.7f, 0.25f, 0.15f, 1}, false},
    {"wall_1", Shape::Block, {2, 1, 0.3f}, kConcrete, true},
    {"wall_2", Shape::Block, {4, 1, 0.3f}, kConcrete, true},
    {"wall_3", Shape::Block, {6, 1, 0.3f}, kConcrete, true},
    {"wall_4", Shape::Block, {8, 1.2f, 0.4f}, kConcrete, false},
    {"wall_5", Shape::Block, {3, 0.6f, 0.3f}, kConcrete, true},
    {"wall_6", Shape::Striped, {10, 1.5f, 0.4f}, kConcrete, false},
    {"wooden_platform_2", Shape::Platform, {3.2f, 0.5f, 6}, kWood, false},
    {"RoadBlock_A", Shape::Striped, {2, 0.8f, 0.6f}, kRed, true},
    {"RoadBlock_B", Shape::Striped, {3, 1, 0.5f}, kRed, true},
    {"RoadBlock_C", Shape::Block, {0.5f, 0.9f, 1.5f}, kConcrete, true},
    {"RoadBlock_D", Shape::Striped, {4, 0.7f, 0.7f}, kYellow, true},
    {"RampBox.004", Shape::Wedge, {3.2f, 0.5f, 2.5f}, kRamp, false},
    {"RampBox.005", Shape::Wedge, {3.2f, 0.5f, 3}, kRamp, false},
    {"RampBox.006", Shape::Wedge, {3.2f, 0.5f, 3.5f}, kRamp, false},
    {"RampBox.007", Shape::Wedge, {3.2f, 0.5f, 4.5f}, kRamp, false},
    {"RampBox_CloseLong", Shape::Block, {3.2f, 0.7f, 6}, kRamp, false},
    {"RampBox_CloseSmall", Shape::Block, {3.2f, 0.5f, 3}, kRamp, false},
    {"RampBox_OpenLong", Shape::Wedge, {3.2f, 0.5f, 5}, kRamp, false},
    {"RampBox_OpenSmall", Shape::Wedge, {3.2f, 0.5f, 3}, kRamp, false},
    {"RampRoad_Thick", Shape::Hump, {3, 0.4f, 8}, kRamp, false},
    {"RampRoad_Thin", Shape::Hump, {3, 0.2f, 6}, kRamp, false},
    {"WaterTank", Shape::Barrel, {2.4f, 2.2f, 2.4f}, {0.55f, 0.6f, 0.65f, 1}, true},
    {"concrete_oval", Shape::Oval, {2.4f, 0.8f, 1.4f}, kConcrete, true},
}};

// BuildPropPools uses one row number for both tables: it names the group from kParkProps and draws
// from kLooks. Two swapped rows would put the wrong mesh under a name, so the assert below stops
// the build instead.
constexpr bool InTableOrder() {
    for (size_t i = 0; i < kLooks.size(); ++i)
        if (kLooks[i].group != kParkProps[i].group) return false;
    return true;
}
static_assert(InTableOrder());

// Compares whole names, case and spaces included. The pointer goes into the constant table, so it
// stays valid; an unknown name gives null, which both callers below check.
const Look* LookOf(std::string_view group) {
    for (const Look& l : kLooks)
        if (l.group == group) return &l;
    return nullptr;
}

// Never scales a part, which is why the oval, which needs a scale, calls Append itself.
void Add(Mesh& into, const std::shared_ptr<Mesh>& part, const Vector3& at, const Vector3& euler = {0, 0, 0}) {
    mb::Append(into, *part, TRS(at, Euler(euler), {1, 1, 1}), 0);
}

// A side profile (z along, y up) pushed across the prop's width.
std::shared_ptr<Mesh> Profile(std::span<const Vector2> zy, float width, const Color& c) {
    auto out = std::make_shared<Mesh>();
    // Extrude pushes along z: turn the profile's plane so that its x becomes the prop's z.
    mb::Append(*out, *mb::Extrude(zy, width, c), TRS({0, 0, 0}, Euler(0, -90, 0), {1, 1, 1}), 0);
    return out;
}

// Lays out each shape with its foot at y = 0, where AddSolid's box starts too; that is why parts
// are raised by half their height.
std::shared_ptr<Mesh> Draw(const Look& l) {
    const Vector3 s = l.size;
    auto m = std::make_shared<Mesh>();
    switch (l.shape) {
        case Shape::Cone:
            Add(*m, mb::Box({s.x, 0.05f, s.z}, l.color), {0, 0.025f, 0});
            Add(*m, mb::Cone(s.x * 0.4f, s.y, 10, l.color), {0, s.y / 2, 0});
            // At 0.55 of the height the cone's radius has shrunk to 0.4 * 0.45 = 0.18 of the
            // width, so a band of 0.27 stands out round it.
            Add(*m, mb::Cylinder(s.x * 0.27f, s.y * 0.12f, 10, kWhite), {0, s.y * 0.55f, 0});
            break;
        case Shape::Post:
            Add(*m, mb::Cylinder(s.x * 0.9f, 0.06f, 8, Color{0.1f, 0.1f, 0.1f, 1}), {0, 0.03f, 0});
            Add(*m, mb::Cylinder(s.x / 2, s.y, 8, l.color), {0, s.y / 2, 0});
            Add(*m, mb::Cylinder(s.x / 2 + 0.01f, 0.12f, 8, kWhite), {0, s.y * 0.8f, 0});
            break;
        case Shape::Block:
            Add(*m, mb::Box(s, l.color), {0, s.y / 2, 0});
            break;
        case Shape::Striped: {
            Add(*m, mb::Box(s, l.color), {0, s.y / 2, 0});
            // Fields are about half a metre wide and every second one is painted. A width of 2
            // gives 4 fields, and i = 0 and 2 put white boxes at x = -0.75 and 0.25. The minimum
            // of two keeps a narrow block from getting one white box over its whole width.
            const int stripes = std::max(2, static_cast<int>(s.x / 0.5f));
            for (int i = 0; i < stripes; i += 2) {
                const float x = -s.x / 2 + (i + 0.5f) * s.x / stripes;
                // The extra 2 cm of depth makes the stripe stand 1 cm proud of both front and
                // back, so the surfaces don't coincide and flicker.
                Add(*m, mb::Box({s.x / stripes, s.y * 0.4f, s.z + 0.02f}, kWhite), {x, s.y * 0.6f, 0});
            }
            break;
        }
        case Shape::Barrel:
            Add(*m, mb::Cylinder(s.x / 2, s.y, 14, l.color), {0, s.y / 2, 0});
            for (const float y : {0.25f, 0.75f})
                Add(*m, mb::Cylinder(s.x / 2 + 0.02f, 0.05f, 14, kWhite), {0, s.y * y, 0});
            break;
        case Shape::Oval:
            // The cylinder has diameter 1 and height 1, so scaling it by the size gives the wanted
            // extents directly: for concrete_oval, half axes of 1.2 and 0.7 and a height of 0.8.
            mb::Append(*m, *mb::Cylinder(0.5f, 1, 16, l.color), TRS({0, s.y / 2, 0}, kIdentity, s), 0);
            break;
        case Shape::Wedge: {
            // The corners are the low end, the foot of the high end and its top. Ramp10 climbs 0.7
            // over a length of 4, a slope of about 10 degrees.
            const std::array<Vector2, 3> zy{{{-s.z / 2, 0}, {s.z / 2, 0}, {s.z / 2, s.y}}};
            m = Profile(zy, s.x, l.color);
            break;
        }
        case Shape::Hump: {
            // The level top takes the middle third and each slope a third. RampRoad_Thick, 8 long,
            // rises from z = -4 to -1.33, stays level to 1.33 and falls to 4.
            const std::array<Vector2, 4> zy{{{-s.z / 2, 0}, {s.z / 2, 0}, {s.z / 6, s.y}, {-s.z / 6, s.y}}};
            m = Profile(zy, s.x, l.color);
            break;
        }
        case Shape::Platform:
            // Only the six legs are drawn here, three along each side; AddDeck puts the deck on as
            // a child.
            for (const float x : {-s.x / 2 + 0.2f, s.x / 2 - 0.2f})
                for (const float z : {-s.z / 2 + 0.2f, 0.f, s.z / 2 - 0.2f})
                    Add(*m, mb::Box({0.2f, s.y, 0.2f}, Color{0.4f, 0.3f, 0.2f, 1}), {x, s.y / 2, z});
            break;
        case Shape::Sign:
        case Shape::SwingSign:
        case Shape::Lamp:
            // The post and its foot; the board or the lamp's head moves on top (MovingPart).
            Add(*m, mb::Box({0.5f, 0.1f, 0.5f}, Color{0.15f, 0.15f, 0.15f, 1}), {0, 0.05f, 0});
            Add(*m, mb::Box({0.08f, s.y, 0.08f}, kConcrete), {0, s.y / 2, 0});
            break;
    }
    m->RecalculateBounds();
    return m;
}

// The board of a sign (swinging or turning) or the head of a lamp (turning, its bright side round).
void AddMovingPart(GameObject& prop, const Look& l) {
    const Vector3 s = l.size;
    GameObject* part = GameObject::Create("Moving", prop.transform());
    part->transform()->SetLocalPosition({0, s.y, 0});
    auto mesh = std::make_shared<Mesh>();
    if (l.shape != Shape::Lamp) {
        // Shifting the board down by half its height puts its top edge on the pivot at the top of
        // the post. AnimProp1's board is 0.9 wide and 0.63 high, centred 0.315 below. The white
        // bar reaches a little further forward, so it shows on the front.
        Add(*mesh, mb::Box({s.x, s.x * 0.7f, 0.05f}, l.color), {0, -s.x * 0.35f, 0.06f});
        Add(*mesh, mb::Box({s.x * 0.6f, s.x * 0.12f, 0.06f}, kWhite), {0, -s.x * 0.35f, 0.07f});
    } else {
        Add(*mesh, mb::Sphere(s.x / 2, 4, 8, l.color), {0, 0, 0});
        Add(*mesh, mb::Box({s.x * 0.5f, s.x * 0.5f, 0.1f}, kYellow), {0, 0, s.x / 2});
    }
    mesh->RecalculateBounds();
    part->AddComponent<MeshRenderer>(mesh,
                                     std::make_shared<Material>(l.shape == Shape::Lamp ? "Emissive" : "Lit"));
    auto* motion = part->AddComponent<ParkingPropMotion>();
    // A swing of zero is what makes signs and lamps turn round, so SwingSign must keep a value
    // other than zero.
    motion->swingDegrees = l.shape == Shape::SwingSign ? 35 : 0;
    motion->degreesPerSecond = l.shape == Shape::SwingSign ? 120 : 180;
}

// The deck of a platform: its own object (the level decides its tag), solid and drawn.
void AddDeck(GameObject& platform, const Look& l) {
    GameObject* deck = GameObject::Create("Deck", platform.transform());
    // The deck is 0.16 thick and centred 0.08 below the full height, so its upper face is level
    // with size.y: wooden_platform_2's spans 0.34 to 0.5.
    deck->transform()->SetLocalPosition({0, l.size.y - 0.08f, 0});
    deck->AddComponent<MeshRenderer>(mb::Box({l.size.x, 0.16f, l.size.z}, l.color),
                                     std::make_shared<Material>("Lit"));
    auto* solid = deck->AddComponent<BoxCollider>();
    solid->SetSize({l.size.x, 0.16f, l.size.z});
}

// Slopes are solid in their drawn shape, because a box would put a wall in front of a ramp. The
// other shapes take an upright box, even round barrels and ovals, whose box corners stand outside
// the drawn curve.
void AddSolid(GameObject& g, const Look& l, const std::shared_ptr<Mesh>& mesh) {
    if (l.shape == Shape::Wedge || l.shape == Shape::Hump) {
        g.AddComponent<MeshCollider>()->SetSharedMesh(mesh);
        return;
    }
    auto* box = g.AddComponent<BoxCollider>();
    // Cones and posts get 80% of their width and length but their full height: RoadCone_A is solid
    // over 0.352 instead of 0.44.
    const Vector3 s =
        l.shape == Shape::Cone || l.shape == Shape::Post ? l.size * Vector3{0.8f, 1, 0.8f} : l.size;
    box->SetSize(s);
    box->SetCenter({0, s.y / 2, 0});
}

}  // namespace

// Halves the full table size, not the narrowed box of cones and posts. RampRoad_Thick gives {1.5,
// 4}; an unknown group gives {0, 0}.
Vector2 PropHalfFootprint(std::string_view group) {
    const Look* l = LookOf(group);
    return l ? Vector2{l->size.x / 2, l->size.z / 2} : Vector2{0, 0};
}

bool PropCrashes(std::string_view group) {
    const Look* l = LookOf(group);
    return l && l->crash;
}

// poolSize is asked once per row. A row with a count of 0 still gets its empty group, which keeps
// the groups in row order.
void BuildPropPools(GameObject* container, int (*poolSize)(int row)) {
    auto material = std::make_shared<Material>("Lit");
    for (size_t row = 0; row < kLooks.size(); ++row) {
        const Look& l = kLooks[row];
        GameObject* group = GameObject::Create(std::string(kParkProps[row].group), container->transform());
        const auto mesh = Draw(l);
        const int count = poolSize(static_cast<int>(row));
        for (int i = 0; i < count; ++i) {
            GameObject* prop =
                GameObject::Create(std::string(l.group) + " (" + std::to_string(i) + ")", group->transform());
            if (l.crash) prop->tag = ParkingSystem::kCrashTag;
            prop->AddComponent<MeshRenderer>(mesh, material);
            // A platform's own object gets no collider: its solid part is the deck, which is made
            // before any other child and so comes first.
            if (l.shape == Shape::Platform)
                AddDeck(*prop, l);
            else
                AddSolid(*prop, l, mesh);
            if (l.shape == Shape::Sign || l.shape == Shape::SwingSign || l.shape == Shape::Lamp)
                AddMovingPart(*prop, l);
            prop->SetActive(false);
        }
    }
}

}  // namespace maps
