#pragma once
// The parking levels' placement data, the content file resources/levels/Parking.json:
//   {"levels": [{"start": [x, z, yaw], "finish": [x, z, yaw], "finishScale": [sx, sy, sz],
//                "props": {"RoadCone_A": [[x, z, yaw], ...], "wall_4": [[x, z, yaw, "ParkDetect"]]}}]}
// Points are metres from the parking ground's centre and degrees about y; a fourth word is the
// point's tag (for the props whose tag comes from the level). Props are keyed by their group
// name. A malformed level or point is left out with a log line; the others stay.
#include "engine/math/Math.h"

namespace maps {
using namespace tv;
}
#include "game/challenges/LevelCreater.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace maps {

struct LevelPoint {
    float x = 0, z = 0, yaw = 0;
    tv::Vector3 scale{1, 1, 1};
    std::string tag = "Untagged";
};

struct ParkingLevel {
    std::array<std::vector<LevelPoint>, kParkProps.size()> lists;  // by the prop table's rows
    LevelPoint start, finish;
};

std::vector<ParkingLevel> ParseParkingLevels(std::string_view json);
// The shipped levels, read once.
const std::vector<ParkingLevel>& ParkingLevels();
// Instances the pool of row `row` holds: as many as the level that uses most of them.
int ParkingPoolSize(int row);

}  // namespace maps
