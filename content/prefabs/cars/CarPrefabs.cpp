#include "content/prefabs/cars/CarPrefabs.h"

#include "content/prefabs/cars/CarBuilder.h"
#include "content/prefabs/cars/CarCatalogue.h"
#include "engine/core/Resources.h"

namespace tv::cars {

Prefab CarPrefab(const CarSpec& spec) {
    return {spec.name, [&spec](GameObject& root) { BuildCar(root, spec, CarRole::Player); }};
}

const std::vector<Prefab>& RacerPrefabs() {
    static const std::vector<Prefab> racers = [] {
        std::vector<Prefab> out;
        for (const char* model : {"M3-E46", "Scirocco"}) {
            const CarSpec& spec = *FindCar(std::string(model) + "_withDoor");
            out.push_back({std::string("AI_") + model,
                           [&spec](GameObject& root) { BuildCar(root, spec, CarRole::Racer); }});
        }
        return out;
    }();
    return racers;
}

namespace {
const bool registered = [] {
    for (const CarSpec& spec : PlayerCars()) Resources::RegisterPrefab(CarPrefab(spec));
    for (const Prefab& racer : RacerPrefabs()) Resources::RegisterPrefab(racer);
    return true;
}();
}  // namespace

}  // namespace tv::cars
