#pragma once
// The two garage scenes share one builder: the showroom, the covered cars, the three motorbikes,
// the walking character and the garage menu. They differ only in which cars stand there.
#include <span>
#include <string_view>

namespace garage {

// The shared car list, in the order the garages and the maps index it.
inline constexpr std::string_view kCars[] = {
    "Scirocco_withDoor",    "M3-E46_withDoor",    "Skyline_withDoor",          "Passat_withDoor",
    "Camaro_withDoor",      "Aventador_withDoor", "Mustang-GT_withDoor",       "i8_withDoor",
    "Veyron_withDoor",      "Chiron_withDoor",    "Land-Cruiser-200_withDoor", "S600_withDoor",
    "GranTurismo_withDoor", "Sahin_withDoor",     "Megane-RS_withDoor",
};
inline constexpr std::string_view kBikes[] = {"Bike1", "Bike2", "Bike3"};

// Builds the garage into the scene being loaded; `shownCars` are indices into kCars (at most 8).
void BuildGarage(std::span<const int> shownCars);

}  // namespace garage
