/*
 * Wraps car specs as templates whose build step calls BuildCar with the player, showroom or racer
 * role. Each template copies the spec's name but holds the spec itself by reference. A static
 * initialiser registers the player cars first, then the racers.
 */
#include "content/prefabs/cars/CarPrefabs.h"

#include "content/prefabs/cars/CarBuilder.h"
#include "content/prefabs/cars/CarCatalogue.h"
#include "engine/core/Resources.h"

namespace tv::cars {

Prefab CarPrefab(const CarSpec& spec) {
    return {spec.name, [&spec](GameObject& root) { BuildCar(root, spec, CarRole::Player); }};
}

Prefab ShowroomPrefab(const CarSpec& spec) {
    return {spec.name, [&spec](GameObject& root) { BuildCar(root, spec, CarRole::Showroom); }};
}

const std::vector<Prefab>& RacerPrefabs() {
    // Racing colours, so that a racer stands apart from a player in the same model.
    static const std::vector<CarSpec> specs = [] {
        std::vector<CarSpec> out;
        for (auto [model, paint] :
             {std::pair{"M3-E46", Color32{124, 64, 180}}, std::pair{"Scirocco", Color32{24, 170, 160}}}) {
            // Copied, so the new name and paint leave the catalogue entry alone. The result is
            // dereferenced unchecked: "Scirocco" needs an entry "Scirocco_withDoor".
            CarSpec spec = *FindCar(std::string(model) + "_withDoor");
            spec.name = std::string("AI_") + model;
            spec.paint = paint;
            out.push_back(std::move(spec));
        }
        return out;
    }();
    static const std::vector<Prefab> racers = [] {
        std::vector<Prefab> out;
        // The lambdas keep references into `specs`, which stay valid because that static vector is
        // never changed once built.
        for (const CarSpec& spec : specs)
            out.push_back({spec.name, [&spec](GameObject& root) { BuildCar(root, spec, CarRole::Racer); }});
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
