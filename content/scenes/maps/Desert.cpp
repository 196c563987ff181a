// The desert: rolling dunes in the south, an oasis among them, and a red plateau in the north
// cut by a winding canyon that the main road runs through.
#include "content/scenes/maps/Birds.h"
#include "content/scenes/maps/MapProps.h"
#include "content/scenes/maps/MapWorld.h"
#include "content/scenes/maps/RaceZones.h"
#include "engine/core/Engine.h"

#include <cmath>

namespace maps {
namespace {

// The canyon's centre line, x for a given z.
float CanyonX(float z) { return 30 + 45 * std::sin(z * 0.013f) + 15 * std::sin(z * 0.031f + 1); }

float Height(float x, float z) {
    // Dunes: crests across the wind, bent by slow noise.
    const float wind = x * 0.8f + z * 0.6f + 40 * FractalNoise(x * 0.004f, z * 0.004f, 31, 2);
    const float crest = 0.5f + 0.5f * std::sin(wind * 0.07f);
    const float dunes = 9 * crest * crest * (0.6f + 0.4f * FractalNoise(x * 0.01f, z * 0.01f, 32, 2));
    // The plateau rises north of the dunes; the canyon cuts it.
    const float edge = 70 + 25 * FractalNoise(x * 0.008f, 0, 33, 2);
    const float rise = SmoothStep(edge, edge + 30, z);
    const float canyon = SmoothStep(12, 30, std::abs(x - CanyonX(z)));
    const float plateau = 34 + 6 * FractalNoise(x * 0.01f, z * 0.01f, 34, 3);
    return dunes * (1 - rise) + plateau * rise * canyon + rise * (1 - canyon) * 1.5f;
}

Color Paint(const Vector3& c, float upness) {
    const Color sand{0.84f, 0.72f, 0.56f, 1}, shade{0.76f, 0.62f, 0.46f, 1};
    if (c.y < 8 || upness > 0.95f) {
        if (c.y > 20) return {0.8f, 0.56f, 0.36f, 1};  // the plateau's top
        return upness > 0.97f ? sand : shade;
    }
    // Rock in bands of darker and lighter strata.
    return std::fmod(c.y, 7.f) < 3.5f ? Color{0.7f, 0.38f, 0.24f, 1} : Color{0.78f, 0.48f, 0.3f, 1};
}

void Build() {
    MapWorld w("Desert");
    w.groundSurface = Surface::Gravel;  // sand
    // A high white sun: bright ground, a pale haze at the horizon.
    w.ApplyLook({.sky = {0.6f, 0.76f, 0.93f, 1},
                 .fog = {0.92f, 0.85f, 0.72f, 1},
                 .fogDensity = 0.0026f,
                 .ambient = {0.4f, 0.39f, 0.38f, 1},
                 .sun = {1, 0.95f, 0.84f, 1},
                 .sunIntensity = 0.98f,
                 .sunEuler = {58, 25, 0}});
    w.terrain.Fill(Height);
    w.AddOpenGround({150, -200}, {35, 25}, 1);
    w.AddOpenGround({-60, -230}, {30, 25}, 1);
    w.AddOpenGround({-260, -20}, {28, 28}, 1);
    w.AddWater({-140, -60}, {42, 32}, 1.2f);

    std::vector<Vector2> canyon{{0, -300}, {10, -180}, {-20, -90}, {CanyonX(0), 0}};
    for (float z = 60; z <= 300; z += 60) canyon.push_back({CanyonX(z), z});
    const int main = w.roads.Add(canyon, 11);
    w.roads.Add({{-300, -150}, {-200, -130}, {-80, -150}, {40, -120}, {160, -140}, {300, -110}}, 10);
    w.roads.Add({{-205, -133}, {-200, -70}, {-160, 10}, {-220, 50}, {-250, 150}}, 9);
    w.roads.Add({{20, -100}, {120, -40}, {200, 10}, {300, 40}}, 9);
    const RaceRoads races = AddRaceRoads(w);
    w.roads.FitTo(w.terrain, 50);

    w.SpawnOnRoad(main, 0.08f);
    w.StarsAlongRoads(0, 5, 0.2f);
    w.StarsAlongRoads(2, 9, 0.55f);
    for (const Vector2 p : {Vector2{-140, -100}, Vector2{-190, -60}, Vector2{-95, -40}})
        w.layout.starPoints[1].push_back(w.Ground(p));

    w.BuildGround(Paint, {.asphalt = {0.3f, 0.29f, 0.28f, 1}, .shoulder = {0.7f, 0.58f, 0.42f, 1}},
                  {0.16f, 0.45f, 0.5f, 1});

    PropBatch plants("Plants", std::make_shared<Material>("Lit"));
    PropBatch rocks("Rocks", std::make_shared<Material>("Lit"));
    w.Scatter(500, 2, 0.25f, 41, [&](const Vector3& g, MapRandom& r) {
        if (g.y < 10 && r.Next() < 0.35f) AddCactus(plants, g, r.Range(2.5f, 4.5f));
    });
    w.Scatter(700, 2, 0.6f, 42, [&](const Vector3& g, MapRandom& r) {
        if (g.y > 4 || r.Next() < 0.15f)
            AddRock(rocks, g, r.Range(1.f, 4.f), r.Range(0.f, 360.f), {0.68f, 0.42f, 0.28f, 1});
    });
    // Palms round the oasis.
    for (int k = 0; k < 14; ++k) {
        const float a = static_cast<float>(k) * 0.45f;
        const Vector2 p = w.layout.waterCenter + Vector2{std::cos(a) * 50, std::sin(a) * 40};
        if (w.IsClear(p, 1)) AddPalm(plants, w.Ground(p), 7 + static_cast<float>(k % 3));
    }
    AddBirds(w, w.layout.waterCenter, 45, 92);
    plants.Build();
    rocks.Build();
    w.Finish();
    BuildRaceZones(w, races);
}

const bool registered = [] {
    Engine::RegisterScene("Desert", [](Scene&) { Build(); });
    return true;
}();

}  // namespace
}  // namespace maps
