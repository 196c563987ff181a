// The forest: wooded hills, a lake in a clearing, and narrow roads winding through the trees
// around and across the map.
#include "content/scenes/maps/Birds.h"
#include "content/scenes/maps/MapProps.h"
#include "content/scenes/maps/MapWorld.h"
#include "content/scenes/maps/RaceZones.h"
#include "engine/core/Engine.h"

#include <cmath>

namespace maps {
namespace {

// Ground starts from a base of 10 m. The rim uses the larger of |x| and |z|, so it follows a
// square: at x = 270, z = 0 the step is halfway and adds 15 m.
float Height(float x, float z) {
    const float hills = 16 * FractalNoise(x * 0.005f, z * 0.005f, 71, 4);
    // The hills grow towards the edges, framing the woods.
    const float rim = SmoothStep(220, 320, std::max(std::abs(x), std::abs(z))) * 30;
    return 10 + hills + rim;
}

Color Paint(const Vector3& c, float upness) {
    // Steepness comes first, so the noise below only divides the gentler ground between meadow and
    // forest floor.
    if (upness < 0.78f) return {0.45f, 0.38f, 0.28f, 1};  // bare earth on steep banks
    const float n = ValueNoise(c.x * 0.03f, c.z * 0.03f, 72);
    const Color meadow{0.36f, 0.55f, 0.24f, 1}, floor{0.24f, 0.4f, 0.18f, 1};
    return n > 0.1f ? floor : meadow;
}

void Build() {
    MapWorld w("Forest");
    w.ApplyLook({.sky = {0.56f, 0.74f, 0.88f, 1},
                 .fog = {0.66f, 0.76f, 0.76f, 1},
                 .fogDensity = 0.003f,
                 .ambient = {0.36f, 0.42f, 0.4f, 1},
                 .sun = {1, 0.95f, 0.84f, 1},
                 .sunIntensity = 1,
                 .sunEuler = {42, -50, 0}});
    w.terrain.Fill(Height);
    w.AddOpenGround({120, -185}, {35, 28}, 8);
    w.AddOpenGround({-170, -160}, {30, 25}, 9);
    w.AddOpenGround({170, 175}, {28, 28}, 10);
    w.AddWater({-110, 70}, {70, 50}, 6);

    // The loop through the woods, the lake road, and a road over the hill in the middle.
    const int loop = w.roads.Add({{-250, -240},
                                  {-60, -265},
                                  {120, -230},
                                  {250, -250},
                                  {270, -80},
                                  {230, 60},
                                  {265, 220},
                                  {100, 255},
                                  {-60, 230},
                                  {-240, 250},
                                  {-265, 80},
                                  {-230, -80}},
                                 10, true);
    // The lake road keeps 40 m from the water, so the shore stays above it.
    w.roads.Add(
        {{-250, -240}, {-215, -60}, {-225, 70}, {-110, 175}, {-5, 150}, {5, 20}, {-110, -25}, {-200, -20}},
        9);
    // Both cross roads start on a point of the lake road, {5, 20} and {-5, 150}, and end on a
    // point of the loop, {250, -250} and {230, 60}. Moving one of these points means changing it
    // in both lists, or the junction comes apart.
    w.roads.Add({{5, 20}, {40, -60}, {140, -120}, {250, -250}}, 9);
    w.roads.Add({{-5, 150}, {60, 160}, {180, 110}, {230, 60}}, 9);
    // Added before FitTo so that the race roads are fitted to the terrain along with the others.
    const RaceRoads races = AddRaceRoads(w);
    w.roads.FitTo(w.terrain, 40);

    w.SpawnOnRoad(loop, 0.03f);
    w.StarsAlongRoads(0, 6, 0.15f);
    w.StarsAlongRoads(2, 10, 0.45f);
    // These points ring the lake, centred at {-110, 70}: the first is 60 m from the centre across
    // its 50 m half-width, the other two 70 m away, at the ends of its long axis.
    for (const Vector2 p : {Vector2{-110, 10}, Vector2{-40, 70}, Vector2{-180, 70}})
        w.layout.starPoints[1].push_back(w.Ground(p));

    w.BuildGround(Paint, {.asphalt = {0.24f, 0.24f, 0.25f, 1}, .shoulder = {0.42f, 0.36f, 0.27f, 1}},
                  {0.14f, 0.33f, 0.42f, 1});

    PropBatch trees("Trees", std::make_shared<Material>("Lit"));
    w.Scatter(2200, 2.5f, 0.5f, 81, [&](const Vector3& g, MapRandom& r) {
        // One draw picks the kind, about six pines to four broadleaf trees; the later draws set
        // height and tint, so no two neighbours need look alike.
        if (r.Next() < 0.6f)
            AddPine(trees, g, r.Range(8.f, 15.f), Shade({0.16f, 0.36f, 0.2f, 1}, r.Range(0.85f, 1.15f)),
                    false);
        else
            AddBroadleaf(trees, g, r.Range(6.f, 10.f), Shade({0.26f, 0.5f, 0.2f, 1}, r.Range(0.85f, 1.15f)));
    });
    // Shrubs go into the trees' batch and share its material, so they must be added before
    // trees.Build() below.
    w.Scatter(500, 1.5f, 0.5f, 83, [&](const Vector3& g, MapRandom& r) {
        AddShrub(trees, g, r.Range(0.8f, 1.8f), Shade({0.24f, 0.44f, 0.18f, 1}, r.Range(0.85f, 1.15f)));
    });
    PropBatch rocks("Rocks", std::make_shared<Material>("Lit"));
    // Unlike the deserts' rocks, these have no height test: every spot that Scatter offers gets
    // one.
    w.Scatter(200, 2, 0.6f, 82, [&](const Vector3& g, MapRandom& r) {
        AddRock(rocks, g, r.Range(0.8f, 2.5f), r.Range(0.f, 360.f), {0.5f, 0.5f, 0.48f, 1});
    });
    trees.Build();
    rocks.Build();
    AddBirds(w, {-60, 195}, 12, 91);
    w.Finish();
    // Takes the roads that AddRaceRoads returned earlier, once the rest of the map is finished.
    BuildRaceZones(w, races);
}

// Initialising this constant registers the scene under its name at start-up; Build runs only when
// the callback is called.
const bool registered = [] {
    Engine::RegisterScene("Forest", [](Scene&) { Build(); });
    return true;
}();

}  // namespace
}  // namespace maps
