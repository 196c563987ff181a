/*
 * Gathers a map's terrain, roads and layout, and turns them into scene objects. AddOpenGround and
 * AddWater reshape the terrain and record areas that IsClear, and through it Scatter, keeps free
 * of props. They must therefore run before BuildGround, which builds the meshes from the terrain
 * as it stands, and before any scattering. Finish comes last: it makes the walking surface from
 * the colliders present by then and hands the filled layout to the map rig. ApplyLook has to
 * precede it, as it creates the sun that the flare uses.
 */
#include "content/scenes/maps/MapWorld.h"

#include "content/scenes/maps/MapMesh.h"
#include "content/scenes/maps/MapRig.h"
#include "content/scenes/maps/SunFlare.h"
#include "engine/audio/GroundSurface.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

#include <cmath>

namespace maps {

MapWorld::MapWorld(std::string scene, float size, float cellSize) : terrain(size, cellSize) {
    layout.scene = std::move(scene);
}

void MapWorld::ApplyLook(const MapLook& look) {
    RenderSettings& s = RenderSettings::Current();
    s.skyColor = look.sky;
    s.ambientLight = look.ambient;
    // A density of zero switches the fog off altogether.
    s.fog = look.fogDensity > 0;
    s.fogMode = FogMode::ExponentialSquared;
    s.fogColor = look.fog;
    s.fogDensity = look.fogDensity;
    s.skyDome = true;
    s.stars = look.stars;
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles(look.sunEuler);
    sun_ = sun->AddComponent<Light>();
    sun_->color = look.sun;
    sun_->intensity = look.sunIntensity;
    sun_->shadows = true;
}

void MapWorld::AddOpenGround(const Vector2& center, const Vector2& halfSize, float height) {
    // The 16 m blend lies outside the rectangle, while only the rectangle itself is kept clear, so
    // props may stand on the slope around it.
    terrain.Flatten(center, halfSize, height, 16);
    KeepClear(center, halfSize);
    openGrounds_.push_back({center, halfSize});
    layout.openGrounds.push_back({center.x, height, center.y});
}

// Levels the ground to the shore height first, so that the basin's rim meets it without a step.
// With a shore at 2, the water lies at 1.75 and the bottom at -1.25. The layout has room for one
// water, so call this once per map.
void MapWorld::AddWater(const Vector2& center, const Vector2& halfSize, float shore) {
    terrain.Flatten(center, halfSize + Vector2{6, 6}, shore, 14);
    layout.waterCenter = center;
    layout.waterSize = halfSize * 2.f;
    layout.waterLevel = shore - 0.25f;
    terrain.Basin(center, halfSize, shore, layout.waterLevel - 3);
    KeepClear(center, halfSize + Vector2{4, 4});
    hasWater_ = true;
}

void MapWorld::KeepClear(const Vector2& center, const Vector2& halfSize) {
    clear_.push_back({center, halfSize});
}

bool MapWorld::IsClear(const Vector2& p, float radius) const {
    if (!terrain.Inside(p, radius + 4)) return false;
    for (const Area& a : clear_) {
        const Vector2 d = glm::abs(p - a.center) - a.halfSize;
        // The point is too near only if both axes fall within the radius of the rectangle; being
        // close on one axis alone is fine.
        if (d.x < radius && d.y < radius) return false;
    }
    return roads.DistanceToEdge(p) > radius + 2;
}

Vector3 MapWorld::Ground(const Vector2& p) const { return {p.x, terrain.HeightAt(p.x, p.y), p.y}; }

// A rejected point is not replaced, so fewer than `count` props may appear. The callback draws
// from the same random sequence, so changing how much it draws moves all later points.
void MapWorld::Scatter(int count, float radius, float maxSlope, uint32_t seed,
                       const std::function<void(const Vector3&, MapRandom&)>& place) const {
    MapRandom random(seed);
    const float half = terrain.size() / 2;
    for (int k = 0; k < count; ++k) {
        const Vector2 p{random.Range(-half, half), random.Range(-half, half)};
        if (!IsClear(p, radius)) continue;
        const float dx = terrain.HeightAt(p.x + 1, p.y) - terrain.HeightAt(p.x - 1, p.y);
        const float dz = terrain.HeightAt(p.x, p.y + 1) - terrain.HeightAt(p.x, p.y - 1);
        // The heights were taken 2 m apart, hence the division by 2: differences of 0.6 and 0.8
        // combine to 1, a slope of 0.5 per metre.
        if (std::sqrt(dx * dx + dz * dz) / 2 > maxSlope) continue;
        place(Ground(p), random);
    }
}

void MapWorld::SpawnOnRoad(int road, float fraction) {
    // The car appears unrotated, facing +z: take the nearest stretch of the road that runs
    // along z, and the lane that is on the right going that way.
    auto offAxis = [&](float f) {
        const float heading = roads.HeadingAlong(road, f);
        // A road has no preferred way round here, so running towards -z counts as well aligned
        // too.
        return std::min(std::abs(DeltaAngle(heading, 0)), std::abs(DeltaAngle(heading, 180)));
    };
    constexpr float kStraight = 8;  // degrees off z a car still fits its lane
    // If the wanted spot already fits, its score is 0 and the search below is skipped. If no spot
    // fits, the wanted one is kept.
    float best = fraction, bestScore = offAxis(fraction) < kStraight ? 0 : 1e9f;
    for (float f = 0.02f; f <= 0.98f && bestScore > 0; f += 0.0025f) {
        // Weighs degrees against distance along the road: 3 degrees off at 0.05 away scores 13 and
        // beats a perfect heading at 0.07 away, which scores 14.
        const float off = offAxis(f), score = off + 200 * std::abs(f - fraction);
        if (off < kStraight && score < bestScore) {
            best = f;
            bestScore = score;
        }
    }
    // PointAlong's side offset follows the road's own direction, so its sign flips when the road
    // runs towards -z.
    const bool northward = std::abs(DeltaAngle(roads.HeadingAlong(road, best), 0)) < 90;
    layout.carSpawn = roads.PointAlong(road, best, northward ? 2.5f : -2.5f);
    layout.carSpawnYaw = 0;
    // At the driver's door, on the car's left.
    layout.characterSpawn = layout.carSpawn + Vector3{-2.2f, 0, 0};
}

void MapWorld::StarsAlongRoads(int group, int count, float phase) {
    if (group < 0 || group >= static_cast<int>(layout.starPoints.size()) || roads.count() == 0) return;
    auto& points = layout.starPoints[static_cast<size_t>(group)];
    for (int k = 0; k < count; ++k) {
        const int road = k % roads.count();
        // Golden ratio steps spread the points without clustering, and the scaling keeps them
        // between 0.05 and 0.95, off the road ends. With phase 0, k = 2 gives 1.236, wrapped to
        // 0.236, so fraction 0.262.
        const float fraction = std::fmod(phase + static_cast<float>(k) * 0.618034f, 1.f) * 0.9f + 0.05f;
        points.push_back(roads.PointAlong(road, fraction, 0));
    }
}

void MapWorld::BuildGround(const MapTerrain::Painter& paint, const RoadLook& road, const Color& water) const {
    terrain.Build(paint)->AddComponent<GroundSurface>()->kind = groundSurface;
    roads.Build(terrain, road)->AddComponent<GroundSurface>()->kind = Surface::Asphalt;
    if (!hasWater_) return;
    // The lake as it always looks; the surf mode's drivable water lies just above it.
    MapMesh lake;
    const Vector2 h = layout.waterSize * 0.5f;
    const float y = layout.waterLevel - 0.08f;
    const Vector2 c = layout.waterCenter;
    lake.Quad({c.x - h.x, y, c.y - h.y}, {c.x - h.x, y, c.y + h.y}, {c.x + h.x, y, c.y + h.y},
              {c.x + h.x, y, c.y - h.y}, water);
    GameObject::Create("Lake")
        ->AddComponent<MeshRenderer>(DrawOnly(lake.Finish()), std::make_shared<Material>("Lit"))
        ->castShadows = false;
}

void MapWorld::Finish() const {
    for (const Area& a : openGrounds_) {
        bool crossed = false;
        // Probes the area every 4 m; a negative distance means the point is on a road. A hit is
        // only logged, and building goes on.
        for (float x = -a.halfSize.x; x <= a.halfSize.x && !crossed; x += 4)
            for (float z = -a.halfSize.y; z <= a.halfSize.y && !crossed; z += 4)
                crossed = roads.DistanceToEdge(a.center + Vector2{x, z}) < 0;
        if (crossed)
            Log::Warn("map {}: a road crosses the open ground at ({}, {})", layout.scene, a.center.x,
                      a.center.y);
    }
    GameObject* nav = GameObject::Create("NavMesh");
    auto* surface = nav->AddComponent<NavMeshSurface>();
    // Half-metre cells and 64 m tiles: paths between buildings and trees, built in a blink.
    surface->settings.cellSize = 0.5f;
    surface->settings.cellHeight = 0.2f;
    surface->settings.tileSize = 128;
    surface->settings.agentMaxClimb = 0.45f;
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    // Takes the static colliders that exist now, so props must be built before Finish. The rig
    // follows afterwards and adds nothing to this set.
    Collider::CollectStaticTriangles(vertices, indices);
    surface->AddWalkableTriangles(vertices, indices);

    BuildMapRig(layout);
    AddSunFlare(sun_);
}

}  // namespace maps
