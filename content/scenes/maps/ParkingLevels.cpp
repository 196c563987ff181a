/*
 * Turns the level resource into checked ParkingLevel records. Parsing goes from the list to Level
 * to Point, and each step rejects bad input by returning an empty optional. ParkingLevels keeps
 * the result for the whole run, and ParkingPoolSize measures that same list.
 */
#include "content/scenes/maps/ParkingLevels.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <optional>

namespace maps {
namespace {

using nlohmann::json;

// The type test comes first because get<double> throws on a non-number.
bool Finite(const json& v) { return v.is_number() && std::isfinite(v.get<double>()); }

// [x, z, yaw] or [x, z, yaw, "Tag"].
std::optional<LevelPoint> Point(const json& j) {
    // The size is checked before any element is read. [3, -4, 90] gives x 3, z -4, yaw 90 and
    // keeps the tag "Untagged".
    if (!j.is_array() || j.size() < 3 || j.size() > 4 || !Finite(j[0]) || !Finite(j[1]) || !Finite(j[2]))
        return std::nullopt;
    LevelPoint p{j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
    if (j.size() == 4) {
        if (!j[3].is_string() || j[3].get<std::string>().empty()) return std::nullopt;
        p.tag = j[3].get<std::string>();
    }
    return p;
}

std::optional<ParkingLevel> Level(const json& j, size_t n) {
    if (!j.is_object()) return std::nullopt;
    const auto start = Point(j.value("start", json())), finish = Point(j.value("finish", json()));
    if (!start || !finish) return std::nullopt;
    ParkingLevel level;
    level.start = *start;
    level.finish = *finish;
    // An absent or non-array scale keeps 1, 1, 1, while an array with a wrong size or a value not
    // above zero rejects the level.
    if (const json s = j.value("finishScale", json()); s.is_array()) {
        if (s.size() != 3 || !Finite(s[0]) || !Finite(s[1]) || !Finite(s[2]) || s[0] <= 0 || s[1] <= 0 ||
            s[2] <= 0)
            return std::nullopt;
        level.finish.scale = {s[0].get<float>(), s[1].get<float>(), s[2].get<float>()};
    }
    const json props = j.value("props", json::object());
    if (!props.is_object()) return std::nullopt;
    for (const auto& [group, points] : props.items()) {
        const int row = ParkPropRow(group);
        if (row < 0 || !points.is_array()) {
            tv::Log::Warn("parking level {}: no prop group \"{}\"", n + 1, group);
            continue;
        }
        for (const json& p : points) {
            if (auto point = Point(p))
                level.lists[static_cast<size_t>(row)].push_back(*point);
            else
                tv::Log::Warn("parking level {}: a point of {} is malformed", n + 1, group);
        }
    }
    return level;
}

}  // namespace

std::vector<ParkingLevel> ParseParkingLevels(std::string_view text) {
    // With exceptions off, bad text yields a discarded value, which is not an object and so ends
    // in the error below.
    const json j = json::parse(text, nullptr, false);
    std::vector<ParkingLevel> levels;
    const json list = j.is_object() ? j.value("levels", json()) : json();
    if (!list.is_array()) {
        tv::Log::Error("the parking levels are unreadable");
        return levels;
    }
    // A rejected level leaves no gap: if the second of three is bad, the third moves to index 1.
    for (size_t n = 0; n < list.size(); ++n) {
        if (auto level = Level(list[n], n))
            levels.push_back(std::move(*level));
        else
            tv::Log::Error("parking level {} is malformed and left out", n + 1);
    }
    return levels;
}

const std::vector<ParkingLevel>& ParkingLevels() {
    static const std::vector<ParkingLevel> levels = [] {
        const auto text = tv::Resources::LoadText("levels/Parking");
        return text ? ParseParkingLevels(*text) : std::vector<ParkingLevel>{};
    }();
    return levels;
}

// `row` must be a valid prop table row. Levels using 4, 9 and 6 give 9; no levels give 0.
int ParkingPoolSize(int row) {
    size_t most = 0;
    for (const ParkingLevel& l : ParkingLevels())
        most = std::max(most, l.lists[static_cast<size_t>(row)].size());
    return static_cast<int>(most);
}

}  // namespace maps
