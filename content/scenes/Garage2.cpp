// The second garage, bought in the garage choice: the faster and the luxury cars.
#include "content/scenes/GarageBuilder.h"
#include "engine/core/Engine.h"

namespace {
constexpr int kShownCars[] = {5, 6, 7, 8, 9, 11, 12};

const bool registered = [] {
    tv::Engine::RegisterScene("Garage2", [](tv::Scene&) { garage::BuildGarage(kShownCars); });
    return true;
}();
}  // namespace
