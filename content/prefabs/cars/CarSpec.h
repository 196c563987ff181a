#pragma once
// What makes one car model: its class, look and driving character. The cars are built from these
// by one builder (CarBuilder), so a new car is a new row in the catalogue.
#include "engine/math/Color.h"

#include <string>

namespace tv::cars {

enum class CarClass { Suv, Saloon, Hatch, Coupe, Muscle, Supercar, Hypercar };

// Optional body parts.
enum CarExtra : unsigned {
    kNoExtras = 0,
    kSpoiler = 1 << 0,    // rear wing on two posts
    kHoodScoop = 1 << 1,  // raised air intake on the bonnet
    kRoofRails = 1 << 2,
    kSideIntakes = 1 << 3,  // dark scoops ahead of the rear wheels (mid-engined cars)
};

// The side view and the sizes, in metres. Stations run from the front bumper (0) to the rear
// bumper (1); heights are above the ground with the car at rest.
struct CarShape {
    float length;
    float width;
    float wheelbase;
    float frontOverhang;  // front bumper to front axle
    float clearance;      // underside of the body
    float noseHeight;     // top edge of the front face
    float hoodBulge;      // rise of the bonnet's middle over the line nose–windscreen (negative: a wedge)
    float beltHeight;     // base of the side windows
    float roofHeight;     // overall height
    float tailHeight;     // top edge of the rear face
    float cowl;           // station of the windscreen base
    float roofFront;      // station where the roof starts
    float roofRear;       // station where the roof ends
    float deck;           // station of the rear window base
    float tumblehome;     // how far the glass sits in from the body side
    float wheelRadius;
    float doorLength;
    unsigned extras = kNoExtras;
};

enum class Drive { Front, Rear, All };

// How the car drives, handed to its vehicle controller.
struct CarTuning {
    float mass;          // kg
    float engineTorque;  // N·m, the engine's peak
    float topSpeed;      // km/h
    float grip;          // tyre friction: 1 is an ordinary road tyre
    float steerAngle;    // degrees of the front wheels at full lock, standing still
    Drive drive;
};

struct CarSpec {
    std::string name;  // the template object's name, "Camaro_withDoor"
    CarClass carClass;
    CarShape shape;
    CarTuning tuning;
    Color32 paint{};  // the body's colour before it is painted; a player car's comes from BodyColors
};

}  // namespace tv::cars
