/*
 * Fills the car and bike lists by loading each catalogue entry's prefab by name. Entries are
 * appended in catalogue order, so a second call would repeat them.
 */
#include "content/scenes/VehicleTemplates.h"

#include "content/prefabs/bikes/BikePrefabs.h"
#include "content/prefabs/cars/CarCatalogue.h"
#include "engine/core/Resources.h"
#include "game/character/CarTemplates.h"

void FillVehicleTemplates(CarTemplates& lists) {
    for (const tv::cars::CarSpec& car : tv::cars::PlayerCars())
        lists.Cars.push_back(tv::Resources::Load<tv::Prefab>(car.name));
    for (const tv::Prefab& bike : tv::bikes::BikePrefabs())
        lists.Bikes.push_back(tv::Resources::Load<tv::Prefab>(bike.name));
}
