/*
 * Builds one RGBA texture out of many by trying ever larger sizes until the rectangle packer
 * places every source. Pack turns the textures into rectangles tagged with their index, lets
 * TryPack test each size, then has Blit copy the pixels and records the texture coordinates under
 * the same index. No atlas is allocated until a size has succeeded.
 */
#include "engine/anim/TextureAtlas.h"

#include "engine/core/Log.h"

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

#include <algorithm>
#include <cstring>

namespace tv {
namespace {

// True when every rectangle found a place in a width × height atlas.
bool TryPack(std::vector<stbrp_rect>& rects, int width, int height, std::vector<stbrp_node>& nodes) {
    if (rects.empty()) return true;  // the packer would sort a null array
    // One node per pixel column lets the packer work at full horizontal precision. The buffer
    // belongs to the caller, so growing attempts reuse it.
    nodes.resize(static_cast<size_t>(width));
    stbrp_context context;
    stbrp_init_target(&context, width, height, nodes.data(), static_cast<int>(nodes.size()));
    return stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size())) == 1;
}

// Copies the source rows into the atlas at (x, y), converting RGB to opaque RGBA.
void Blit(const Texture& src, Texture& atlas, int x, int y) {
    // The atlas must have four channels and room for the source at (x, y). For an atlas 128 wide,
    // x = 10 and y = 2 start at byte (2 * 128 + 10) * 4 = 1064. A source without four channels is
    // read as three bytes a pixel.
    const auto& in = src.data();
    auto& out = atlas.data();
    const int srcChannels = src.channels();
    for (int row = 0; row < src.height(); ++row) {
        const uint8_t* s = &in[static_cast<size_t>(row) * src.width() * srcChannels];
        uint8_t* d = &out[(static_cast<size_t>(y + row) * atlas.width() + x) * 4];
        if (srcChannels == 4) {
            std::memcpy(d, s, static_cast<size_t>(src.width()) * 4);
            continue;
        }
        for (int col = 0; col < src.width(); ++col, s += 3, d += 4) {
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
            d[3] = 255;
        }
    }
}

}  // namespace

TextureAtlas TextureAtlas::Pack(std::span<const Texture* const> textures, int startSize, int maxSize) {
    if (startSize <= 0 || maxSize < startSize) {
        Log::Error("Texture atlas: start size {} and largest size {} do not make an atlas", startSize,
                   maxSize);
        return {};
    }
    std::vector<stbrp_rect> rects(textures.size());
    for (size_t i = 0; i < textures.size(); ++i) {
        // The id ties a rectangle to its source, so the results do not depend on the order in
        // which the packer leaves them.
        rects[i].id = static_cast<int>(i);
        rects[i].w = textures[i] ? textures[i]->width() : 0;
        rects[i].h = textures[i] ? textures[i]->height() : 0;
    }
    std::vector<stbrp_node> nodes;
    int width = startSize, height = startSize;
    while (!TryPack(rects, width, height, nodes)) {
        // On a tie the width grows first: 128 x 128, 256 x 128, 256 x 256, 512 x 256. Sides only
        // double, so a start of 100 with a limit of 300 stops at 200 x 200.
        int& side = width <= height ? width : height;
        if (side * 2 > maxSize) {
            Log::Error("Texture atlas: {} textures do not fit in {} x {}", textures.size(), maxSize, maxSize);
            return {};
        }
        side *= 2;
    }

    TextureAtlas atlas;
    atlas.texture = std::make_shared<Texture>(width, height, TextureFormat::RGBA32);
    atlas.texture->name = "Atlas";
    atlas.rects.resize(textures.size());
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    for (const stbrp_rect& r : rects) {
        const Texture* src = textures[static_cast<size_t>(r.id)];
        // Skipped sources keep the all-zero rectangle from the resize, so the indices still match
        // the input.
        if (!src || r.w == 0 || r.h == 0) continue;
        Blit(*src, *atlas.texture, r.x, r.y);
        // A 64 x 32 source placed at (128, 0) in a 256 x 128 atlas gets 0.5, 0, 0.75, 0.25.
        atlas.rects[static_cast<size_t>(r.id)] = {r.x / w, r.y / h, (r.x + r.w) / w, (r.y + r.h) / h};
    }
    atlas.texture->Apply();
    return atlas;
}

}  // namespace tv
