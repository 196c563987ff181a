// The city, by day ("City") and by night ("City_Night"): a grid of streets with long avenues,
// blocks of buildings, a ring road round it, a harbour on the east side, a park, and open
// blocks for parking and the races. The night city has the same streets under a dark sky with
// glowing lamps and lit windows.
#include "content/scenes/maps/Birds.h"
#include "content/scenes/maps/CityBuildings.h"
#include "content/scenes/maps/LampFlares.h"
#include "content/scenes/maps/MapNoise.h"
#include "content/scenes/maps/MapProps.h"
#include "content/scenes/maps/MapWorld.h"
#include "content/scenes/maps/RaceZones.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

#include <array>
#include <cmath>

namespace maps {
namespace {

// The street grid: avenues run north-south (along z), streets east-west (along x).
constexpr std::array<float, 6> kAvenues{-240, -160, -80, 0, 80, 160};
constexpr std::array<float, 7> kStreets{-240, -160, -80, 0, 80, 160, 240};
constexpr float kRing = 270, kShoreX = 188;  // the ring road's west, north and south sides; the harbour front
constexpr float kAvenueWidth = 14, kStreetWidth = 10;
constexpr float kHeadlandX = 307;  // where the ground rises east of the harbour

// Blocks between the lines, by their south-west line indices, kept open or made a park.
struct BlockUse {
    int avenue, street;
    enum { Parking, Race, Tournament, Park } use;
};
constexpr std::array<BlockUse, 4> kSpecialBlocks{{{1, 4, BlockUse::Parking},
                                                  {3, 1, BlockUse::Race},
                                                  {4, 3, BlockUse::Tournament},
                                                  {2, 2, BlockUse::Park}}};

constexpr std::array<Color, 6> kWalls{{{0.86f, 0.82f, 0.74f, 1},
                                       {0.72f, 0.74f, 0.78f, 1},
                                       {0.8f, 0.66f, 0.56f, 1},
                                       {0.66f, 0.72f, 0.8f, 1},
                                       {0.9f, 0.88f, 0.84f, 1},
                                       {0.62f, 0.6f, 0.62f, 1}}};

float AvenueWidth(float x) { return x == 0 || x == -160 ? kAvenueWidth + 4 : kAvenueWidth; }

struct Block {
    Vector2 min, max;  // inside the kerbs
};

Block BlockAt(int avenue, int street) {
    const float x0 = kAvenues[static_cast<size_t>(avenue)], z0 = kStreets[static_cast<size_t>(street)];
    const float x1 = static_cast<size_t>(avenue) + 1 < kAvenues.size()
                         ? kAvenues[static_cast<size_t>(avenue) + 1]
                         : kShoreX;
    const float z1 = kStreets[static_cast<size_t>(street) + 1];
    const float x1Width = static_cast<size_t>(avenue) + 1 < kAvenues.size() ? AvenueWidth(x1) : kAvenueWidth;
    return {{x0 + AvenueWidth(x0) / 2 + 1.5f, z0 + kStreetWidth / 2 + 1.5f},
            {x1 - x1Width / 2 - 1.5f, z1 - kStreetWidth / 2 - 1.5f}};
}

const BlockUse* SpecialAt(int avenue, int street) {
    for (const BlockUse& b : kSpecialBlocks)
        if (b.avenue == avenue && b.street == street) return &b;
    return nullptr;
}

void LayRoads(MapWorld& w) {
    // The grid's lines run on into the ring road, so the road surfaces meet without a seam.
    for (float x : kAvenues) w.roads.Add({{x, -kRing}, {x, kRing}}, AvenueWidth(x));
    for (float z : kStreets) w.roads.Add({{-kRing, z}, {kShoreX - 4, z}}, kStreetWidth);
    // The ring: round corners on the west side, the harbour front along the east.
    w.roads.Add({{kShoreX, -kRing + 20},
                 {kShoreX, kRing - 20},
                 {kShoreX - 20, kRing},
                 {-kRing + 20, kRing},
                 {-kRing, kRing - 20},
                 {-kRing, -kRing + 20},
                 {-kRing + 20, -kRing},
                 {kShoreX - 20, -kRing}},
                kAvenueWidth, true);
}

// Pavements: a raised slab in each block, walkable and a kerb for the cars.
void LayPavements(PropBatch& pavements, const Block& b) {
    const Vector2 c = (b.min + b.max) * 0.5f, s = b.max - b.min;
    pavements.Box(Place({c.x, 0.05f, c.y}, 0, {s.x, 0.3f, s.y}), {0.62f, 0.62f, 0.6f, 1});
}

void RaiseBlock(CityBuildings& buildings, const Block& b, MapRandom& random) {
    const Vector2 size = b.max - b.min;
    const int across = size.x > 50 ? 3 : 2, deep = size.y > 50 ? 3 : 2;
    const Vector2 lot{size.x / static_cast<float>(across), size.y / static_cast<float>(deep)};
    for (int j = 0; j < deep; ++j)
        for (int i = 0; i < across; ++i) {
            // The middle lot of a 3 × 3 block is a courtyard.
            if (across == 3 && deep == 3 && i == 1 && j == 1) continue;
            const Vector2 c =
                b.min + lot * Vector2{static_cast<float>(i) + 0.5f, static_cast<float>(j) + 0.5f};
            const float downtown = std::exp(-glm::dot(c, c) / (170.f * 170.f));
            const float height = 9 + random.Range(0.f, 18.f) + downtown * random.Range(20.f, 75.f);
            const Vector2 foot = lot - Vector2{random.Range(2.5f, 6.f), random.Range(2.5f, 6.f)};
            buildings.Add({c.x, 0.2f, c.y}, {foot.x, height, foot.y},
                          kWalls[static_cast<size_t>(random.Range(0, static_cast<int>(kWalls.size())))]);
        }
}

void PlantPark(PropBatch& trees, MapMesh& lawns, const Block& b, MapRandom& random) {
    lawns.Quad({b.min.x + 2, 0.36f, b.min.y + 2}, {b.min.x + 2, 0.36f, b.max.y - 2},
               {b.max.x - 2, 0.36f, b.max.y - 2}, {b.max.x - 2, 0.36f, b.min.y + 2}, {0.3f, 0.52f, 0.24f, 1});
    for (int k = 0; k < 40; ++k) {
        const Vector2 p{random.Range(b.min.x + 4, b.max.x - 4), random.Range(b.min.y + 4, b.max.y - 4)};
        // The middle path stays open.
        if (std::abs(p.x - (b.min.x + b.max.x) / 2) < 4 || std::abs(p.y - (b.min.y + b.max.y) / 2) < 4)
            continue;
        AddBroadleaf(trees, {p.x, 0.2f, p.y}, random.Range(6.f, 9.f),
                     {0.22f, 0.45f + random.Range(0.f, 0.1f), 0.18f, 1});
    }
}

// An open block: asphalt level with the streets, so cars roll straight on; the parking ground
// has its bays painted.
void PaveOpenGround(MapMesh& ground, const Block& b, bool bays) {
    ground.Quad({b.min.x, 0.03f, b.min.y}, {b.min.x, 0.03f, b.max.y}, {b.max.x, 0.03f, b.max.y},
                {b.max.x, 0.03f, b.min.y}, {0.29f, 0.29f, 0.3f, 1});
    if (!bays) return;
    for (float x = b.min.x + 6; x < b.max.x - 6; x += 3)
        for (const float z : {b.min.y + 6, b.max.y - 12})
            ground.Quad({x, 0.05f, z}, {x, 0.05f, z + 6}, {x + 0.12f, 0.05f, z + 6}, {x + 0.12f, 0.05f, z},
                        {0.92f, 0.92f, 0.88f, 1});
}

// Street lamps every 25 m down both sides of every road, staggered, clear of the crossings; at
// night their heads glow and light a pool on the road.
void LayLamps(const MapWorld& w, PropBatch& poles, MapMesh& heads, std::vector<Vector3>& lights) {
    constexpr Color kSteel{0.3f, 0.31f, 0.33f, 1};
    const auto shade = MeshBuilders::Box({1, 0.3f, 1});
    // A lamp at the kerb point `foot` whose arm reaches 2 m out over the road along `in`.
    auto lamp = [&](const Vector3& foot, const Vector3& in) {
        const float yaw = glm::degrees(std::atan2(in.x, in.z));
        poles.Box(Place(foot + Vector3{0, 4, 0}, 0, {0.2f, 8, 0.2f}), kSteel);
        poles.Box(Place(foot + in + Vector3{0, 8, 0}, yaw, {0.14f, 0.14f, 2.14f}), kSteel, false);
        const Vector3 head = foot + in * 2.f + Vector3{0, 7.8f, 0};
        heads.Append(*shade, Place(head, yaw, {1, 1, 1}), {1, 0.88f, 0.6f, 1});
        lights.push_back(head);
    };
    for (int r = 0; r < w.roads.count(); ++r) {
        const float length = w.roads.length(r), kerb = w.roads.width(r) / 2 + 0.8f;
        for (float d = 10; d < length - 10; d += 25)
            for (const float side : {-1.f, 1.f}) {
                const float f = (d + (side > 0 ? 12.5f : 0)) / length;
                const Vector3 centre = w.roads.PointAlong(r, f), foot = w.roads.PointAlong(r, f, side * kerb);
                // Nearer another road than its own: in a crossing.
                if (w.roads.DistanceToEdge({foot.x, foot.z}) < 0.7f) continue;
                lamp(w.Ground({foot.x, foot.z}),
                     Normalized(Vector3{centre.x - foot.x, 0, centre.z - foot.z}));
            }
    }
}

// At night the lamps light the streets. The renderer gives each drawn part its nearest lights
// only, so the surfaces under the lamps are drawn in cells about three lamps long, each taking the
// lamps over it.
constexpr float kLampCell = 40;

Color PaintGround(const Vector3& c, float upness) {
    if (c.x > kShoreX + 6 && c.x < kHeadlandX) {
        // The harbour: a paved quay, darker stone walls down into the water.
        return c.y > -0.1f ? Color{0.62f, 0.61f, 0.58f, 1} : Color{0.42f, 0.42f, 0.4f, 1};
    }
    const Color grass{0.36f, 0.5f, 0.27f, 1}, scrub{0.42f, 0.48f, 0.3f, 1}, rock{0.5f, 0.48f, 0.43f, 1};
    return upness < 0.6f ? rock : upness < 0.85f ? scrub : grass;
}

void BuildCity(const std::string& scene, bool night) {
    MapWorld w(scene);
    if (night)
        w.ApplyLook({.sky = {0.02f, 0.03f, 0.08f, 1},
                     .fog = {0.03f, 0.04f, 0.09f, 1},
                     .fogDensity = 0.0035f,
                     .ambient = {0.13f, 0.14f, 0.22f, 1},
                     .sun = {0.55f, 0.62f, 0.85f, 1},
                     .sunIntensity = 0.35f,
                     .sunEuler = {35, 140, 0},
                     .stars = 0.9f});
    else
        w.ApplyLook({.sky = {0.52f, 0.72f, 0.92f, 1},
                     .fog = {0.72f, 0.8f, 0.88f, 1},
                     .fogDensity = 0.0022f,
                     .ambient = {0.38f, 0.42f, 0.48f, 1},
                     .sun = {1, 0.96f, 0.88f, 1},
                     .sunIntensity = 1.05f,
                     .sunEuler = {52, -12, 0}});

    // Flat streets; hills rise past the ring road on the north, west and south.
    w.terrain.Fill([](float x, float z) {
        const float out = std::max(std::max(std::abs(z), -x) - (kRing + 14), 0.f);
        return out * out * 0.02f + out * 0.1f * (1 + FractalNoise(x * 0.02f, z * 0.02f, 5, 3));
    });
    for (const BlockUse& b : kSpecialBlocks) {
        if (b.use == BlockUse::Park) continue;
        const Block block = BlockAt(b.avenue, b.street);
        w.AddOpenGround((block.min + block.max) * 0.5f, (block.max - block.min) * 0.5f, 0);
    }
    w.AddWater({255, 0}, {52, 190}, 0);
    // A headland closes the harbour on the east, past the water.
    w.terrain.Raise([](float x, float z) {
        const float east = std::max(x - kHeadlandX, 0.f);
        return east * east * 0.12f + east * 0.6f * (1 + FractalNoise(x * 0.05f, z * 0.05f, 6, 2));
    });
    LayRoads(w);
    const RaceRoads races = AddRaceRoads(w);
    w.roads.FitTo(w.terrain);

    w.SpawnOnRoad(3, 0.4709f);  // the middle avenue, 16 m south of the centre
    w.StarsAlongRoads(0, 6, 0.1f);
    w.StarsAlongRoads(2, 10, 0.35f);
    // The surf stars wait on the quay.
    for (const float z : {-120.f, -20.f, 90.f}) w.layout.starPoints[1].push_back(w.Ground({kShoreX + 11, z}));

    const float cell = night ? kLampCell : MapMesh::kCellSize;
    w.BuildGround(PaintGround, {.cellSize = cell}, {0.13f, 0.3f, 0.42f, 1});

    MapRandom random(2024);
    CityBuildings buildings;
    PropBatch pavements("Pavements", std::make_shared<Material>("Lit"));
    pavements.castShadows = false;
    pavements.cellSize = cell;
    PropBatch trees("Trees", std::make_shared<Material>("Lit"));
    MapMesh lawns, lots;
    for (int a = 0; a < static_cast<int>(kAvenues.size()); ++a)
        for (int s = 0; s + 1 < static_cast<int>(kStreets.size()); ++s) {
            const Block b = BlockAt(a, s);
            const BlockUse* special = SpecialAt(a, s);
            if (!special || special->use == BlockUse::Park) LayPavements(pavements, b);
            if (!special)
                RaiseBlock(buildings, b, random);
            else if (special->use == BlockUse::Park)
                PlantPark(trees, lawns, b, random);
            else
                PaveOpenGround(lots, b, special->use == BlockUse::Parking);
        }
    buildings.Build(night);
    // Trees on the hills outside the ring.
    for (int k = 0; k < 1600; ++k) {
        const Vector2 p{random.Range(-316.f, 316.f), random.Range(-316.f, 316.f)};
        if (std::max(std::abs(p.y), -p.x) < kRing + 16 || !w.IsClear(p, 2)) continue;
        AddPine(trees, w.Ground(p), random.Range(7.f, 12.f), {0.2f, 0.38f, 0.2f, 1}, false);
    }

    PropBatch poles("StreetLamps", std::make_shared<Material>("Lit"));
    MapMesh heads;
    std::vector<Vector3> lights;
    LayLamps(w, poles, heads, lights);
    pavements.Build();
    trees.Build();
    GameObject* lamps = poles.Build();
    GameObject::Create("LampHeads", lamps->transform())
        ->AddComponent<MeshRenderer>(DrawOnly(heads.Finish()),
                                     std::make_shared<Material>(night ? "Emissive" : "Lit"));
    // Flat on the ground: they take shadows and cast none.
    GameObject::Create("Lawns")
        ->AddComponent<MeshRenderer>(DrawOnly(lawns.Finish()), std::make_shared<Material>("Lit"))
        ->castShadows = false;
    GameObject::Create("OpenGrounds")
        ->AddComponent<MeshRenderer>(DrawOnly(lots.Finish()), std::make_shared<Material>("Lit"))
        ->castShadows = false;
    const Block park = BlockAt(kSpecialBlocks[3].avenue, kSpecialBlocks[3].street);
    if (!night) AddBirds(w, (park.min + park.max) * 0.5f, 10, 93);
    w.Finish();
    if (night) AddLampFlares(lights);
    BuildRaceZones(w, races);
}

const bool registered = [] {
    Engine::RegisterScene("City", [](Scene&) { BuildCity("City", false); });
    Engine::RegisterScene("City_Night", [](Scene&) { BuildCity("City_Night", true); });
    return true;
}();

}  // namespace
}  // namespace maps
