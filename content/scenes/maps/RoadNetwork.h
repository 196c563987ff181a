#pragma once
// The roads of a map: centre lines drawn through control points (smoothed into curves), each
// with a width. Fitting them to the terrain fixes a gently changing height along each road and
// levels the ground under it; the road surface is then drawn a little above the ground, with
// shoulders that slope into it and painted lines, and made solid for driving.
#include "content/scenes/maps/MapMesh.h"
#include "content/scenes/maps/MapTerrain.h"

#include <memory>
#include <utility>
#include <vector>

namespace tv {
class GameObject;
}

namespace maps {

struct RoadLook {
    Color asphalt{0.2f, 0.21f, 0.23f, 1};
    Color shoulder{0.42f, 0.4f, 0.37f, 1};
    Color line{0.92f, 0.92f, 0.88f, 1};
    Color centreLine{0.95f, 0.78f, 0.2f, 1};
    bool edgeLines = true;
    float cellSize = MapMesh::kCellSize;  // the surface and its lines are drawn in cells this wide
};

class RoadNetwork {
public:
    // Returns the road's index, or -1 (and a log line) without two control points and a width.
    // `loop` joins the last point to the first.
    int Add(const std::vector<Vector2>& controlPoints, float width, bool loop = false);
    int count() const { return static_cast<int>(roads_.size()); }
    // Metres across and along a road; 0 for a road that does not exist.
    float width(int road) const { return Valid(road) ? roads_[static_cast<size_t>(road)].width : 0.f; }
    float length(int road) const {
        return Valid(road) ? roads_[static_cast<size_t>(road)].distance.back() : 0.f;
    }

    // Roads in the order added: each takes its heights from the ground as the earlier roads
    // left it, smoothed along its length over `smoothing` metres and eased where it climbs
    // steeper than 12 %.
    void FitTo(MapTerrain& terrain, float smoothing = 40);

    // Distance from p to the nearest road's edge (negative on a road).
    float DistanceToEdge(const Vector2& p) const;
    // A point on the centre line at a fraction 0..1 of the road's length, `side` metres to its
    // right, at the road's surface height (the origin for a road that does not exist).
    Vector3 PointAlong(int road, float fraction, float side = 0) const;
    // Heading there in degrees about y (0 along +z).
    float HeadingAlong(int road, float fraction) const;

    // The "Roads" object: the drawn surface with its lines, and its solid collider.
    GameObject* Build(const MapTerrain& terrain, const RoadLook& look) const;

    static constexpr float kLift = 0.12f;  // surface above the levelled ground

private:
    struct Road {
        std::vector<Vector2> points;  // resampled centre line
        std::vector<float> heights;   // ground height at each point
        std::vector<float> distance;  // along the road to each point
        float width = 10;
        // Boxes round each run of kChunk segments of the centre line, for nearest-road queries.
        std::vector<std::pair<Vector2, Vector2>> chunks;
    };
    static constexpr size_t kChunk = 16;
    struct Nearest {
        float distance;
        int road;
    };
    bool Valid(int road) const { return road >= 0 && road < count(); }
    Nearest Closest(const Vector2& p, int skipRoad) const;
    void Locate(const Road& r, float fraction, int& segment, float& t) const;
    std::vector<Road> roads_;
};

}  // namespace maps
