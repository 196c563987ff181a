#pragma once
// The car spawner of a map: creates the car selected in the garage the player came from at the
// spawner's place, and in the normal and night modes the chosen motorbike beside it, and hands
// the car to the chase camera, which stays off until the character gets in. Its lists (Cars,
// Bikes) are the shared template lists every garage and map index.
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "game/character/CarTemplates.h"

#include <string>

class CarSpawn : public CarTemplates {
public:
    // Before every other start-up code: the map's features look for the "PlayerCar" it creates.
    static constexpr int kExecutionOrder = -2000;
    // The motorbike stands this far along the world's x axis from the spawn point.
    static constexpr float kBikeOffsetX = 4;

    // The car and motorbike this spawner created (empty until it starts, or when a list lacks
    // the selected entry).
    tv::Ref<tv::GameObject> car, bike;
    int carIndex = -1;

    int ExecutionOrder() const override { return kExecutionOrder; }
    void Start() override;
    void VisitFields(tv::FieldVisitor& v) const override;

    // "Garage" + g + "SelectedCar" for "UsingGarage" g: the profile key of the car to spawn.
    static std::string SelectedCarKey();

private:
    tv::GameObject* Spawn(const std::vector<std::shared_ptr<const tv::Prefab>>& list, int index,
                          const tv::Vector3& at, const char* what) const;
};
