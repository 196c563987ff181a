// The first garage, free from the start.
#include "content/scenes/GarageBuilder.h"
#include "engine/core/Engine.h"

namespace {
constexpr int kShownCars[] = {0, 1, 2, 3, 4, 10, 13, 14};

const bool registered = [] {
    tv::Engine::RegisterScene("Garage", [](tv::Scene&) { garage::BuildGarage(kShownCars); });
    return true;
}();
}  // namespace
