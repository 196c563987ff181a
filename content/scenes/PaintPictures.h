#pragma once
// The painting screen's pictures, drawn by code: brush shapes (white with soft alpha, tinted by
// the brush colour when placed) and decal pictures in their own colours (stars, stripes, flames,
// numbers and the game's own badges).
#include "engine/render/SpriteRenderer.h"

#include <vector>

namespace paint_pictures {

std::vector<tv::Sprite> Brushes();
std::vector<tv::Sprite> Decals();
// The cursor of the paint mode: a thin ring.
tv::Sprite Cursor();

}  // namespace paint_pictures
