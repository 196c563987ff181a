#pragma once
// Where things are on a car, worked out once from its shape: body stations along the length,
// the wheels, the driver's door and seat. Car frame: x right, y up from the ground, z forward,
// origin on the ground midway between the axles. The driver sits on the left (-x).
#include "content/prefabs/cars/CarSpec.h"
#include "engine/math/Math.h"

#include <array>
#include <vector>

namespace tv::cars {

struct CarLayout {
    const CarShape* shape = nullptr;
    float zFront = 0, zRear = 0;  // bumper faces
    float zCowl = 0, zRoofFront = 0, zRoofRear = 0, zDeck = 0;
    float frontAxle = 0, rearAxle = 0;
    float archRadius = 0;  // wheel arch cut-out
    float wheelX = 0;      // half the track
    float tyreWidth = 0;
    float glassWidth = 0;
    float glassTop = 0;                 // the greenhouse ends under the roof panel
    float doorFront = 0, doorRear = 0;  // driver's door edges; the hinge is at the front
    float driverX = 0, seatZ = 0, seatHeight = 0, floorHeight = 0;

    static constexpr float kRoofThickness = 0.05f;
    // The driver figure's hips above its root in the seated pose, and above the cushion.
    static constexpr float kSeatedHips = 0.55f, kHipsOverCushion = 0.1f;

    static CarLayout Of(const CarShape& shape);

    float Station(float s) const { return zFront - s * (zFront - zRear); }
    // Wheel centres at rest: front left, front right, rear left, rear right.
    std::array<Vector3, 4> WheelCentres() const;
    // The side outline of the lower body (z, y): bumpers, bonnet, boot and wheel arches.
    std::vector<Vector2> LowerProfile() const;
    // The side outline of the glasshouse (z, y): windscreen, side windows, rear window.
    std::vector<Vector2> GlassProfile() const;
    // Height of the top of the lower body at z.
    float BodyTopAt(float z) const;

    // Where the driver's root goes so that the seated hips land on the cushion: the seat point
    // and the driving pose anchor.
    Vector3 DriverAnchor() const;
    Vector3 SteeringWheel() const;
    Vector3 Pedal(bool right) const;
};

// Height of a polyline given as (z, y) points at z, by straight pieces; the end heights
// beyond its ends.
float HeightOn(const std::vector<Vector2>& line, float z);

}  // namespace tv::cars
