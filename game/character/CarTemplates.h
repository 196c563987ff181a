#pragma once
// The car spawn holder's template lists: every drivable car and the three motorbikes, in the
// one order the garages and the maps share. An index into `Cars` is what the profile stores as
// a garage's selected car; an index into `Bikes` is the motorbike chosen for the trunk.
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"

#include <memory>
#include <vector>

class CarTemplates : public tv::Component {
public:
    std::vector<std::shared_ptr<const tv::Prefab>> Cars;
    std::vector<std::shared_ptr<const tv::Prefab>> Bikes;
};
