#include "content/prefabs/cars/CarLayout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tv::cars {
namespace {

constexpr float kBumperRound = 0.1f;  // the corners of the front and rear faces
constexpr int kArchSegments = 8;

// The top edge of the lower body from the nose back to the tail, with the wings raised over the
// wheels where the bonnet or the engine cover would otherwise cut into the tyres.
std::vector<Vector2> TopLine(const CarLayout& l) {
    const CarShape& s = *l.shape;
    const Vector2 nose{l.zFront - kBumperRound, s.noseHeight};
    const Vector2 cowl{l.zCowl, s.beltHeight};
    std::vector<Vector2> line{nose,
                              (nose + cowl) * 0.5f + Vector2{0, s.hoodBulge},
                              cowl,
                              {l.zDeck, s.beltHeight},
                              {l.zRear + kBumperRound, s.tailHeight}};
    const float wingTop = s.wheelRadius + l.archRadius + 0.06f;
    std::vector<Vector2> raised;
    for (float axle : {l.frontAxle, l.rearAxle})
        for (float dz : {0.7f, 0.f, -0.7f}) {
            const float z = axle + dz * l.archRadius;
            if (HeightOn(line, z) < wingTop) raised.push_back({z, wingTop});
        }
    for (const Vector2& p : raised) {
        auto at = std::find_if(line.begin(), line.end(), [&](const Vector2& q) { return q.x <= p.x; });
        if (at != line.end() && std::abs(at->x - p.x) < 0.02f)
            at->y = std::max(at->y, p.y);
        else
            line.insert(at, p);
    }
    return line;
}

}  // namespace

float HeightOn(const std::vector<Vector2>& line, float z) {
    if (line.empty()) return 0;
    // The lines run front to back, so z falls along them.
    if (z >= line.front().x) return line.front().y;
    for (size_t i = 1; i < line.size(); ++i)
        if (z >= line[i].x) {
            const Vector2 a = line[i - 1], b = line[i];
            const float t = (a.x - z) / std::max(a.x - b.x, 1e-6f);
            return a.y + (b.y - a.y) * t;
        }
    return line.back().y;
}

CarLayout CarLayout::Of(const CarShape& s) {
    CarLayout l;
    l.shape = &s;
    l.frontAxle = s.wheelbase * 0.5f;
    l.rearAxle = -s.wheelbase * 0.5f;
    l.zFront = l.frontAxle + s.frontOverhang;
    l.zRear = l.zFront - s.length;
    l.zCowl = l.Station(s.cowl);
    l.zRoofFront = l.Station(s.roofFront);
    l.zRoofRear = l.Station(s.roofRear);
    l.zDeck = l.Station(s.deck);
    l.archRadius = s.wheelRadius + 0.05f;
    l.tyreWidth = 0.13f * s.width;
    l.wheelX = s.width * 0.5f - l.tyreWidth * 0.5f - 0.03f;
    l.glassWidth = s.width - 2 * s.tumblehome;
    l.glassTop = s.roofHeight - kRoofThickness;

    // The door runs back from just behind the windscreen base and clear of both wheel arches.
    l.doorFront = std::min(l.zCowl + 0.05f, l.frontAxle - l.archRadius - 0.05f);
    l.doorRear = std::max(l.doorFront - s.doorLength, l.rearAxle + l.archRadius + 0.05f);
    // The driver's hips sit a little ahead of the door's rear edge, on a cushion set by how high
    // the windows start (low in a supercar, high in an off-roader).
    l.driverX = -0.21f * s.width;
    l.seatZ = std::min(l.doorRear + 0.3f, l.zCowl - 0.8f);
    l.floorHeight = s.clearance + 0.1f;
    l.seatHeight = std::max(s.clearance + 0.12f, s.beltHeight - 0.47f);
    return l;
}

std::array<Vector3, 4> CarLayout::WheelCentres() const {
    const float y = shape->wheelRadius;
    return {Vector3{-wheelX, y, frontAxle}, Vector3{wheelX, y, frontAxle}, Vector3{-wheelX, y, rearAxle},
            Vector3{wheelX, y, rearAxle}};
}

std::vector<Vector2> CarLayout::LowerProfile() const {
    const CarShape& s = *shape;
    std::vector<Vector2> p;
    // Underside, back to front, with an arch over each wheel.
    p.push_back({zRear + kBumperRound, s.clearance});
    const float below = std::asin(std::clamp((s.clearance - s.wheelRadius) / archRadius, -1.f, 1.f));
    for (float axle : {rearAxle, frontAxle})
        for (int i = 0; i <= kArchSegments; ++i) {
            const float a = std::numbers::pi_v<float> - below -
                            (std::numbers::pi_v<float> - 2 * below) * static_cast<float>(i) / kArchSegments;
            p.push_back({axle + archRadius * std::cos(a), s.wheelRadius + archRadius * std::sin(a)});
        }
    p.push_back({zFront - kBumperRound, s.clearance});
    // Front face, then the top from the nose back, then the rear face.
    p.push_back({zFront, s.clearance + kBumperRound});
    p.push_back({zFront, s.noseHeight - 0.06f});
    for (const Vector2& q : TopLine(*this)) p.push_back(q);
    p.push_back({zRear, s.tailHeight - 0.06f});
    p.push_back({zRear, s.clearance + kBumperRound});
    return p;
}

std::vector<Vector2> CarLayout::GlassProfile() const {
    const float base = shape->beltHeight - 0.02f;
    return {{zCowl, base}, {zRoofFront, glassTop}, {zRoofRear, glassTop}, {zDeck, base}};
}

float CarLayout::BodyTopAt(float z) const { return HeightOn(TopLine(*this), z); }

Vector3 CarLayout::DriverAnchor() const {
    return {driverX, seatHeight + kHipsOverCushion - kSeatedHips, seatZ};
}

Vector3 CarLayout::SteeringWheel() const { return {driverX, seatHeight + 0.36f, seatZ + 0.5f}; }

Vector3 CarLayout::Pedal(bool right) const {
    return {driverX + (right ? 0.1f : -0.1f), floorHeight + 0.06f, seatZ + 0.9f};
}

}  // namespace tv::cars
