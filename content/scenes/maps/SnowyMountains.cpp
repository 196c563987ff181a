// The snowy mountains: a white valley ringed by rocky peaks, a frozen lake, a road round the
// valley and a mountain road that climbs in hairpins to a pass; snow haze in the air.
#include "content/scenes/maps/Birds.h"
#include "content/scenes/maps/MapProps.h"
#include "content/scenes/maps/MapWorld.h"
#include "content/scenes/maps/RaceZones.h"
#include "engine/core/Engine.h"

#include <cmath>

namespace maps {
namespace {

float Height(float x, float z) {
    // The valley floor, then the slopes climbing to ridged peaks towards the edges.
    const float out = glm::length(Vector2{x / 1.1f, z}) + 30 * FractalNoise(x * 0.006f, z * 0.006f, 91, 2);
    const float slope = SmoothStep(150, 300, out);
    const float peaks = 110 * RidgeNoise(x * 0.006f, z * 0.006f, 92, 4);
    return 4 * FractalNoise(x * 0.01f, z * 0.01f, 93, 3) + slope * (25 + peaks);
}

Color Paint(const Vector3& c, float upness) {
    if (upness < 0.62f) return {0.42f, 0.43f, 0.47f, 1};  // bare rock where snow slides off
    if (upness < 0.8f) return {0.78f, 0.8f, 0.85f, 1};    // thin snow
    return Shade({0.95f, 0.96f, 0.99f, 1}, 0.97f + 0.03f * ValueNoise(c.x * 0.04f, c.z * 0.04f, 94));
}

void Build() {
    MapWorld w("SnowyMountains");
    w.groundSurface = Surface::Snow;
    w.ApplyLook({.sky = {0.76f, 0.82f, 0.89f, 1},
                 .fog = {0.86f, 0.89f, 0.93f, 1},
                 .fogDensity = 0.0052f,
                 .ambient = {0.56f, 0.6f, 0.68f, 1},
                 .sun = {1, 0.98f, 0.95f, 1},
                 .sunIntensity = 0.75f,
                 .sunEuler = {30, -120, 0}});
    w.terrain.Fill(Height);
    w.AddOpenGround({-60, -90}, {35, 28}, 2);
    w.AddOpenGround({90, 60}, {30, 28}, 2);
    w.AddOpenGround({-110, 70}, {28, 25}, 2);
    w.AddWater({70, -80}, {55, 38}, 1.5f);

    const int valley = w.roads.Add(
        {{-170, -40}, {-120, -150}, {0, -175}, {140, -150}, {185, -30}, {150, 110}, {20, 150}, {-130, 130}},
        10, true);
    // Hairpins up the northern slope to the pass.
    w.roads.Add({{20, 150}, {70, 185}, {-30, 205}, {60, 228}, {-20, 250}, {30, 275}, {0, 310}}, 9);
    w.roads.Add({{-170, -40}, {-60, -40}, {40, -10}, {185, -30}}, 9);
    w.roads.Add({{-120, -150}, {-175, -125}, {-200, -80}}, 9);
    const RaceRoads races = AddRaceRoads(w);
    w.roads.FitTo(w.terrain, 30);

    w.SpawnOnRoad(valley, 0.3f);
    w.StarsAlongRoads(0, 5, 0.25f);
    w.StarsAlongRoads(2, 9, 0.6f);
    for (const Vector2 p : {Vector2{70, -30}, Vector2{10, -80}, Vector2{130, -80}})
        w.layout.starPoints[1].push_back(w.Ground(p));

    w.BuildGround(
        Paint, {.asphalt = {0.3f, 0.31f, 0.34f, 1}, .shoulder = {0.82f, 0.84f, 0.88f, 1}, .edgeLines = false},
        {0.62f, 0.76f, 0.84f, 1});

    PropBatch trees("Trees", std::make_shared<Material>("Lit"));
    w.Scatter(1400, 2.5f, 0.45f, 101, [&](const Vector3& g, MapRandom& r) {
        // Pines thin out with height and stop at the tree line.
        if (g.y < 60 && r.Next() > g.y / 70)
            AddPine(trees, g, r.Range(7.f, 13.f), Shade({0.14f, 0.3f, 0.22f, 1}, r.Range(0.85f, 1.1f)), true);
    });
    PropBatch rocks("Rocks", std::make_shared<Material>("Lit"));
    w.Scatter(400, 2, 0.9f, 102, [&](const Vector3& g, MapRandom& r) {
        AddRock(rocks, g, r.Range(1.f, 4.f), r.Range(0.f, 360.f), {0.46f, 0.47f, 0.5f, 1});
    });
    trees.Build();
    rocks.Build();
    AddBirds(w, {-110, 70}, 12, 94);
    w.Finish();
    BuildRaceZones(w, races);
}

const bool registered = [] {
    Engine::RegisterScene("SnowyMountains", [](Scene&) { Build(); });
    return true;
}();

}  // namespace
}  // namespace maps
