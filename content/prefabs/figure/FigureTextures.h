#pragma once
// The small pictures the figure's parts wear: a base colour with a cloth pattern, made in code.
#include "engine/math/Color.h"
#include "engine/render/Texture.h"

#include <memory>

namespace tv {

enum class ClothPattern {
    Skin,     // barely varying
    Plain,    // fine noise
    Denim,    // diagonal twill
    Knit,     // horizontal ribs
    Stripes,  // wide bands of the second colour
    Check,    // crossing bands of the second colour
    Leather,  // soft blotches
    Hair,     // strands along v
};

// A size × size RGBA texture of the pattern in `base`, with `accent` for the pattern's marks.
std::shared_ptr<Texture> MakeClothTexture(ClothPattern pattern, const Color& base, const Color& accent,
                                          int size = 32);

}  // namespace tv
