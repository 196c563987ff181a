#pragma once
// Packs several textures into one atlas texture (stb_rect_pack, no padding) and tells where
// each went, so merged meshes can keep every part's own picture with a single material.
#include "engine/render/Texture.h"

#include <memory>
#include <span>
#include <vector>

namespace tv {

// A rectangle of the atlas in texture coordinates (0..1), v = 0 at the bottom row.
struct AtlasRect {
    float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    bool operator==(const AtlasRect&) const = default;
};

struct TextureAtlas {
    std::shared_ptr<Texture> texture;  // RGBA, filled with the source pixels
    std::vector<AtlasRect> rects;      // one per source texture, in order

    // Starts at startSize × startSize and doubles the shorter side until every texture fits or
    // the atlas would pass maxSize. Null sources get an empty rectangle. On failure (too large,
    // sizes not positive) the result has no texture and no rects, and the reason is logged.
    static TextureAtlas Pack(std::span<const Texture* const> textures, int startSize = 128,
                             int maxSize = 4096);
};

}  // namespace tv
