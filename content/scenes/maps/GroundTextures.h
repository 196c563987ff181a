#pragma once
// Textures of the ground, tileable and in greys, so that the terrain painter's colours tint
// them: a fine grain for level ground, rock strata with cracks for steep faces, and a salt
// crust broken into plates.
#include "engine/render/Texture.h"

#include <memory>

namespace maps {

using namespace tv;

struct GroundTextures {
    static constexpr float kGroundTile = 6, kRockTile = 8;  // metres a texture covers

    static std::shared_ptr<Texture> Grain();
    static std::shared_ptr<Texture> Rock();
    static std::shared_ptr<Texture> SaltCrust();
};

}  // namespace maps
