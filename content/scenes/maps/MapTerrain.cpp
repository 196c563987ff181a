/*
 * Shapes a square grid of heights, then turns it into a drawn mesh and a matching collider. Fill
 * and Raise write every sample, while Flatten and Basin ask Range for the samples near a rectangle
 * and change only those. Each step works on the heights the previous one left, so their order
 * shapes the result. Build reads the finished grid, so shaping done after it does not reach the
 * mesh or the collider. HeightAt and Build cut each cell along the same diagonal, which keeps
 * placed objects on the visible surface.
 */
#include "content/scenes/maps/MapTerrain.h"

#include "content/scenes/maps/GroundTextures.h"
#include "content/scenes/maps/MapMesh.h"
#include "content/scenes/maps/MapNoise.h"
#include "engine/core/GameObject.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

namespace maps {

float SmoothStep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.f, 1.f);
    return t * t * (3 - 2 * t);
}

// The size is rounded to whole cells, so that the drawn grid and the collider's span agree.
MapTerrain::MapTerrain(float size, float cellSize)
    : cell_(cellSize > 0 ? cellSize : 1),
      samples_(std::max(2, static_cast<int>(std::round((size > 0 ? size : 1) / cell_)) + 1)),
      heights_(static_cast<size_t>(samples_ * samples_), 0.f) {
    // The true size follows from the sample count: 10 m with 4 m cells rounds 2.5 up to 3 cells,
    // so 4 samples span 12 m.
    size_ = static_cast<float>(samples_ - 1) * cell_;
}

Vector2 MapTerrain::PointOf(int i, int j) const {
    return {-size_ / 2 + static_cast<float>(i) * cell_, -size_ / 2 + static_cast<float>(j) * cell_};
}

void MapTerrain::Fill(const std::function<float(float, float)>& height) {
    for (int j = 0; j < samples_; ++j)
        for (int i = 0; i < samples_; ++i) {
            const Vector2 p = PointOf(i, j);
            heights_[static_cast<size_t>(j * samples_ + i)] = height(p.x, p.y);
        }
}

// Unlike Fill, this keeps earlier shaping and adds to it, pads and basins included.
void MapTerrain::Raise(const std::function<float(float, float)>& height) {
    for (int j = 0; j < samples_; ++j)
        for (int i = 0; i < samples_; ++i) {
            const Vector2 p = PointOf(i, j);
            heights_[static_cast<size_t>(j * samples_ + i)] += height(p.x, p.y);
        }
}

void MapTerrain::Blend(int i, int j, float height, float weight) {
    float& h = heights_[static_cast<size_t>(j * samples_ + i)];
    h += (height - h) * weight;
}

// Rounds outwards and clamps to the grid: on a 640 m map with 4 m cells, x = 10 and radius 5 give
// indices 81.25 and 83.75, so samples 81 to 84. Well off the map the first index exceeds the last,
// and the callers' loops do nothing.
void MapTerrain::Range(const Vector2& p, float radius, int& i0, int& j0, int& i1, int& j1) const {
    auto index = [&](float v) { return (v + size_ / 2) / cell_; };
    i0 = std::max(0, static_cast<int>(std::floor(index(p.x - radius))));
    j0 = std::max(0, static_cast<int>(std::floor(index(p.y - radius))));
    i1 = std::min(samples_ - 1, static_cast<int>(std::ceil(index(p.x + radius))));
    j1 = std::min(samples_ - 1, static_cast<int>(std::ceil(index(p.y + radius))));
}

void MapTerrain::Flatten(const Vector2& center, const Vector2& halfSize, float height, float blend) {
    int i0, j0, i1, j1;
    Range(center, std::max(halfSize.x, halfSize.y) + blend, i0, j0, i1, j1);
    for (int j = j0; j <= j1; ++j)
        for (int i = i0; i <= i1; ++i) {
            // The distance outside the rectangle per axis, zero within it, so the inside gets full
            // weight and corners blend in an arc. With a blend of 16, a point 8 m out gets weight
            // 0.5.
            const Vector2 d = glm::max(glm::abs(PointOf(i, j) - center) - halfSize, Vector2{0, 0});
            Blend(i, j, height, 1 - SmoothStep(0, blend, glm::length(d)));
        }
}

void MapTerrain::Basin(const Vector2& center, const Vector2& halfSize, float rim, float floor) {
    int i0, j0, i1, j1;
    Range(center, std::max(halfSize.x, halfSize.y), i0, j0, i1, j1);
    for (int j = j0; j <= j1; ++j)
        for (int i = i0; i <= i1; ++i) {
            const Vector2 d = (PointOf(i, j) - center) / halfSize;
            // A rounded rectangle: the fourth-power norm is 1 on its outline.
            const float r = std::sqrt(std::sqrt(std::pow(d.x, 4.f) + std::pow(d.y, 4.f)));
            if (r >= 1) continue;
            float& h = heights_[static_cast<size_t>(j * samples_ + i)];
            // The minimum only ever lowers ground, so hollows already deeper stay. The full depth
            // holds up to r = 0.7; at r = 0.85 the ground lies halfway between rim and floor.
            h = std::min(h, rim + (floor - rim) * SmoothStep(1.f, 0.7f, r));
        }
}

float MapTerrain::HeightAt(float x, float z) const {
    const float gx = std::clamp((x + size_ / 2) / cell_, 0.f, static_cast<float>(samples_ - 1));
    const float gz = std::clamp((z + size_ / 2) / cell_, 0.f, static_cast<float>(samples_ - 1));
    // Stopping at the second to last sample keeps the neighbours at c + 1 and r + 1 inside the
    // grid; on the far edge the fraction becomes 1 instead.
    const int c = std::min(static_cast<int>(gx), samples_ - 2),
              r = std::min(static_cast<int>(gz), samples_ - 2);
    const float fx = gx - static_cast<float>(c), fz = gz - static_cast<float>(r);
    auto h = [&](int dc, int dr) { return Sample(c + dc, r + dr); };
    // Each half of the cell is a plane through its three corners. Bilinear interpolation would
    // leave the drawn triangles wherever the four corners are not in one plane.
    if (fx + fz <= 1) return h(0, 0) + (h(1, 0) - h(0, 0)) * fx + (h(0, 1) - h(0, 0)) * fz;
    return h(1, 1) + (h(0, 1) - h(1, 1)) * (1 - fx) + (h(1, 0) - h(1, 1)) * (1 - fz);
}

bool MapTerrain::Inside(const Vector2& p, float margin) const {
    return std::abs(p.x) <= size_ / 2 - margin && std::abs(p.y) <= size_ / 2 - margin;
}

GameObject* MapTerrain::Build(const Painter& paint) const {
    // Level ground takes the ground texture laid flat; steep faces take rock, laid on the
    // upright plane they face most (a face is flat, so its plane is the triplanar choice).
    MapMesh ground, rock;
    auto at = [&](int i, int j) {
        const Vector2 p = PointOf(i, j);
        return Vector3{p.x, Sample(i, j), p.y};
    };
    // The corners are passed so that the normal points up. The salt gives the two triangles of a
    // cell different noise seeds, and so different shades.
    auto face = [&](const Vector3& a, const Vector3& b, const Vector3& c, int salt) {
        const Vector3 center = (a + b + c) / 3.f;
        const Vector3 normal = Normalized(glm::cross(b - a, c - a));
        const float upness = std::abs(normal.y);
        // A small brightness change per face keeps large flat areas from looking printed.
        const float shade =
            1 + 0.035f * ValueNoise(center.x * 0.7f, center.z * 0.7f, 17u + static_cast<uint32_t>(salt));
        const Color color = Shade(paint(center, upness), shade);
        const bool steep = upness < kSteep;
        const bool facesX = std::abs(normal.x) > std::abs(normal.z);
        // Coordinates come from world positions, so the texture runs on across neighbouring faces
        // laid on the same plane.
        auto uv = [&](const Vector3& p) {
            if (!steep) return Vector2{p.x, p.z} / GroundTextures::kGroundTile;
            return Vector2{facesX ? p.z : p.x, p.y} / GroundTextures::kRockTile;
        };
        (steep ? rock : ground).Triangle({a, b, c}, {uv(a), uv(b), uv(c)}, color, Vec3::up);
    };
    // Split along the same diagonal as the height-field collider, so what is seen is what is hit.
    for (int j = 0; j + 1 < samples_; ++j)
        for (int i = 0; i + 1 < samples_; ++i) {
            face(at(i, j), at(i, j + 1), at(i + 1, j), 0);
            face(at(i + 1, j), at(i, j + 1), at(i + 1, j + 1), 1);
        }
    const MaterialMesh writers[] = {
        {&ground, TexturedMaterial(groundTexture ? groundTexture : GroundTextures::Grain())},
        {&rock, TexturedMaterial(GroundTextures::Rock())}};
    GameObject* terrain = GameObject::Create("Terrain");
    auto* renderer = terrain->AddComponent<MeshRenderer>();
    renderer->mesh = DrawOnly(FinishTogether(writers, renderer->materials));
    // The ground takes shadows; the hills' own shadows are left out, they would cost the most.
    renderer->castShadows = false;
    GameObject* solid = GameObject::Create("TerrainCollider", terrain->transform());
    // The grid is centred on the origin, so the height field is moved by half the size to bring
    // its first sample to PointOf(0, 0).
    solid->transform()->SetLocalPosition({-size_ / 2, 0, -size_ / 2});
    solid->AddComponent<TerrainCollider>()->SetHeights(samples_, samples_, heights_, size_, size_);
    return terrain;
}

}  // namespace maps
