/*
 * Exercises the pixel data of textures: PNG encoding and loading, letting pixels go and refilling
 * them, and the one-byte alpha format. Textures get a known byte pattern or a few set pixels, pass
 * through the operation and are compared with what went in. Loading must be all or nothing: a file
 * that fails leaves size and pixels alone.
 */
#include "engine/render/Texture.h"

#include <gtest/gtest.h>
#include <libdeflate.h>

#include <cstring>
#include <functional>
#include <vector>

namespace tv {
namespace {

// Every byte different from its neighbours, so a filter or row-order slip shows.
void Fill(Texture& t) {
    // Neighbours differ by 7, or by 8 where i reaches a multiple of 13. Without i / 13 the bytes
    // would repeat every 256.
    for (size_t i = 0; i < t.data().size(); ++i) t.data()[i] = static_cast<uint8_t>(i * 7 + i / 13);
}

std::vector<uint8_t> PatternPng(int w, int h, TextureFormat format) {
    Texture t(w, h, format);
    Fill(t);
    return t.EncodeToPNG();
}

TEST(TexturePng, RoundTripIsExactAndKeepsRowOrder) {
    for (auto format : {TextureFormat::RGB24, TextureFormat::RGBA32}) {
        // An RGB row of 37 pixels is 111 bytes, not a multiple of four, so stray row padding would
        // show up.
        Texture source(37, 21, format);
        Fill(source);
        const auto png = source.EncodeToPNG();
        ASSERT_FALSE(png.empty());
        Texture loaded(2, 2, format);
        ASSERT_TRUE(loaded.LoadImage(png));
        EXPECT_EQ(loaded.width(), 37);
        EXPECT_EQ(loaded.height(), 21);
        EXPECT_EQ(loaded.data(), source.data());
    }
}

TEST(TexturePng, LoadTakesTheFileSize) {
    Texture big(1024, 1024, TextureFormat::RGB24);
    ASSERT_TRUE(big.LoadImage(PatternPng(5, 3, TextureFormat::RGB24)));
    EXPECT_EQ(big.width(), 5);
    EXPECT_EQ(big.height(), 3);
}

std::vector<uint8_t> WithHugeSize(std::vector<uint8_t> png) {
    // IHDR's width and height follow the signature, the chunk length and its type.
    const uint8_t huge[4] = {0, 0, 0x40, 0};  // 16384
    // Signature 8, length 4 and type 4 put the width at offset 16 and the height at 20, both
    // big-endian.
    std::memcpy(png.data() + 16, huge, 4);
    std::memcpy(png.data() + 20, huge, 4);
    // A correct checksum, so only the size can make it fail.
    const uint32_t crc = libdeflate_crc32(0, png.data() + 12, 17);
    // The checksum covers the 4 type bytes and 13 data bytes, offsets 12 to 28, so it sits at 29
    // with its highest byte first.
    for (int i = 0; i < 4; ++i) png[29 + static_cast<size_t>(i)] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    return png;
}

TEST(TexturePng, BrokenFilesFailAndLeaveTheTextureAsItWas) {
    const auto good = PatternPng(16, 16, TextureFormat::RGB24);
    auto truncated = good;
    truncated.resize(good.size() / 2);
    auto corrupt = good;
    // The header chunk ends at offset 33 and the last 12 bytes are the end chunk; the damage stays
    // between them, so the file still starts and ends like a PNG.
    for (size_t i = 40; i < corrupt.size() - 12; i += 5) corrupt[i] ^= 0x5a;
    const std::vector<std::vector<uint8_t>> cases = {
        {},      {1, 2, 3},          truncated,
        corrupt, WithHugeSize(good), std::vector<uint8_t>(good.begin(), good.begin() + 8)};
    for (const auto& bytes : cases) {
        Texture t(4, 4, TextureFormat::RGBA32);
        Fill(t);
        const auto before = t.data();
        EXPECT_FALSE(t.LoadImage(bytes)) << bytes.size() << " bytes";
        EXPECT_EQ(t.width(), 4);
        EXPECT_EQ(t.data(), before);
    }
}

TEST(TexturePng, EmptyTextureEncodesToNothing) { EXPECT_TRUE(Texture(0, 0).EncodeToPNG().empty()); }

// A texture that is not readable and has released its pixels reads clear and ignores writes until
// it is given whole pixels again.
TEST(TextureRelease, OnlyATextureThatIsNotReadableLetsItsPixelsGo) {
    Texture kept(4, 4, TextureFormat::RGB24);
    kept.SetPixel(1, 1, Color::Red());
    kept.ReleasePixels();
    EXPECT_TRUE(kept.hasPixels());
    EXPECT_EQ(kept.GetPixel(1, 1), Color::Red());

    Texture released(4, 4, TextureFormat::RGB24);
    released.readable = false;
    released.SetPixel(1, 1, Color::Red());
    released.ReleasePixels();
    EXPECT_FALSE(released.hasPixels());
    EXPECT_TRUE(released.data().empty());
    // The size outlives the pixels, so GetPixels below still returns 4 * 4 = 16 colours.
    EXPECT_EQ(released.width(), 4);
    EXPECT_EQ(released.GetPixel(1, 1), Color::Clear());
    released.SetPixel(1, 1, Color::Blue());
    EXPECT_FALSE(released.hasPixels());
    EXPECT_TRUE(released.EncodeToPNG().empty());
    EXPECT_EQ(released.GetPixels(), std::vector<Color>(16, Color::Clear()));
}

TEST(TextureRelease, WholeNewPixelsComeBack) {
    const auto png = PatternPng(3, 2, TextureFormat::RGB24);
    // Three ways to supply a full set of pixels. The comma makes the Resize case return true, so
    // that case is judged by the later checks in the loop.
    const std::vector<std::function<bool(Texture&)>> refills = {
        [](Texture& t) { return t.SetPixels(std::vector<Color>(16, Color::Green())); },
        [](Texture& t) { return t.Resize(4, 4), true; },
        [&](Texture& t) { return t.LoadImage(png); },
    };
    for (size_t i = 0; i < refills.size(); ++i) {
        Texture t(4, 4, TextureFormat::RGB24);
        t.readable = false;
        t.ReleasePixels();
        const unsigned version = t.version();
        ASSERT_TRUE(refills[i](t)) << i;
        EXPECT_TRUE(t.hasPixels()) << i;
        EXPECT_EQ(t.data().size(), static_cast<size_t>(t.width()) * t.height() * 3) << i;
        t.SetPixel(0, 0, Color::Red());
        EXPECT_EQ(t.GetPixel(0, 0), Color::Red()) << i;
        EXPECT_TRUE(i == 0 || t.version() != version) << i;  // Resize and LoadImage mark it changed
    }
    Texture wrongCount(4, 4, TextureFormat::RGB24);
    wrongCount.readable = false;
    wrongCount.ReleasePixels();
    // 4 by 4 needs 16 colours; 15 must be refused whole, without bringing back a partly filled
    // buffer.
    EXPECT_FALSE(wrongCount.SetPixels(std::vector<Color>(15, Color::Green())));
    EXPECT_FALSE(wrongCount.hasPixels());
}

TEST(TextureCoverage, OneByteAPixelReadsAndSavesAsWhiteWithThatAlpha) {
    Texture t(3, 2, TextureFormat::Alpha8);
    EXPECT_EQ(t.channels(), 1);
    EXPECT_EQ(t.data().size(), 6u);
    t.SetPixel(2, 1, {0.2f, 0.4f, 0.6f, 0.8f});
    // Index 5 is row 1 * width 3 + column 2, and 0.8 * 255 = 204. The colour channels have nowhere
    // to be stored and are lost.
    EXPECT_EQ(t.data()[5], 204);
    const Color c = t.GetPixel(2, 1);
    EXPECT_EQ(c.r, 1.f);
    EXPECT_EQ(c.g, 1.f);
    EXPECT_EQ(c.b, 1.f);
    EXPECT_NEAR(c.a, 0.8f, 0.5f / 255);
    EXPECT_EQ(t.GetPixel(0, 0), (Color{1, 1, 1, 0}));
    Texture loaded(1, 1);
    ASSERT_TRUE(loaded.LoadImage(t.EncodeToPNG()));
    ASSERT_EQ(loaded.format(), TextureFormat::RGBA32);
    ASSERT_EQ(loaded.width(), 3);
    const std::vector<uint8_t> expected = {255, 255, 255, 0,   255, 255, 255, 0,   255, 255, 255, 0,
                                           255, 255, 255, 0,   255, 255, 255, 0,   255, 255, 255, 204};
    EXPECT_EQ(loaded.data(), expected);
}

}  // namespace
}  // namespace tv
