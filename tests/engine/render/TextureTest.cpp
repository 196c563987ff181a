#include "engine/render/Texture.h"

#include <gtest/gtest.h>
#include <libdeflate.h>

#include <cstring>
#include <vector>

namespace tv {
namespace {

// Every byte different from its neighbours, so a filter or row-order slip shows.
void Fill(Texture& t) {
    for (size_t i = 0; i < t.data().size(); ++i) t.data()[i] = static_cast<uint8_t>(i * 7 + i / 13);
}

std::vector<uint8_t> PatternPng(int w, int h, TextureFormat format) {
    Texture t(w, h, format);
    Fill(t);
    return t.EncodeToPNG();
}

TEST(TexturePng, RoundTripIsExactAndKeepsRowOrder) {
    for (auto format : {TextureFormat::RGB24, TextureFormat::RGBA32}) {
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
    std::memcpy(png.data() + 16, huge, 4);
    std::memcpy(png.data() + 20, huge, 4);
    // A correct checksum, so only the size can make it fail.
    const uint32_t crc = libdeflate_crc32(0, png.data() + 12, 17);
    for (int i = 0; i < 4; ++i) png[29 + static_cast<size_t>(i)] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    return png;
}

TEST(TexturePng, BrokenFilesFailAndLeaveTheTextureAsItWas) {
    const auto good = PatternPng(16, 16, TextureFormat::RGB24);
    auto truncated = good;
    truncated.resize(good.size() / 2);
    auto corrupt = good;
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

}  // namespace
}  // namespace tv
