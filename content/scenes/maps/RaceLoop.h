#pragma once
// A closed line a race track follows, as a polyline sampled along a loop road or drawn through
// street corners; the tracks' checkpoints, waypoints and start grid are measured along it.
#include "content/scenes/maps/RoadNetwork.h"

#include <vector>

namespace maps {

struct LoopPose {
    Vector3 position;
    Quaternion rotation;  // heading along the loop
};

// A stretch of a road between the points of its centre line nearest `from` and `to`: along a
// loop road forward (the way its points run, past its start if need be), along an open road
// whichever way leads to `to`.
struct RoadPiece {
    int road;
    Vector2 from, to;
    bool loopRoad = false;
};

class RaceLoop {
public:
    // Loop road `road`, sampled every `step` metres.
    static RaceLoop OfRoad(const RoadNetwork& roads, int road, float step = 2);
    // Stretches of roads one after another, the last leading back to the first.
    static RaceLoop OfPieces(const RoadNetwork& roads, const std::vector<RoadPiece>& pieces, float step = 2);
    // Straight runs between corner points, each corner cut `round` metres back on both sides.
    static RaceLoop Through(const std::vector<Vector3>& corners, float round);

    float length() const { return distance_.empty() ? 0.f : distance_.back(); }
    // `along` metres from the start (wrapping round either way), `side` metres to the right.
    LoopPose At(float along, float side = 0) const;

private:
    void Close();
    std::vector<Vector3> points_;  // the first repeated at the end
    std::vector<float> distance_;  // along the loop to each point
};

}  // namespace maps
