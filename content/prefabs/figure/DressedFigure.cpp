/*
 * Instantiates the figure template at a given place and attaches the ClothChange that dresses it.
 */
#include "content/prefabs/figure/DressedFigure.h"

#include "content/prefabs/figure/FigurePrefab.h"
#include "engine/core/GameObject.h"
#include "game/character/ClothChange.h"

namespace tv {

GameObject* DressedFigure(const std::string& name, const Vector3& position, float yaw) {
    GameObject* figure = Instantiate(FigurePrefab(), position, Euler(0, yaw, 0));
    figure->name = name;
    auto* cloth = figure->AddComponent<ClothChange>();
    // ClothChange gets the same placement as Instantiate, so both must change together.
    cloth->position = position;
    cloth->rotation = {0, yaw, 0};
    return figure;
}

}  // namespace tv
