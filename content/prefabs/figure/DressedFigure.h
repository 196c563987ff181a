#pragma once
// The player's figure as every scene but the character screen shows it: the figure template,
// dressed from the profile and merged into one skinned mesh by ClothChange, standing at
// `position` turned `yaw` degrees once built. A figure not named "MainMale_Free" sits as a driver.
#include "engine/math/Math.h"

#include <string>

namespace tv {

class GameObject;

GameObject* DressedFigure(const std::string& name, const Vector3& position, float yaw);

}  // namespace tv
