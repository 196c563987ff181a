#include "content/prefabs/bikes/BikeCatalogue.h"

namespace tv::bikes {

const std::vector<BikeSpec>& Motorbikes() {
    using enum BikeStyle;
    // clang-format off
    static const std::vector<BikeSpec> bikes{
        //                          wheelbase wheel-radius tyre-width seat-height seat-z bar-height bar-z bar-half-width peg-height peg-z travel
        //                          mass engine-torque top-speed grip
        {"Bike1", Sport, {214, 40, 40},
         {1.40f, 0.31f, 0.18f, 0.83f, -0.18f, 0.86f, 0.42f, 0.33f, 0.36f, -0.22f, 0.12f},
         {200, 70, 290, 1.15f}},
        {"Bike2", Street, {40, 40, 44},
         {1.45f, 0.32f, 0.16f, 0.80f, -0.22f, 1.02f, 0.38f, 0.40f, 0.32f, -0.08f, 0.14f},
         {220, 65, 220, 1.00f}},
        {"Bike3", Dirt, {246, 140, 20},
         {1.48f, 0.36f, 0.11f, 0.95f, -0.15f, 1.12f, 0.40f, 0.42f, 0.42f, -0.12f, 0.26f},
         {140, 30, 170, 0.90f}},
    };
    // clang-format on
    return bikes;
}

}  // namespace tv::bikes
