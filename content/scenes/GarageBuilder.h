#pragma once
// The two garage scenes share one builder: the showroom, the covered cars, the three motorbikes,
// the walking character and the garage menu. They differ only in which cars stand there.
#include "content/prefabs/cars/CarCatalogue.h"

#include <span>
#include <string_view>
#include <vector>

namespace garage {

// The car templates' names in the catalogue's order, the order the garages and the maps index.
inline const std::vector<std::string_view> kCars = [] {
    std::vector<std::string_view> names;
    for (const tv::cars::CarSpec& car : tv::cars::PlayerCars()) names.push_back(car.name);
    return names;
}();
inline constexpr std::string_view kBikes[] = {"Bike1", "Bike2", "Bike3"};

// Builds the garage into the scene being loaded; `shownCars` are indices into kCars (at most 8).
void BuildGarage(std::span<const int> shownCars);

}  // namespace garage
