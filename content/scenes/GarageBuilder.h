#pragma once
// The two garage scenes share one builder: the showroom, the covered cars, the three motorbikes,
// the walking character and the garage menu. They differ only in which cars stand there.
#include <span>

namespace garage {

// Builds the garage into the scene being loaded; `shownCars` are indices into the car catalogue's
// list (at most 8).
void BuildGarage(std::span<const int> shownCars);

}  // namespace garage
