// The parking levels' content file: malformed parts are left out without taking the rest along,
// and the shipped levels can be played: each start and finish is inside the marked area and clear
// of every crash object, and every group a level names has a pool.
#include "../GameTest.h"

#include "content/scenes/maps/ParkingLevels.h"
#include "content/scenes/maps/ParkingProps.h"
#include "game/challenges/ParkingSystem.h"

#include <cmath>
#include <string>
#include <vector>

namespace tv::test {
namespace {

using maps::LevelPoint;
using maps::ParkingLevel;

TEST(ParkingLevelsFile, MalformedPartsAreLeftOut) {
    Log::SetEcho(false);
    struct Case {
        const char* json;
        size_t levels;
        size_t cones;  // points in the first level's "RoadCone_A"
    };
    const Case kCases[] = {
        {"", 0, 0},
        {"not json", 0, 0},
        {R"({"levels": 3})", 0, 0},
        {R"({"levels": [{"start": [0, 0], "finish": [0, 5, 0]}]})", 0, 0},
        {R"({"levels": [{"start": [0, 0, 0], "finish": [0, 5, "x"]}]})", 0, 0},
        {R"({"levels": [{"start": [0, 0, 0], "finish": [0, 5, 0], "finishScale": [1, -1, 1]}]})", 0, 0},
        {R"({"levels": [{"start": [0, 0, 0], "finish": [0, 5, 0], "props": []}]})", 0, 0},
        {R"({"levels": [{"start": [0, 0, 0], "finish": [0, 5, 0]}, 7]})", 1, 0},
        {R"({"levels": [{"start": [0, 0, 0], "finish": [0, 5, 0],
             "props": {"RoadCone_A": [[1, 2, 0], [1, 2], [1, 2, 0, ""], [null, 0, 0], [3, 4, 90, "ParkDetect"]],
                       "Lampposts": [[0, 0, 0]], "box 1": 5}}]})",
         1, 2},
    };
    for (const Case& c : kCases) {
        const auto levels = maps::ParseParkingLevels(c.json);
        EXPECT_EQ(levels.size(), c.levels) << c.json;
        if (!levels.empty()) {
            EXPECT_EQ(levels[0].lists[0].size(), c.cones) << c.json;
        }
    }
}

// Half the outline of the biggest car, a little margin included.
constexpr Vector2 kCarHalf{1.05f, 2.55f};
constexpr float kHalfAreaX = 27, kHalfAreaZ = 21;

// A point `local` of something placed at `at`, on the ground (yaw turns +z towards +x).
Vector2 OnGround(const LevelPoint& at, const Vector2& local) {
    const float yaw = glm::radians(at.yaw), c = std::cos(yaw), s = std::sin(yaw);
    return {at.x + local.x * c + local.y * s, at.z - local.x * s + local.y * c};
}

// Whether ground point `p` lies on the footprint of a prop of half size `half` placed at `at`.
bool OnProp(const Vector2& p, const LevelPoint& at, const Vector2& half) {
    const float yaw = glm::radians(at.yaw), c = std::cos(yaw), s = std::sin(yaw);
    const Vector2 d{p.x - at.x, p.y - at.z};
    const Vector2 local{d.x * c - d.y * s, d.x * s + d.y * c};
    return std::abs(local.x) < half.x && std::abs(local.y) < half.y;
}

// Points round and across the outline of a car standing at `at`.
std::vector<Vector2> CarOutline(const LevelPoint& at) {
    std::vector<Vector2> out;
    for (const float x : {-1.f, 0.f, 1.f})
        for (const float z : {-1.f, -0.5f, 0.f, 0.5f, 1.f})
            out.push_back(OnGround(at, {x * kCarHalf.x, z * kCarHalf.y}));
    return out;
}

class ShippedParkingLevels : public GameTest {};

TEST_F(ShippedParkingLevels, TwelveLevelsWhoseStartAndFinishAreClearOfCrashObjects) {
    const auto& levels = maps::ParkingLevels();
    ASSERT_GE(levels.size(), 12u);
    for (size_t n = 0; n < levels.size(); ++n) {
        const ParkingLevel& level = levels[n];
        for (const LevelPoint* end : {&level.start, &level.finish}) {
            for (const Vector2& q : CarOutline(*end)) {
                EXPECT_LT(std::abs(q.x), kHalfAreaX) << "level " << n + 1;
                EXPECT_LT(std::abs(q.y), kHalfAreaZ) << "level " << n + 1;
            }
            for (size_t row = 0; row < kParkProps.size(); ++row) {
                const ParkProp& prop = kParkProps[row];
                for (const LevelPoint& p : level.lists[row]) {
                    const bool crash = prop.tag == ParkProp::Tag::Pool ? maps::PropCrashes(prop.group)
                                                                       : p.tag == ParkingSystem::kCrashTag;
                    if (!crash) continue;
                    for (const Vector2& q : CarOutline(*end))
                        EXPECT_FALSE(OnProp(q, p, maps::PropHalfFootprint(prop.group)))
                            << "level " << n + 1 << ": " << prop.group << " at " << p.x << ", " << p.z;
                }
            }
        }
    }
}

TEST_F(ShippedParkingLevels, PoolsHoldTheLevelThatUsesMostOfEachProp) {
    for (size_t row = 0; row < kParkProps.size(); ++row) {
        size_t most = 0;
        for (const ParkingLevel& l : maps::ParkingLevels()) most = std::max(most, l.lists[row].size());
        EXPECT_EQ(maps::ParkingPoolSize(static_cast<int>(row)), static_cast<int>(most))
            << kParkProps[row].group;
    }
    EXPECT_GT(maps::ParkingPoolSize(ParkPropRow("RoadCone_A")), 0);  // the first level's lane
}

}  // namespace
}  // namespace tv::test
