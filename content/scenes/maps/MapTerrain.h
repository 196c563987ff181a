#pragma once
// The ground of a map: a square grid of heights centred on the origin, shaped step by step
// (natural ground, flat pads, roads, water basins), then drawn as one flat-shaded mesh and made
// solid with a height-field collider that splits each cell the same way the mesh does.
#include "engine/math/Color.h"
#include "engine/math/Math.h"

#include <functional>
#include <memory>
#include <vector>

namespace tv {
class GameObject;
class Texture;
}  // namespace tv

namespace maps {

using namespace tv;

class MapTerrain {
public:
    // `size` metres along x and z (in whole cells); samples `cellSize` apart.
    MapTerrain(float size, float cellSize);

    float size() const { return size_; }
    float cellSize() const { return cell_; }
    int samples() const { return samples_; }  // along each side

    void Fill(const std::function<float(float x, float z)>& height);
    // Adds `height` to the ground as it stands (after pads and basins have shaped it).
    void Raise(const std::function<float(float x, float z)>& height);
    // Pulls the ground to `height` inside the rectangle and blends it back over `blend` metres.
    void Flatten(const Vector2& center, const Vector2& halfSize, float height, float blend);
    // Blends the sample at grid (i, j) towards `height` with weight 0..1.
    void Blend(int i, int j, float height, float weight);
    // A rounded basin inside the rectangle: the ground at its rim sits at `rim`, and falls to
    // `floor` towards the middle.
    void Basin(const Vector2& center, const Vector2& halfSize, float rim, float floor);

    float Sample(int i, int j) const { return heights_[static_cast<size_t>(j * samples_ + i)]; }
    Vector2 PointOf(int i, int j) const;
    // The grid cell range covering x, z within `radius`.
    void Range(const Vector2& p, float radius, int& i0, int& j0, int& i1, int& j1) const;
    // Height of the drawn (and solid) surface.
    float HeightAt(float x, float z) const;
    bool Inside(const Vector2& p, float margin) const;

    // The texture of level ground, tinted by the painter (null: a fine grain); faces steeper
    // than kSteep (the y part of their normal) show rock.
    std::shared_ptr<Texture> groundTexture;
    static constexpr float kSteep = 0.7f;

    // Each triangle's colour from its centre and the y part of its normal (1 flat, 0 a wall).
    using Painter = std::function<Color(const Vector3& center, float upness)>;
    // The "Terrain" object: the mesh and its collider.
    GameObject* Build(const Painter& paint) const;

private:
    float size_, cell_;
    int samples_;
    std::vector<float> heights_;
};

float SmoothStep(float edge0, float edge1, float x);

}  // namespace maps
