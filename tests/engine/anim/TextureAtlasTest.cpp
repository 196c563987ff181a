/*
 * Packs single-colour textures into an atlas and checks its size, the placement of the rectangles
 * and the copied pixels. Pack returns one rectangle per source, in source order and in 0 to 1
 * coordinates, so the tests multiply by the atlas size to get back to pixels. As each source has
 * one colour, a single pixel is enough to identify it.
 */
#include "engine/anim/TextureAtlas.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace tv::test {
namespace {

std::shared_ptr<Texture> Solid(int w, int h, const Color& c, TextureFormat f = TextureFormat::RGBA32) {
    auto t = std::make_shared<Texture>(w, h, f);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->SetPixel(x, y, c);
    return t;
}

// The comparisons are strict, so rectangles that only share an edge do not overlap. Without
// padding this is normal: one may end at x = 0.5 where its neighbour begins.
bool Overlap(const AtlasRect& a, const AtlasRect& b) {
    return a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
}

struct GrowCase {
    const char* name;
    int count, side, start;
    int width, height;
};

class AtlasGrowth : public ::testing::TestWithParam<GrowCase> {};

TEST_P(AtlasGrowth, DoublesUntilEverythingFits) {
    const GrowCase& c = GetParam();
    // Keeps the textures alive, as the list given to Pack holds only raw pointers.
    std::vector<std::shared_ptr<Texture>> owned;
    std::vector<const Texture*> sources;
    for (int i = 0; i < c.count; ++i) {
        // The colour depends on the index, so a rectangle that holds another source's pixels is
        // noticed. Steps of 1/255 stay distinct in 8-bit channels.
        owned.push_back(Solid(c.side, c.side, Color{i / 255.f, 0.5f, 1.f - i / 255.f, 1.f}));
        sources.push_back(owned.back().get());
    }
    const TextureAtlas atlas = TextureAtlas::Pack(sources, c.start);
    ASSERT_NE(atlas.texture, nullptr);
    EXPECT_EQ(atlas.texture->width(), c.width);
    EXPECT_EQ(atlas.texture->height(), c.height);
    ASSERT_EQ(atlas.rects.size(), sources.size());
    for (size_t i = 0; i < atlas.rects.size(); ++i) {
        const AtlasRect& r = atlas.rects[i];
        // No padding: each rectangle is exactly its texture's size.
        EXPECT_FLOAT_EQ((r.xMax - r.xMin) * c.width, static_cast<float>(c.side));
        EXPECT_FLOAT_EQ((r.yMax - r.yMin) * c.height, static_cast<float>(c.side));
        EXPECT_GE(r.xMin, 0.f);
        EXPECT_LE(r.yMax, 1.f);
        for (size_t j = 0; j < i; ++j) EXPECT_FALSE(Overlap(r, atlas.rects[j])) << i << " and " << j;
        // The atlas holds the source's pixels in its rectangle.
        const int x = static_cast<int>(r.xMin * c.width) + c.side / 2,
                  y = static_cast<int>(r.yMin * c.height) + 1;
        EXPECT_EQ(atlas.texture->GetPixel(x, y), sources[i]->GetPixel(0, 0)) << i;
    }
}

// Width doubles before height: four 64-pixel squares fill 128x128, a fifth needs 256x128, which
// holds eight, and twelve need 256x256. Forty squares of 32 also pass 256x128, which holds 32, and
// end at 256x256.
INSTANTIATE_TEST_SUITE_P(Sizes, AtlasGrowth,
                         ::testing::Values(GrowCase{"FitsTheStartSize", 4, 64, 128, 128, 128},
                                           GrowCase{"GrowsOnce", 5, 64, 128, 256, 128},
                                           GrowCase{"GrowsBothSides", 12, 64, 128, 256, 256},
                                           GrowCase{"OneLargerThanTheStart", 1, 300, 128, 512, 512},
                                           GrowCase{"SmallStart", 40, 32, 16, 256, 256}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Atlas, RgbSourcesBecomeOpaqueAndNullSourcesGetAnEmptyRect) {
    auto rgb = Solid(8, 4, Color{1, 0, 0, 1}, TextureFormat::RGB24);
    auto rgba = Solid(4, 8, Color{0, 0, 1, 0.5f});
    const std::vector<const Texture*> sources{rgb.get(), nullptr, rgba.get()};
    const TextureAtlas atlas = TextureAtlas::Pack(sources, 16);
    ASSERT_NE(atlas.texture, nullptr);
    ASSERT_EQ(atlas.rects.size(), 3u);
    // A null source keeps its place in the list, so later rectangles still match their source's
    // index.
    EXPECT_EQ(atlas.rects[1], AtlasRect{});
    const AtlasRect& r = atlas.rects[0];
    EXPECT_EQ(atlas.texture->GetPixel(static_cast<int>(r.xMin * 16), static_cast<int>(r.yMin * 16)),
              (Color{1, 0, 0, 1}));
    const AtlasRect& b = atlas.rects[2];
    // The tolerance allows for 8-bit alpha, where 0.5 is stored as 127 or 128 out of 255.
    EXPECT_NEAR(atlas.texture->GetPixel(static_cast<int>(b.xMin * 16), static_cast<int>(b.yMin * 16)).a, 0.5f,
                0.01f);
}

TEST(Atlas, RefusesWhatCannotFit) {
    Log::SetEcho(false);
    auto big = Solid(300, 300, Color{1, 1, 1, 1});
    const std::vector<const Texture*> sources{big.get()};
    // The last argument caps the atlas side: 300 pixels cannot fit in 256, so no texture is made.
    EXPECT_EQ(TextureAtlas::Pack(sources, 128, 256).texture, nullptr);
    EXPECT_TRUE(TextureAtlas::Pack(sources, 0).rects.empty());
    // Nothing to pack still gives a (blank) atlas of the start size.
    const TextureAtlas empty = TextureAtlas::Pack({}, 128);
    ASSERT_NE(empty.texture, nullptr);
    EXPECT_EQ(empty.texture->width(), 128);
}

}  // namespace
}  // namespace tv::test
