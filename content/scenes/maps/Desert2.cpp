// The second desert: white salt flats under a hot, dusty sky, a straight highway across them,
// flat-topped red mesas with a road winding between them, and a shallow salt lake.
#include "content/scenes/maps/GroundTextures.h"
#include "content/scenes/maps/MapProps.h"
#include "content/scenes/maps/MapWorld.h"
#include "content/scenes/maps/RaceZones.h"
#include "engine/core/Engine.h"

#include <array>
#include <cmath>

namespace maps {
namespace {

// The radius marks the cliff before noise roughens the outline; the skirt reaches 1.6 times as
// far, so the 55 m mesa covers ground out to about 88 m.
struct Mesa {
    Vector2 center;
    float radius, height;
};
constexpr std::array<Mesa, 9> kMesas{{{{-200, 160}, 55, 42},
                                      {{-60, 230}, 40, 36},
                                      {{90, 250}, 48, 48},
                                      {{230, 210}, 35, 30},
                                      {{-250, -40}, 30, 26},
                                      {{-120, 60}, 26, 22},
                                      {{60, 110}, 30, 32},
                                      {{250, -230}, 45, 38},
                                      {{-230, -250}, 38, 34}}};

// Takes the highest of the flats and the mesas instead of adding them up, so overlapping skirts do
// not pile up.
float Height(float x, float z) {
    float h = 0.25f * FractalNoise(x * 0.02f, z * 0.02f, 51, 2);
    for (const Mesa& m : kMesas) {
        // A ragged outline, a steep cliff, and a skirt of fallen rock at its foot.
        const float d = glm::distance(Vector2{x, z}, m.center) /
                        (m.radius * (1 + 0.18f * FractalNoise(x * 0.03f, z * 0.03f, 52, 2)));
        // Both steps run from the larger edge to the smaller, so they fall as d grows: the cliff
        // is gone at 1.05, the skirt at 1.6.
        const float cliff = SmoothStep(1.05f, 0.95f, d), skirt = SmoothStep(1.6f, 1.f, d);
        // The shares sum to 1, which gives the full height on top. At d = 1.3 the cliff is 0 and
        // the skirt 0.5, so a 42 m mesa leaves 42 * 0.11, about 4.6 m.
        h = std::max(h, m.height * (0.78f * cliff + 0.22f * skirt) +
                            1.5f * cliff * FractalNoise(x * 0.05f, z * 0.05f, 53, 2));
    }
    return h;
}

// Height is tested first, because flat salt would also pass the upness test for scree.
Color Paint(const Vector3& c, float upness) {
    if (c.y < 1.2f) {
        // Salt crust with faint patches.
        const float patch = 0.5f + 0.5f * ValueNoise(c.x * 0.05f, c.z * 0.05f, 54);
        return Shade({0.95f, 0.94f, 0.9f, 1}, 0.93f + 0.07f * patch);
    }
    // Skirts add at most 0.22 * 48, about 10.6 m, and the lowest mesa is 22 m, so 15 m separates
    // the tops from gentle ground at the foot.
    if (upness > 0.9f && c.y > 15) return {0.72f, 0.47f, 0.3f, 1};  // mesa tops
    if (upness > 0.8f) return {0.82f, 0.64f, 0.47f, 1};             // scree
    return std::fmod(c.y, 6.f) < 3 ? Color{0.64f, 0.33f, 0.21f, 1} : Color{0.74f, 0.43f, 0.27f, 1};
}

void Build() {
    MapWorld w("Desert2");
    w.groundSurface = Surface::Gravel;  // sand
    // Low orange sun, dust in the air.
    w.ApplyLook({.sky = {0.85f, 0.74f, 0.6f, 1},
                 .fog = {0.9f, 0.78f, 0.64f, 1},
                 .fogDensity = 0.0024f,
                 .ambient = {0.46f, 0.4f, 0.36f, 1},
                 .sun = {1, 0.84f, 0.62f, 1},
                 .sunIntensity = 1.1f,
                 .sunEuler = {28, 60, 0}});
    w.terrain.Fill(Height);
    w.AddOpenGround({-80, -120}, {40, 30}, 0);
    w.AddOpenGround({100, -140}, {40, 28}, 0);
    w.AddOpenGround({200, 60}, {30, 30}, 0);
    w.AddWater({-20, -250}, {80, 40}, 0.1f);

    w.roads.Add({{-310, -40}, {310, -40}}, 14);  // the highway
    // Roads meet at shared points: {-20, 160} and {160, 180} are also the far ends of the two
    // roads that leave the highway below, so move them together.
    w.roads.Add({{-300, 300}, {-130, 120}, {-20, 160}, {10, 260}, {160, 180}, {300, 120}}, 10);
    const int north = w.roads.Add({{-10, -40}, {-15, 60}, {-20, 160}}, 10);
    w.roads.Add({{150, -40}, {150, 40}, {160, 180}}, 10);
    w.roads.Add({{-180, -40}, {-150, -160}, {-40, -190}, {120, -200}, {210, -120}, {240, -40}}, 10);
    // The race roads join before FitTo, so they are fitted with the rest; the result is kept for
    // BuildRaceZones at the end.
    const RaceRoads races = AddRaceRoads(w);
    w.roads.FitTo(w.terrain, 60);

    w.SpawnOnRoad(north, 0.3f);
    w.StarsAlongRoads(0, 6, 0.3f);
    w.StarsAlongRoads(2, 10, 0.7f);
    for (const float x : {-90.f, 0.f, 70.f}) w.layout.starPoints[1].push_back(w.Ground({x, -200}));

    w.terrain.groundTexture = GroundTextures::SaltCrust();
    w.BuildGround(Paint, {.asphalt = {0.26f, 0.25f, 0.25f, 1}, .shoulder = {0.8f, 0.74f, 0.66f, 1}},
                  {0.38f, 0.72f, 0.74f, 1});

    PropBatch rocks("Rocks", std::make_shared<Material>("Lit"));
    // The random draw is made only on low ground, so changing the height limit also changes which
    // numbers the later draws get.
    w.Scatter(900, 2, 0.8f, 61, [&](const Vector3& g, MapRandom& r) {
        // Boulders gather under the cliffs; the open salt keeps only a few.
        if (g.y > 1.5f || r.Next() < 0.08f)
            AddRock(rocks, g, r.Range(1.f, 5.f), r.Range(0.f, 360.f), {0.66f, 0.38f, 0.24f, 1});
    });
    PropBatch brush("Brush", std::make_shared<Material>("Lit"));
    w.Scatter(300, 1, 0.3f, 62, [&](const Vector3& g, MapRandom& r) {
        AddShrub(brush, g, r.Range(0.6f, 1.4f), Shade({0.52f, 0.48f, 0.3f, 1}, r.Range(0.85f, 1.1f)));
    });
    rocks.Build();
    brush.Build();
    w.Finish();
    BuildRaceZones(w, races);
}

// The flag exists only for its initialiser, which registers the scene at start-up; the map itself
// is built when the scene's callback runs.
const bool registered = [] {
    Engine::RegisterScene("Desert2", [](Scene&) { Build(); });
    return true;
}();

}  // namespace
}  // namespace maps
