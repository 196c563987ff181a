#pragma once
// What makes one motorbike model: its style, sizes and riding character.
#include "engine/math/Color.h"

#include <string>

namespace tv::bikes {

enum class BikeStyle {
    Sport,   // full fairing, low bars, the rider leans forward
    Street,  // bare engine, round lamp, upright bars
    Dirt,    // tall, long forks, high front mudguard
};

// Sizes in metres. Bike frame: x right, y up from the ground, z forward, origin on the ground
// midway between the wheels' contact points.
struct BikeShape {
    float wheelbase;
    float wheelRadius;
    float tyreWidth;
    float seatHeight;
    float seatZ;  // the rider's hips
    float barHeight;
    float barZ;
    float barHalfWidth;  // grip to the centre line
    float pegHeight;
    float pegZ;
    float suspensionTravel;
};

struct BikeTuning {
    float mass;          // kg, without the rider
    float engineTorque;  // N·m
    float topSpeed;      // km/h
    float grip;          // tyre friction: 1 is an ordinary road tyre
};

struct BikeSpec {
    std::string name;
    BikeStyle style;
    Color32 paint;
    BikeShape shape;
    BikeTuning tuning;
};

}  // namespace tv::bikes
